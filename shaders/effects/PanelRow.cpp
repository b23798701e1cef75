#include "shaders/effects/PanelRow.h"

#include "app/ConfigKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <imgui.h>

namespace {
// Stand-ins for the shared parameter widgets, kept to their behaviour: value, int and bool
// copies written together, and a change reported only for a user edit.
bool floatRow(Parameter &p) {
  ImGui::TextUnformatted(p.name.c_str());
  ImGui::PushID(&p);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 40);
  float v = p.value;
  bool changed = ImGui::SliderFloat("##slider", &v, p.min, p.max, "%.3f");
  if (changed)
    p.setValue(v);
  ImGui::SameLine();
  if (ImGui::Button("R", ImVec2(30, 30)))
    p.setValue(p.defaultValue);
  ImGui::PopID();
  return changed;
}

bool intRow(Parameter &p) {
  ImGui::TextUnformatted(p.name.c_str());
  ImGui::PushID(&p);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 40);
  int v = p.intValue;
  bool changed = ImGui::SliderInt("##slider", &v, static_cast<int>(p.min), static_cast<int>(p.max));
  if (changed)
    p.setIntValue(v);
  ImGui::SameLine();
  if (ImGui::Button("R", ImVec2(30, 30)))
    p.setValue(p.defaultValue);
  ImGui::PopID();
  return changed;
}

bool selectorRow(Parameter &p, const std::vector<std::string> &options) {
  if (options.empty())
    return false;
  ImGui::TextUnformatted(p.name.c_str());
  ImGui::SameLine(0, 20);
  ImGui::PushID(&p);
  int current = static_cast<int>(p.value);
  const char *preview = current >= 0 && current < static_cast<int>(options.size()) ? options[current].c_str() : "";
  bool changed = false;
  if (ImGui::BeginCombo("##combo", preview)) {
    for (int i = 0; i < static_cast<int>(options.size()); i++) {
      if (ImGui::Selectable(options[i].c_str(), i == current) && i != current) {
        p.setIntValue(i);
        changed = true;
      }
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
  return changed;
}

// One bar with two grabs over the span of both Parameters; a click takes the grab nearer the
// pointer, which then follows the drag.
bool rangeRow(Parameter &low, Parameter &high, const std::string &text) {
  float from = std::min(low.min, high.min), to = std::max(low.max, high.max);
  ImGui::PushID(&low);
  ImVec2 size(ImGui::GetContentRegionAvail().x - 10, ImGui::GetFrameHeight());
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##rangeSlider", size);
  ImGuiStorage *storage = ImGui::GetStateStorage();
  ImGuiID grabbed = ImGui::GetID("##grab");
  auto position = [&](float v) { return origin.x + (to > from ? (v - from) / (to - from) : 0.0f) * size.x; };
  bool changed = false;
  if (ImGui::IsItemActive() && to > from) {
    float v = from + std::clamp((ImGui::GetIO().MousePos.x - origin.x) / size.x, 0.0f, 1.0f) * (to - from);
    if (ImGui::IsItemActivated())
      storage->SetInt(grabbed, std::abs(v - low.value) <= std::abs(v - high.value) ? 0 : 1);
    // A grab stops at the other one.
    bool lower = storage->GetInt(grabbed) == 0;
    Parameter &moved = lower ? low : high;
    v = lower ? std::min(v, high.value) : std::max(v, low.value);
    if (moved.value != v) {
      moved.setValue(v);
      changed = true;
    }
  }
  ImDrawList *draw = ImGui::GetWindowDrawList();
  ImGuiStyle &style = ImGui::GetStyle();
  ImVec2 end(origin.x + size.x, origin.y + size.y);
  draw->AddRectFilled(origin, end, ImGui::GetColorU32(ImGuiCol_FrameBg), style.FrameRounding);
  float a = position(low.value), b = position(high.value);
  draw->AddRectFilled(ImVec2(a, origin.y), ImVec2(b, end.y), ImGui::GetColorU32(ImGuiCol_FrameBgActive));
  for (float x : {a, b})
    draw->AddRectFilled(ImVec2(x - 4, origin.y + 2), ImVec2(x + 4, end.y - 2), ImGui::GetColorU32(ImGuiCol_SliderGrab),
                        style.GrabRounding);
  char label[128];
  std::snprintf(label, sizeof(label), text.c_str(), low.value, high.value);
  ImVec2 textSize = ImGui::CalcTextSize(label);
  draw->AddText(ImVec2(origin.x + (size.x - textSize.x) / 2, origin.y + (size.y - textSize.y) / 2),
                ImGui::GetColorU32(ImGuiCol_Text), label);
  ImGui::PopID();
  return changed;
}

bool blendModeRow(Parameter &mode) {
  int count = static_cast<int>(ConfigKeys::BlendModeNames.size());
  int current = std::clamp(mode.intValue, 0, count - 1);
  bool changed = false;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 100);
  if (ImGui::BeginCombo("##BlendMode", ConfigKeys::BlendModeNames[current].c_str())) {
    for (int i = 0; i < count; i++) {
      if (ImGui::Selectable(ConfigKeys::BlendModeNames[i].c_str(), i == current) && i != current) {
        mode.setIntValue(i);
        changed = true;
      }
    }
    ImGui::EndCombo();
  }
  return changed;
}
} // namespace

bool drawPanelRow(const PanelRow &row) {
  bool changed = false;
  switch (row.kind) {
  case PanelRow::Title:
    ImGui::TextUnformatted(row.text.c_str());
    ImGui::Spacing();
    break;
  case PanelRow::Float:
    changed = floatRow(*row.parameter);
    break;
  case PanelRow::Int:
    changed = intRow(*row.parameter);
    break;
  case PanelRow::Bool: {
    bool on = row.parameter->boolValue;
    changed = ImGui::Checkbox(row.parameter->name.c_str(), &on);
    if (changed)
      row.parameter->setBoolValue(on);
    break;
  }
  case PanelRow::Color: {
    auto &rgba = *row.parameter->color;
    changed = ImGui::ColorEdit4(row.parameter->name.c_str(), rgba.data());
    break;
  }
  case PanelRow::Selector:
    changed = selectorRow(*row.parameter, row.options);
    break;
  case PanelRow::Range:
    changed = rangeRow(*row.parameter, *row.upper, row.text);
    break;
  case PanelRow::BlendMode:
    changed = blendModeRow(*row.parameter);
    break;
  }
  if (changed && row.changed)
    row.changed();
  return changed;
}
