/*
 * Runs ImGui without a window or renderer, in a context of its own, by setting input state and
 * then drawing whole frames. The draw callback runs inside one full-size window, and input takes
 * effect only through the frame that follows it. Items are found by moving the pointer and reading
 * which id ImGui reports as hovered; clicks, drags and popup choices build on those positions.
 */
#include "support/GuiDriver.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {
constexpr int EnterKey = 1;
} // namespace

GuiDriver::GuiDriver(ImVec2 displaySize) {
  previous = ImGui::GetCurrentContext();
  // A new context becomes current only when none is: an app run earlier in the program may
  // have left its own current.
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO &io = ImGui::GetIO();
  io.DisplaySize = displaySize;
  io.DeltaTime = 1.0f / 60.0f;
  // Stops ImGui from loading or saving window settings, which would carry state between tests.
  io.IniFilename = nullptr;
  io.KeyMap[ImGuiKey_Enter] = EnterKey;
  unsigned char *pixels = nullptr;
  int width = 0, height = 0;
  // Asking for the pixels builds the font atlas, which NewFrame() requires; the pixels themselves
  // are not used.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  io.MousePos = ImVec2(-1, -1);
}

GuiDriver::~GuiDriver() {
  ImGui::DestroyContext(context);
  ImGui::SetCurrentContext(previous);
}

void GuiDriver::frame(const Draw &draw) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io().DisplaySize);
  ImGui::Begin("Test", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
  draw();
  ImGui::End();
  ImGui::Render();
}

void GuiDriver::frames(int count, const Draw &draw) {
  for (int i = 0; i < count; ++i) frame(draw);
}

ImGuiID GuiDriver::idOf(const std::string &label) {
  ImGuiID id = 0;
  // An id depends on the window and id stack it is asked in, so it is computed inside the test
  // window. It matches items drawn at the window's top level, not those under a PushID().
  frame([&] { id = ImGui::GetID(label.c_str()); });
  return id;
}

bool GuiDriver::tryLocate(ImGuiID id, const Draw &draw, ImVec2 &at) {
  return tryLocate(id, draw, at, ImVec2(2, 2), io().DisplaySize, 6);
}

bool GuiDriver::tryLocate(ImGuiID id, const Draw &draw, ImVec2 &at, ImVec2 min, ImVec2 max, float step) {
  // One frame is drawn per grid point, row by row, so an item smaller than the step can be missed.
  // On success the pointer stays on the item.
  for (float y = min.y; y < max.y; y += step) {
    for (float x = min.x; x < max.x; x += step) {
      io().MousePos = ImVec2(x, y);
      frame(draw);
      if (ImGui::GetCurrentContext()->HoveredId == id) {
        at = ImVec2(x, y);
        return true;
      }
    }
  }
  return false;
}

ImVec2 GuiDriver::locate(ImGuiID id, const Draw &draw) {
  ImVec2 at(-1, -1);
  if (!tryLocate(id, draw, at)) ADD_FAILURE() << "no item with id " << id << " under the pointer anywhere";
  return at;
}

std::vector<ImVec2> GuiDriver::itemsAlong(ImVec2 a, ImVec2 b, float step, const Draw &draw) {
  std::vector<ImVec2> items;
  ImGuiID current = 0;
  ImVec2 first, last;
  const ImVec2 line = b - a;
  // A 100 pixel line with step 2 gives 50 steps and 51 samples, both ends included; a shorter line
  // than one step still gets its two ends.
  const int steps = ImMax(1, int(ImSqrt(line.x * line.x + line.y * line.y) / step));
  for (int i = 0; i <= steps; ++i) {
    const ImVec2 at = a + line * (float(i) / float(steps));
    io().MousePos = at;
    frame(draw);
    const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
    if (hovered != current) {
      // The hovered id changed, so the item just left is recorded at the middle of its run: first
      // seen at y 10 and last at y 20 gives y 15. Gaps have id 0 and are not recorded.
      if (current != 0) items.push_back((first + last) * 0.5f);
      current = hovered;
      first = at;
    }
    last = at;
  }
  // An item still hovered at the end of the line has seen no change of id, so it is added here.
  if (current != 0) items.push_back((first + last) * 0.5f);
  return items;
}

void GuiDriver::click(ImVec2 pos, const Draw &draw) {
  io().MousePos = pos;
  // Hover, press and release each get their own frame, because ImGui detects a click from changes
  // between frames.
  frame(draw);
  io().MouseDown[0] = true;
  frame(draw);
  io().MouseDown[0] = false;
  frame(draw);
}

void GuiDriver::ctrlClick(ImVec2 pos, const Draw &draw) {
  io().KeyCtrl = true;
  click(pos, draw);
  io().KeyCtrl = false;
}

void GuiDriver::choose(int index, const Draw &draw) {
  // A popup shown for the first time takes its place in its second frame.
  frame(draw);
  ImGuiContext &g = *ImGui::GetCurrentContext();
  ImGuiWindow *popup = g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
  if (!popup) {
    ADD_FAILURE() << "no popup is open";
    return;
  }
  // Samples a vertical line through the popup's middle, one pixel inside its top and bottom edges.
  const ImVec2 top = popup->Pos + ImVec2(popup->Size.x / 2, 1);
  std::vector<ImVec2> entries = itemsAlong(top, top + ImVec2(0, popup->Size.y - 2), 2, draw);
  if (index >= int(entries.size())) {
    ADD_FAILURE() << "the popup lists " << entries.size() << " entries, not " << index + 1;
    return;
  }
  click(entries[size_t(index)], draw);
}

void GuiDriver::type(const std::string &text, const Draw &draw) {
  // The text goes to whichever input is active, so a field must have been activated beforehand,
  // for instance by ctrlClick() on a slider.
  io().AddInputCharactersUTF8(text.c_str());
  frame(draw);
  io().KeysDown[EnterKey] = true;
  frame(draw);
  io().KeysDown[EnterKey] = false;
  frame(draw);
}

void GuiDriver::drag(ImVec2 from, ImVec2 to, const Draw &draw) {
  io().MousePos = from;
  frame(draw);
  io().MouseDown[0] = true;
  frame(draw);
  // Moves in quarters so the widget sees motion while the button is held: from x 0 to 40 it passes
  // 10, 20, 30 and 40.
  for (int step = 1; step <= 4; ++step) {
    io().MousePos = from + (to - from) * (step / 4.0f);
    frame(draw);
  }
  io().MouseDown[0] = false;
  frame(draw);
}
