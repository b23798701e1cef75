/*
 * Places a pad as a custom ImGui item, maps the mouse within it to x and y, then paints it. The
 * dot is drawn after the edit, so it follows the pointer in the same frame.
 */
#include "widgets/XYPad.h"

#include "ImGuiCompat.h"

namespace {
// Position of v within min..max; an empty range puts it at the start instead of dividing by zero.
float padFraction(float v, float min, float max) { return max == min ? 0.0f : (v - min) / (max - min); }
} // namespace

bool XYPad(const char *id, float *x, float *y, float xMin, float xMax, float yMin, float yMax, float aspect) {
  ImGuiWindow *window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return false;
  const ImGuiStyle &style = ImGui::GetStyle();
  ImGuiID padId = window->GetID(id);
  ImGui::PushID(padId);
  // The minimum keeps the width above zero for the division below; the height may be zero, hence
  // its own check.
  float w = ImMax(ImGui::GetContentRegionAvail().x, 4 * ImGui::GetFontSize());
  ImVec2 min = window->DC.CursorPos;
  ImRect pad(min, min + ImVec2(w, w * aspect));
  ImGui::ItemSize(pad);
  if (!ImGui::ItemAdd(pad, padId)) {
    // The id pushed above has to be popped on this exit too.
    ImGui::PopID();
    return false;
  }
  bool hovered = false, held = false;
  bool pressed = ImGui::ButtonBehavior(pad, padId, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
  bool changed = false;
  // A drag goes on outside the pad, where clamping holds the values at the edges.
  if (pressed || (ImGui::GetActiveID() == padId && ImGui::IsMouseDragging(ImGuiMouseButton_Left))) {
    ImVec2 mouse = ImGui::GetIO().MousePos;
    // 150 into a width of 200 is 0.75, which in -1 to 1 gives 0.5.
    float tx = ImClamp((mouse.x - pad.Min.x) / pad.GetWidth(), 0.0f, 1.0f);
    float ty = pad.GetHeight() > 0 ? ImClamp((mouse.y - pad.Min.y) / pad.GetHeight(), 0.0f, 1.0f) : 0.0f;
    *x = xMin + tx * (xMax - xMin);
    *y = yMin + ty * (yMax - yMin);
    ImGui::MarkItemEdited(padId);
    changed = true;
  }
  ImDrawList *drawList = window->DrawList;
  drawList->AddRectFilled(pad.Min, pad.Max, ImGui::GetColorU32(hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg),
                          style.FrameRounding);
  ImVec2 dot = pad.Min + ImVec2(padFraction(*x, xMin, xMax), padFraction(*y, yMin, yMax)) * pad.GetSize();
  drawList->AddCircleFilled(dot, style.GrabMinSize * 0.5f, ImGui::GetColorU32(ImGuiCol_SliderGrabActive));
  ImGui::PopID();
  return changed;
}
