#include "widgets/OscillatorsView.h"

#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "implot/implot.h"
#include "params/OscillationService.h"
#include "params/Parameter.h"
#include "params/PulseOscillator.h"
#include "params/ValueOscillator.h"
#include "params/WaveformOscillator.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include "ImGuiCompat.h"

#include <set>

namespace {
constexpr ImPlotAxisFlags HiddenAxis = ImPlotAxisFlags_NoLabel | ImPlotAxisFlags_NoTickMarks | ImPlotAxisFlags_NoTickLabels;
const ImVec4 InRangeColor(0.4f, 1.0f, 0.4f, 0.4f);
const ImVec4 OutOfRangeColor(1.0f, 0.4f, 0.4f, 0.4f);

// Green while the output bounds stay within the driven Parameter's range, red otherwise.
ImVec4 boundsColor(WaveformOscillator &oscillator, const Parameter &parameter) {
  bool inRange = oscillator.minOutput() >= parameter.min && oscillator.maxOutput() <= parameter.max;
  return inRange ? InRangeColor : OutOfRangeColor;
}

void boundLines(WaveformOscillator &oscillator, const Parameter &parameter, const char *minId, const char *maxId) {
  ImVec4 color = boundsColor(oscillator, parameter);
  float lo = oscillator.minOutput(), hi = oscillator.maxOutput();
  ImPlot::SetNextLineStyle(color);
  ImPlot::PlotInfLines(minId, &lo, 1, ImPlotInfLinesFlags_Horizontal);
  ImPlot::SetNextLineStyle(color);
  ImPlot::PlotInfLines(maxId, &hi, 1, ImPlotInfLinesFlags_Horizontal);
}

void setAll(Parameter &parameter, float value) {
  parameter.value = value;
  parameter.intValue = static_cast<int>(value);
  parameter.boolValue = value > 0.0001f;
}

void valuePlot(const OscillatorsView::Group &group, float width, float height) {
  auto &first = group.front();
  ImPlot::SetNextAxisLimits(ImAxis_X1, first.first->xRange[0], first.first->xRange[1], ImPlotCond_Once);
  ImPlot::SetNextAxisLimits(ImAxis_Y1, 0, 1, ImPlotCond_Once);
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0.3f, 0.3f));
  ImPlot::PushStyleColor(ImPlotCol_PlotBg, Colors::EditorBackgroundColor);
  if (ImPlot::BeginPlot(formatString("##plot%s", first.second->name.c_str()).c_str(), ImVec2(width, height),
                        ImPlotFlags_NoTitle | ImPlotFlags_NoLegend)) {
    ImPlot::SetupAxes(nullptr, nullptr, HiddenAxis, HiddenAxis);
    for (size_t i = 0; i < group.size(); ++i) {
      auto value = std::dynamic_pointer_cast<ValueOscillator>(group[i].first);
      if (!value || value->samples.empty()) continue;
      ImPlot::PlotLine(formatString("##%d", int(i)).c_str(), value->samples.data(), int(value->samples.size()));
    }
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleColor();
  ImPlot::PopStyleVar();
}

void pulsePlot(const std::shared_ptr<PulseOscillator> &pulse, const std::shared_ptr<Parameter> &parameter, float width,
               float height) {
  ImPlot::SetNextAxisLimits(ImAxis_X1, pulse->xRange[0], pulse->xRange[1], ImPlotCond_Once);
  ImPlot::SetNextAxisToFit(ImAxis_Y1);
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0.3f, 0.3f));
  std::vector<float> values = OscillatorsView::pulseValues(pulse);
  if (!values.empty() &&
      ImPlot::BeginPlot(formatString("##plot%s", parameter->name.c_str()).c_str(), ImVec2(width, height),
                        ImPlotFlags_CanvasOnly)) {
    ImPlot::SetupAxes(nullptr, nullptr, HiddenAxis, HiddenAxis);
    ImPlot::PlotLine("##", values.data(), int(values.size()));
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleVar();
}

void waveformPlot(const std::shared_ptr<WaveformOscillator> &wave, const std::shared_ptr<Parameter> &parameter,
                  float width, float height) {
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0.3f, 0.3f));
  ImPlot::SetNextAxesToFit();
  // A copy: the oscillator may append while ImPlot still reads (an empty one is not copied:
  // ImVector's copy hands its null storage to memcpy).
  ImVector<ImVec2> history;
  if (!wave->history.empty()) history = wave->history;
  if (!history.empty() &&
      ImPlot::BeginPlot(formatString("##plot%s", parameter->paramId.c_str()).c_str(), ImVec2(width - 60, height),
                        ImPlotFlags_CanvasOnly)) {
    ImPlot::SetupAxes(nullptr, nullptr, HiddenAxis | ImPlotAxisFlags_NoGridLines, HiddenAxis | ImPlotAxisFlags_NoGridLines);
    ImPlot::PlotLine("##", &history[0].x, &history[0].y, history.size(), ImPlotLineFlags_Segments, 2, sizeof(ImVec2));
    boundLines(*wave, *parameter, "##MinLine", "##MaxLine");
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleVar();

  ImGui::SameLine(0, 10);
  const char *id = parameter->paramId.c_str();
  ImGui::BeginChildCompat(formatString("##child%s", id).c_str(), ImVec2(50, height),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize, ImGuiWindowFlags_NoScrollbar);
  bool running = wave->enabled->boolValue;
  if (CommonViews::IconButton(formatString("playPause%s", id), running ? "pause.png" : "play.png", false, 25, 25, 2, 2))
    setAll(*wave->enabled, running ? 0.0f : 1.0f);
  LayoutStateService *layout = LayoutStateService::getService();
  if (CommonViews::IconButton(formatString("settings%s", id), "settings.png", false, 25, 25, 2, 2))
    layout->focusedOscillatorId = layout->focusedOscillatorId == wave->id ? std::string() : wave->id;
  if (CommonViews::IconButton(formatString("reset%s", id), "undo.png", false, 25, 25, 2, 2))
    for (auto &control : {wave->minOutputParam, wave->maxOutputParam, wave->frequencyParam})
      setAll(*control, control->defaultValue);
  ImGui::EndChild();
}

// The oscillator's block in the panel: its title, plot and settings.
void oscillatorBlock(const std::shared_ptr<Oscillator> &oscillator) {
  ImGui::Dummy(ImVec2(2, 5));
  ImGui::SameLine();
  ImGui::BeginChildCompat(formatString("##oscillator%s", oscillator->id.c_str()).c_str(), ImGui::GetContentRegionAvail(),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize);
  const Parameter &parameter = *oscillator->parameter;
  CommonViews::SmallTitle(formatString("%s - %s", parameter.name.c_str(), parameter.settingsName.c_str()));
  OscillatorsView::drawOscillator(oscillator, oscillator->parameter, ImGui::GetContentRegionAvail().x, 100);
  OscillatorsView::drawSettings(oscillator);
  ImGui::EndChild();
}
} // namespace

void OscillatorsView::draw() {
  std::set<std::shared_ptr<Oscillator>> active = OscillationService::getService()->activeOscillators();
  LayoutStateService *layout = LayoutStateService::getService();
  ImGui::BeginChildCompat("##oscillatorPanel", ImVec2(0, 0), ImGuiChildFlags_Border, ImGuiWindowFlags_NoScrollbar);
  if (!layout->focusedOscillatorId.empty()) {
    std::shared_ptr<Oscillator> focused;
    for (auto &oscillator : active)
      if (oscillator->id == layout->focusedOscillatorId) focused = oscillator;
    if (focused)
      oscillatorBlock(focused);
    else
      layout->focusedOscillatorId.clear();
  } else if (active.empty()) {
    ImGui::Dummy(ImVec2(1, 5));
    ImGui::Dummy(ImVec2(5, 1));
    ImGui::SameLine();
    ImGui::TextColored(ImVec4(1, 1, 1, 0.6f), "No active Oscillators");
    ImGui::Dummy(ImVec2(1, 5));
  } else {
    for (auto &oscillator : active)
      if (oscillator->enabled->boolValue) oscillatorBlock(oscillator);
  }
  ImGui::EndChild();
}

bool OscillatorsView::drawSettings(const std::shared_ptr<Oscillator> &oscillator) {
  auto wave = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
  if (!wave) return false;
  CommonViews::CompactFloatParameter(wave->frequencyParam);
  CommonViews::CompactFloatParameter(wave->minOutputParam);
  CommonViews::CompactFloatParameter(wave->maxOutputParam);
  return CommonViews::Selector(wave->waveShapeParam, WaveShapeNames, false);
}

void OscillatorsView::drawOscillatorGroup(const Group &group, float width, float height) {
  if (group.empty() || !group.front().first || !group.front().second) return;
  const auto &[oscillator, parameter] = group.front();
  switch (oscillator->type()) {
  case OscillatorType_Value: valuePlot(group, width, height); break;
  case OscillatorType_Pulse: pulsePlot(std::static_pointer_cast<PulseOscillator>(oscillator), parameter, width, height); break;
  case OscillatorType_Waveform:
    waveformPlot(std::static_pointer_cast<WaveformOscillator>(oscillator), parameter, width, height);
    break;
  default: break;
  }
}

void OscillatorsView::drawOscillator(const std::shared_ptr<Oscillator> &oscillator,
                                     const std::shared_ptr<Parameter> &parameter, float width, float height) {
  drawOscillatorGroup({{oscillator, parameter}}, width, height);
}

void OscillatorsView::drawMiniOscillator(const std::shared_ptr<Oscillator> &oscillator,
                                         const std::shared_ptr<Parameter> &parameter, bool showValues) {
  auto wave = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
  if (!wave || !parameter) return;
  const char *name = parameter->name.c_str();
  const char *id = parameter->paramId.c_str();

  // The last MiniSpan seconds of the shared clock: the points before it are left out, so the
  // trace neither wraps back to the oldest points nor runs off the plot's left edge.
  float now = WaveformOscillator::clock();
  std::vector<ImVec2> recent;
  for (const ImVec2 &point : wave->history)
    if (point.x >= now - MiniSpan) recent.push_back(point);
  ImPlot::SetNextAxisLimits(ImAxis_X1, now - MiniSpan, now, ImPlotCond_Always);
  ImPlot::SetNextAxisLimits(ImAxis_Y1, wave->minOutput(), wave->maxOutput(), ImPlotCond_Once);
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0, 0));
  ImPlot::PushStyleVar(ImPlotStyleVar_PlotPadding, ImVec2(0, 0));
  if (!recent.empty() && ImPlot::BeginPlot(formatString("##plot%s", name).c_str(), ImVec2(50, 50), ImPlotFlags_CanvasOnly)) {
    constexpr ImPlotAxisFlags bare = ImPlotAxisFlags_NoGridLines | ImPlotAxisFlags_NoTickMarks | ImPlotAxisFlags_NoTickLabels;
    ImPlot::SetupAxes(nullptr, nullptr, bare, bare);
    ImPlot::PlotLine("", &recent[0].x, &recent[0].y, int(recent.size()), 0, 0, sizeof(ImVec2));
    boundLines(*wave, *parameter, "##MinLineMini", "##MaxLineMini");
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleVar(2);

  ImGui::SameLine(0, 5);
  ImGui::BeginChildCompat(formatString("##freqChild%s", name).c_str(), ImVec2(0, 0),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize,
                          ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                              ImGuiWindowFlags_NoCollapse);
  CommonViews::ResetButton("freqReset", wave->frequencyParam, 25, 25, 7.5f, 7.5f);
  ImGui::VSliderFloat(formatString("##freq%s%s", name, id).c_str(), ImVec2(15, 50), &wave->frequencyParam->value, 0, 100,
                      "F", ImGuiSliderFlags_Logarithmic);
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::VSliderFloat(formatString("##amp%s%s", name, id).c_str(), ImVec2(15, 50), &wave->maxOutputParam->value, 0,
                      wave->maxOutputParam->max, "A", ImGuiSliderFlags_Logarithmic);
  ImGui::SameLine();
  ImGui::VSliderFloat(formatString("##shift%s%s", name, id).c_str(), ImVec2(15, 50), &wave->minOutputParam->value,
                      -2 * parameter->max, 2 * parameter->max, "S", ImGuiSliderFlags_Logarithmic);

  if (!showValues) return;
  ImGui::PushFont(FontService::getService()->font(&FontSet::regular13));
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 50);
  ImGui::Text("%.2f", wave->frequencyParam->value);
  ImGui::SameLine(0, 5);
  ImGui::Text("%.2f", wave->minOutputParam->value);
  ImGui::SameLine(0, 5);
  ImGui::Text("%.2f", wave->maxOutputParam->value);
  ImGui::PopFont();
}

std::vector<float> OscillatorsView::pulseValues(const std::shared_ptr<PulseOscillator> &oscillator) {
  std::vector<float> values;
  if (!oscillator) return values;
  values.reserve(oscillator->history.size());
  for (const ImVec2 &point : oscillator->history) values.push_back(point.y);
  return values;
}
