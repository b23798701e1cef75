/*
 * Builds a two-grab slider on ImGui's internal API. RangeSlider lays out the item, claims the
 * active id on a click and chooses between typing and dragging; RangeSliderBehavior then moves a
 * value, paints and gives the id back. The id is claimed first, so the click itself already moves
 * a grab.
 */
#include "widgets/RangeSlider.h"

#include "ImGuiCompat.h"

#include <cmath>
#include <initializer_list>

namespace {

// A value outside the range is drawn at the nearer end; an empty range gives 0 instead of a
// division by zero.
float fraction(float v, float min, float max) { return max == min ? 0.0f : ImClamp((v - min) / (max - min), 0.0f, 1.0f); }

bool RangeSliderBehavior(const ImRect &frame, ImGuiID id, float *v1, float *v2, float vMin, float vMax, int precision) {
  ImGuiContext &g = *GImGui;
  const ImGuiStyle &style = g.Style;
  ImGui::RenderFrame(frame.Min, frame.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), true, style.FrameRounding);
  float grab = ImMin(style.GrabMinSize, frame.GetWidth() - 4);
  // The track joins the grab centers at both ends: a frame from 0 to 104 with a grab of 12 gives 8
  // to 96.
  float trackMin = frame.Min.x + 2 + grab / 2, trackMax = frame.Max.x - 2 - grab / 2;
  bool active = g.ActiveId == id;
  bool changed = false;
  if (active && g.IO.MouseDown[0]) {
    float t = trackMax > trackMin ? ImClamp((g.IO.MousePos.x - trackMin) / (trackMax - trackMin), 0.0f, 1.0f) : 0.0f;
    // Rounds to the shown decimals: precision 2 turns 0.4567 into 0.46.
    float scale = std::pow(10.0f, static_cast<float>(precision));
    float next = std::round((vMin + t * (vMax - vMin)) * scale) / scale;
    // Chosen anew each frame, and the values are not kept in order: with both at 5 and the pointer
    // at 3, the second becomes 3.
    float *nearer = std::fabs(*v1 - next) < std::fabs(*v2 - next) ? v1 : v2;
    if (*nearer != next) {
      *nearer = next;
      ImGui::MarkItemEdited(id);
      changed = true;
    }
  } else if (active) {
    // Button released: without this the slider would stay active.
    ImGui::ClearActiveID();
  }

  ImU32 grabColor = ImGui::GetColorU32(active ? ImGuiCol_SliderGrabActive : ImGuiCol_SliderGrab);
  // Starts inside out, so the first grab sets it and the second widens it, whichever lies further
  // left.
  ImRect cover(FLT_MAX, frame.Min.y + 2, -FLT_MAX, frame.Max.y - 2);
  for (float v : {*v1, *v2}) {
    float x = trackMin + fraction(v, vMin, vMax) * (trackMax - trackMin);
    ImRect r(x - grab / 2, frame.Min.y + 2, x + grab / 2, frame.Max.y - 2);
    g.CurrentWindow->DrawList->AddRectFilled(r.Min, r.Max, grabColor, style.GrabRounding);
    cover.Min.x = ImMin(cover.Min.x, r.Min.x);
    cover.Max.x = ImMax(cover.Max.x, r.Max.x);
  }
  g.CurrentWindow->DrawList->AddRectFilled(cover.Min + ImVec2(0, 0.3f * grab), cover.Max - ImVec2(0, 0.3f * grab),
                                           ImGui::GetColorU32(ImGuiCol_SliderGrab), style.GrabRounding);
  return changed;
}

} // namespace

bool RangeSlider(const char *label, float *v1, float *v2, float vMin, float vMax, const char *format) {
  ImGuiWindow *window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return false;
  ImGuiContext &g = *GImGui;
  const ImGuiStyle &style = g.Style;
  ImGuiID id = window->GetID(label);
  // Text after "##" is not measured, so such a label takes no room.
  ImVec2 labelSize = ImGui::CalcTextSize(label, nullptr, true);
  ImRect frame(window->DC.CursorPos,
               window->DC.CursorPos + ImVec2(ImGui::CalcItemWidth(), labelSize.y + 2 * style.FramePadding.y));
  ImRect total(frame.Min, frame.Max + ImVec2(labelSize.x > 0 ? style.ItemInnerSpacing.x + labelSize.x : 0, 0));
  // Before the clipping test, so a scrolled-out slider still takes its space.
  ImGui::ItemSize(total, style.FramePadding.y);
  if (!ImGui::ItemAdd(total, id, &frame)) return false;

  if (format == nullptr) format = "(%.3f, %.3f)";
  int precision = ImParseFormatPrecision(format, 3);
  bool hovered = ImGui::ItemHoverable(frame, id);
  bool typing = ImGui::TempInputIsActive(id);
  if (!typing && hovered && g.IO.MouseClicked[0]) {
    ImGui::SetActiveID(id, window);
    ImGui::SetFocusID(id, window);
    ImGui::FocusWindow(window);
    typing = g.IO.KeyCtrl;
  }
  if (typing) {
    // The caller's format has two conversions but the field edits one value, so precision 2
    // becomes "%.2f".
    char typedFormat[16];
    ImFormatString(typedFormat, sizeof(typedFormat), "%%.%df", precision);
    return ImGui::TempInputScalar(frame, id, label, ImGuiDataType_Float, v1, typedFormat, &vMin, &vMax);
  }

  bool changed = RangeSliderBehavior(frame, id, v1, v2, vMin, vMax, precision);
  char text[64];
  const char *end = text + ImFormatString(text, sizeof(text), format, *v1, *v2);
  ImGui::RenderTextClipped(frame.Min, frame.Max, text, end, nullptr, ImVec2(0.5f, 0.5f));
  if (labelSize.x > 0)
    ImGui::RenderText(ImVec2(frame.Max.x + style.ItemInnerSpacing.x, frame.Min.y + style.FramePadding.y), label);
  return changed;
}
