#define IMGUI_DEFINE_MATH_OPERATORS
#include "support/GuiDriver.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {
constexpr int EnterKey = 1;
} // namespace

GuiDriver::GuiDriver(ImVec2 displaySize) {
  previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.DisplaySize = displaySize;
  io.DeltaTime = 1.0f / 60.0f;
  io.IniFilename = nullptr;
  io.KeyMap[ImGuiKey_Enter] = EnterKey;
  unsigned char *pixels = nullptr;
  int width = 0, height = 0;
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
  frame([&] { id = ImGui::GetID(label.c_str()); });
  return id;
}

bool GuiDriver::tryLocate(ImGuiID id, const Draw &draw, ImVec2 &at) {
  for (float y = 2; y < io().DisplaySize.y; y += 6) {
    for (float x = 2; x < io().DisplaySize.x; x += 6) {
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

void GuiDriver::click(ImVec2 pos, const Draw &draw) {
  io().MousePos = pos;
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

void GuiDriver::type(const std::string &text, const Draw &draw) {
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
  for (int step = 1; step <= 4; ++step) {
    io().MousePos = from + (to - from) * (step / 4.0f);
    frame(draw);
  }
  io().MouseDown[0] = false;
  frame(draw);
}
