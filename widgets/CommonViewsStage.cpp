// The stage-mode cards' contents.
#include "widgets/CommonViews.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "params/DefaultColors.h"
#include "params/Oscillator.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "widgets/OscillatorsView.h"

#include <algorithm>

namespace CommonViews {

namespace {

const ImVec4 StageSliderGrab(0.901961f, 0.901961f, 0.901961f, 1.0f);

void moveCursor(float dx, float dy) { ImGui::SetCursorPos(ImGui::GetCursorPos() + ImVec2(dx, dy)); }

// A range end beside the slider in as few characters as its value needs ("200", "0.5"), shrunk
// to the room left in the narrow column when even that is wider, so it is never cut off.
void rangeLabel(float value) {
  std::string label = formatString("%.2f", value);
  label.erase(label.find_last_not_of('0') + 1);
  if (label.back() == '.') label.pop_back();
  if (label == "-0") label = "0";
  float room = ImGui::GetContentRegionAvail().x, width = ImGui::CalcTextSize(label.c_str()).x;
  if (width > room && room > 0) ImGui::SetWindowFontScale(room / width);
  ImGui::PushTextWrapPos(-1.0f);
  ImGui::TextUnformatted(label.c_str());
  ImGui::PopTextWrapPos();
  ImGui::SetWindowFontScale(1.0f);
}

// The slider column shared by the float and option cells, with the range beside the slider.
void sliderColumn(const std::shared_ptr<Parameter> &parameter, bool floatCell) {
  ImGui::Columns(2, formatString("%s_param_columns", parameter->paramId.c_str()).c_str(), true);
  ImGui::SetColumnWidth(0, 65);
  ImGui::SetColumnWidth(1, 135);
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, StageSliderGrab);
  moveCursor(0, 3);
  ImVec2 size(20, ImGui::GetContentRegionAvail().y - 10);
  std::string id = "##" + parameter->paramId;
  Parameter &p = *parameter;
  if (floatCell) {
    ImGui::PushID(formatString("stageParam%s", id.c_str()).c_str());
    if (ImGui::VSliderFloat(id.c_str(), size, &p.value, p.min, p.max, "", ImGuiSliderFlags_AlwaysClamp)) p.setValue(p.value);
    ImGui::PopID();
    float wheel = ImGui::GetIO().MouseWheel;
    if (ImGui::IsItemHovered() && wheel != 0) {
      if (ImGui::IsItemActive())
        ImGui::ClearActiveID();  // the wheel ends a drag
      else
        p.setValue(std::clamp(static_cast<float>(double(p.value) + double(wheel) * 0.3), p.min, p.max));
    }
  } else {
    int value = p.intValue;
    if (ImGui::VSliderInt(id.c_str(), size, &value, int(p.min), int(p.max), "", ImGuiSliderFlags_AlwaysClamp))
      p.setIntValue(value);
  }
  ImGui::PopStyleColor();
  ImGui::SameLine();
  rangeLabel(p.max);
  moveCursor(22, ImGui::GetContentRegionAvail().y - 20);
  rangeLabel(p.min);
  ImGui::NextColumn();
}

// Title, close button (favourites view only: it takes the card out of the favourites) and
// settings name; then the cursor goes down to where the large value title stands, above the
// room the card keeps for a mini oscillator.
void columnHead(const std::shared_ptr<Parameter> &parameter, float oscillatorRoom) {
  float y0 = ImGui::GetCursorPosY();
  bool favorites = !LayoutStateService::getService()->allParametersInStageMode;
  float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  // Long names wrap inside the column, clear of the close button.
  ImGui::PushTextWrapPos(favorites ? right - 25 : right);
  Title(parameter->name);
  ImGui::PopTextWrapPos();
  ImVec2 below = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ImVec2(right - 25, y0));
  if (favorites && GlyphButton("\xee\x97\x8d", formatString("%s_close_button", parameter->paramId.c_str())))  // U+E5CD close
    ParameterService::getService()->removeFavorite(parameter);
  ImGui::SetCursorPos(below);
  ImGui::PushTextWrapPos(right);
  SmallTitle(parameter->settingsName);
  ImGui::PopTextWrapPos();
  moveCursor(0, std::max(0.0f, ImGui::GetContentRegionAvail().y - 125 - oscillatorRoom));
}

void toFoot() { moveCursor(0, ImGui::GetContentRegionAvail().y - 25); }

} // namespace

float StageOscillatorHeight(const std::shared_ptr<Oscillator> &oscillator) {
  if (!oscillator || !oscillator->enabled->boolValue || oscillator->type() != OscillatorType_Waveform) return 0;
  return OscillatorsView::miniOscillatorHeight(true) + ImGui::GetStyle().ItemSpacing.y;
}

void StageParameterColumns(const std::shared_ptr<Parameter> &parameter, const std::shared_ptr<Oscillator> &oscillator) {
  sliderColumn(parameter, true);
  float oscillatorRoom = StageOscillatorHeight(oscillator);
  columnHead(parameter, oscillatorRoom);
  LargeTitle(formatString("%0.2f", parameter->value));
  if (oscillatorRoom > 0) OscillatorsView::drawMiniOscillator(oscillator, parameter, true);
  toFoot();
  ResetButton(parameter->paramId, parameter, 30, 30, 6, 6);
  ImGui::SameLine();
  if (oscillator) {
    OscillatorButton(parameter->paramId, oscillator, parameter, 30, 30, 1.5f, 1.5f);
    ImGui::SameLine();
  }
  FavoriteButton(parameter, 30, 30, 1.5f, 1.5f);
  ImGui::Columns(1, formatString("%s_param_columns", parameter->paramId.c_str()).c_str());
}

void ParameterColumns(const std::shared_ptr<Parameter> &parameter) {
  sliderColumn(parameter, false);
  columnHead(parameter, 0);
  const std::vector<std::string> &options = parameter->options;
  bool named = parameter->intValue >= 0 && parameter->intValue < int(options.size());
  LargeTitle(named ? options[parameter->intValue] : formatString("%0.2f", parameter->value));
  toFoot();
  ResetButton(parameter->paramId, parameter, 30, 30, 6, 6);
  ImGui::SameLine();
  FavoriteButton(parameter, 30, 30, 1.5f, 1.5f);
}

void StageParameter(const std::shared_ptr<Parameter> &parameter) {
  Title(parameter->name);
  SmallTitle(parameter->settingsName);
  ImGui::ColorEdit4(("##" + parameter->paramId).c_str(), parameter->color->data());
  toFoot();
  if (ResetButton(parameter->paramId, parameter, 30, 30, 6, 6)) DefaultColors::restore(parameter);
  ImGui::SameLine();
  FavoriteButton(parameter, 30, 30, 1.5f, 1.5f);
}

} // namespace CommonViews
