/*
 * Draws oscillators with ImPlot and ImGui in two sizes: full blocks for the panel and a compact
 * row of a plot and three sliders. In the panel, draw passes oscillators to oscillatorBlock, whose
 * drawOscillator call wraps its pair into a group of one; drawOscillatorGroup then picks a plot
 * helper by the oscillator's type. The controls write straight into the Parameters the oscillator
 * holds. The settings button sets the focused id, which draw reads the next time it runs to narrow
 * the panel to one oscillator. Style pushes are popped outside the plot blocks, so they stay
 * balanced when a plot is not drawn.
 */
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

#include <algorithm>
#include <set>

namespace {
// The mini editor's parts: a square plot, the frequency's reset button over its slider, and
// sliders this wide and tall.
constexpr float MiniPlotSide = 50, MiniButtonSide = 25, MiniSliderWidth = 15, MiniSliderHeight = 50;
// Between the mini editor's sliders: tight enough that the plot and its three sliders fit a
// stage card's value column.
constexpr float MiniSliderGap = 3;
// Grid lines stay on with these flags; waveformPlot turns them off on top, so that its bound lines
// stand alone.
constexpr ImPlotAxisFlags HiddenAxis = ImPlotAxisFlags_NoLabel | ImPlotAxisFlags_NoTickMarks | ImPlotAxisFlags_NoTickLabels;
const ImVec4 InRangeColor(0.4f, 1.0f, 0.4f, 0.4f);
const ImVec4 OutOfRangeColor(1.0f, 0.4f, 0.4f, 0.4f);

// Green while the output bounds stay within the driven Parameter's range, red otherwise.
ImVec4 boundsColor(WaveformOscillator &oscillator, const Parameter &parameter) {
  // Both ends are inclusive: for a range of 0 to 1, outputs of 0 and 1 are still green, while a
  // maximum of 1.2 is red.
  bool inRange = oscillator.minOutput() >= parameter.min && oscillator.maxOutput() <= parameter.max;
  return inRange ? InRangeColor : OutOfRangeColor;
}

// Must run between BeginPlot and EndPlot. Both lines share one color, so a single bound out of
// range turns the pair red.
void boundLines(WaveformOscillator &oscillator, const Parameter &parameter, const char *minId, const char *maxId) {
  ImVec4 color = boundsColor(oscillator, parameter);
  float lo = oscillator.minOutput(), hi = oscillator.maxOutput();
  ImPlot::SetNextLineStyle(color);
  ImPlot::PlotInfLines(minId, &lo, 1, ImPlotInfLinesFlags_Horizontal);
  // A next-line style covers one plotted item only, so the second line needs its own.
  ImPlot::SetNextLineStyle(color);
  ImPlot::PlotInfLines(maxId, &hi, 1, ImPlotInfLinesFlags_Horizontal);
}

// Writes one value into the three forms a Parameter carries, so readers of any of them agree. The
// int form truncates: 0.7 gives 0.7, 0 and true. Zero and negative values give false.
void setAll(Parameter &parameter, float value) {
  parameter.value = value;
  parameter.intValue = static_cast<int>(value);
  parameter.boolValue = value > 0.0001f;
}

// Overlays the group's value oscillators in one plot, which takes its x range and id from the
// first entry. The group must not be empty and its first pair must be set; drawOscillatorGroup
// checks both.
void valuePlot(const OscillatorsView::Group &group, float width, float height) {
  auto &first = group.front();
  // Once applies the limits when the plot is first set up, so a later zoom or pan by the user is
  // kept.
  ImPlot::SetNextAxisLimits(ImAxis_X1, first.first->xRange[0], first.first->xRange[1], ImPlotCond_Once);
  ImPlot::SetNextAxisLimits(ImAxis_Y1, 0, 1, ImPlotCond_Once);
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0.3f, 0.3f));
  ImPlot::PushStyleColor(ImPlotCol_PlotBg, Colors::EditorBackgroundColor);
  if (ImPlot::BeginPlot(formatString("##plot%s", first.second->name.c_str()).c_str(), ImVec2(width, height),
                        ImPlotFlags_NoTitle | ImPlotFlags_NoLegend)) {
    // Axis setup has to come before the first plotted item, which locks it.
    ImPlot::SetupAxes(nullptr, nullptr, HiddenAxis, HiddenAxis);
    for (size_t i = 0; i < group.size(); ++i) {
      // Only the group's first entry was checked, so another type or a null pointer comes out of
      // the cast as null and is skipped.
      auto value = std::dynamic_pointer_cast<ValueOscillator>(group[i].first);
      if (!value || value->samples.empty()) continue;
      ImPlot::PlotLine(formatString("##%d", int(i)).c_str(), value->samples.data(), int(value->samples.size()));
    }
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleColor();
  ImPlot::PopStyleVar();
}

// Plots the pulse heights against their index, as PlotLine does when given a single array, so
// xRange counts samples here.
void pulsePlot(const std::shared_ptr<PulseOscillator> &pulse, const std::shared_ptr<Parameter> &parameter, float width,
               float height) {
  ImPlot::SetNextAxisLimits(ImAxis_X1, pulse->xRange[0], pulse->xRange[1], ImPlotCond_Once);
  // Requested on every call, so the y axis keeps following the current heights.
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

// Draws the recorded wave with the output bounds over it, and a column of play/pause, settings and
// reset buttons to its right. The 60 taken off the plot's width is the gap of 10 plus the column
// of 50: a width of 300 leaves a plot of 240.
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
    // From the first point on: the history runs oldest to newest, and reading it from a later
    // point would join its newest point back to its oldest across the wave.
    ImPlot::PlotLine("##", &history[0].x, &history[0].y, history.size(), ImPlotLineFlags_Segments, 0, sizeof(ImVec2));
    boundLines(*wave, *parameter, "##MinLine", "##MaxLine");
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleVar();

  ImGui::SameLine(0, 10);
  const char *id = parameter->paramId.c_str();
  ImGui::BeginChildCompat(formatString("##child%s", id).c_str(), ImVec2(50, height),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize, ImGuiWindowFlags_NoScrollbar);
  // Read once before the button, so the icon shown and the value a click writes come from the same
  // state.
  bool running = wave->enabled->boolValue;
  if (CommonViews::IconButton(formatString("playPause%s", id), running ? "pause.png" : "play.png", false, 25, 25, 2, 2))
    setAll(*wave->enabled, running ? 0.0f : 1.0f);
  // The settings button toggles: pressed on the oscillator already focused, it clears the id, and
  // the panel goes back to listing them all.
  LayoutStateService *layout = LayoutStateService::getService();
  if (CommonViews::IconButton(formatString("settings%s", id), "settings.png", false, 25, 25, 2, 2))
    layout->focusedOscillatorId = layout->focusedOscillatorId == wave->id ? std::string() : wave->id;
  // Restores the bounds and the frequency only; the wave shape and the play state stay as they
  // are.
  if (CommonViews::IconButton(formatString("reset%s", id), "undo.png", false, 25, 25, 2, 2))
    for (auto &control : {wave->minOutputParam, wave->maxOutputParam, wave->frequencyParam})
      setAll(*control, control->defaultValue);
  // ImGui wants EndChild after every BeginChild, whatever that returned, unlike EndPlot, which may
  // only follow a successful BeginPlot.
  ImGui::EndChild();
}

// The oscillator's block in the panel: its title, plot and settings.
void oscillatorBlock(const std::shared_ptr<Oscillator> &oscillator) {
  // The dummy and SameLine together indent the block from the panel's left edge.
  ImGui::Dummy(ImVec2(2, 5));
  ImGui::SameLine();
  ImGui::BeginChildCompat(formatString("##oscillator%s", oscillator->id.c_str()).c_str(), ImGui::GetContentRegionAvail(),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize);
  // The oscillator must have its parameter set, as the title and the plot both read it.
  const Parameter &parameter = *oscillator->parameter;
  CommonViews::SmallTitle(formatString("%s - %s", parameter.name.c_str(), parameter.settingsName.c_str()));
  // The width is read inside the child, so it is the block's own inner width.
  OscillatorsView::drawOscillator(oscillator, oscillator->parameter, ImGui::GetContentRegionAvail().x, 100);
  OscillatorsView::drawSettings(oscillator);
  ImGui::EndChild();
}
} // namespace

void OscillatorsView::draw() {
  // The set orders its shared pointers by address, so the blocks follow neither name nor age.
  std::set<std::shared_ptr<Oscillator>> active = OscillationService::getService()->activeOscillators();
  LayoutStateService *layout = LayoutStateService::getService();
  ImGui::BeginChildCompat("##oscillatorPanel", ImVec2(0, 0), ImGuiChildFlags_Border, ImGuiWindowFlags_NoScrollbar);
  if (!layout->focusedOscillatorId.empty()) {
    std::shared_ptr<Oscillator> focused;
    // Only active oscillators are searched. When the focused one is gone the id is cleared, this
    // pass draws nothing, and the next one falls through to the list or the empty message.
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
    // The list leaves out disabled oscillators, whereas the focused one above is drawn either way,
    // so a paused wave keeps its play button there.
    for (auto &oscillator : active)
      if (oscillator->enabled->boolValue) oscillatorBlock(oscillator);
  }
  ImGui::EndChild();
}

// Other types have no rows and give false. Edits to the three float rows are not part of the
// result, which comes from the selector alone.
bool OscillatorsView::drawSettings(const std::shared_ptr<Oscillator> &oscillator) {
  auto wave = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
  if (!wave) return false;
  CommonViews::CompactFloatParameter(wave->frequencyParam);
  CommonViews::CompactFloatParameter(wave->minOutputParam);
  CommonViews::CompactFloatParameter(wave->maxOutputParam);
  return CommonViews::Selector(wave->waveShapeParam, WaveShapeNames, false);
}

// The first entry's type decides the widget for the whole group; only the value plot looks at the
// entries after it.
void OscillatorsView::drawOscillatorGroup(const Group &group, float width, float height) {
  if (group.empty() || !group.front().first || !group.front().second) return;
  const auto &[oscillator, parameter] = group.front();
  switch (oscillator->type()) {
  case OscillatorType_Value: valuePlot(group, width, height); break;
  // These static casts are unchecked: type() has to match the object's real class.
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

// Lays out the plot, the frequency column, then the sliders for maximum ("A") and minimum ("S")
// output in one row, with an optional line of numbers below. A change to this layout must be
// carried over to miniOscillatorHeight.
void OscillatorsView::drawMiniOscillator(const std::shared_ptr<Oscillator> &oscillator,
                                         const std::shared_ptr<Parameter> &parameter, bool showValues) {
  auto wave = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
  if (!wave || !parameter) return;
  const char *name = parameter->name.c_str();
  const char *id = parameter->paramId.c_str();

  // The last MiniSpan seconds of the shared clock: the points before it are left out, so the
  // trace neither wraps back to the oldest points nor runs off the plot's left edge.
  float now = WaveformOscillator::clock();
  // With the clock at 42 and a span of 10, points from 32 on are kept.
  std::vector<ImVec2> recent;
  for (const ImVec2 &point : wave->history)
    if (point.x >= now - MiniSpan) recent.push_back(point);
  // Always moves the window along with the clock; applied once, it would stay on the first span
  // while the trace ran out of it.
  ImPlot::SetNextAxisLimits(ImAxis_X1, now - MiniSpan, now, ImPlotCond_Always);
  // Set only at first, so later changes to the bounds move the bound lines instead of rescaling
  // the plot.
  ImPlot::SetNextAxisLimits(ImAxis_Y1, wave->minOutput(), wave->maxOutput(), ImPlotCond_Once);
  ImPlot::PushStyleVar(ImPlotStyleVar_FitPadding, ImVec2(0, 0));
  ImPlot::PushStyleVar(ImPlotStyleVar_PlotPadding, ImVec2(0, 0));
  if (!recent.empty() && ImPlot::BeginPlot(formatString("##plot%s", name).c_str(), ImVec2(MiniPlotSide, MiniPlotSide),
                                           ImPlotFlags_CanvasOnly)) {
    constexpr ImPlotAxisFlags bare = ImPlotAxisFlags_NoGridLines | ImPlotAxisFlags_NoTickMarks | ImPlotAxisFlags_NoTickLabels;
    ImPlot::SetupAxes(nullptr, nullptr, bare, bare);
    // x and y lie interleaved in the points, so a stride of one ImVec2 steps both pointers to the
    // next point.
    ImPlot::PlotLine("", &recent[0].x, &recent[0].y, int(recent.size()), 0, 0, sizeof(ImVec2));
    boundLines(*wave, *parameter, "##MinLineMini", "##MaxLineMini");
    ImPlot::EndPlot();
  }
  ImPlot::PopStyleVar(2);

  ImGui::SameLine(0, 5);
  // As wide as its button: a child of width 0 would take the rest of the line and push the
  // other sliders out of sight.
  ImGui::BeginChildCompat(formatString("##freqChild%s", name).c_str(), ImVec2(MiniButtonSide, 0),
                          ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize,
                          ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                              ImGuiWindowFlags_NoCollapse);
  // The short id suffices because the child window, named after the parameter, scopes it.
  CommonViews::ResetButton("freqReset", wave->frequencyParam, MiniButtonSide, MiniButtonSide, 7.5f, 7.5f);
  const ImVec2 slider(MiniSliderWidth, MiniSliderHeight);
  ImGui::VSliderFloat(formatString("##freq%s%s", name, id).c_str(), slider, &wave->frequencyParam->value, 0, 100, "F",
                      ImGuiSliderFlags_Logarithmic);
  ImGui::EndChild();
  ImGui::SameLine(0, MiniSliderGap);
  ImGui::VSliderFloat(formatString("##amp%s%s", name, id).c_str(), slider, &wave->maxOutputParam->value, 0,
                      wave->maxOutputParam->max, "A", ImGuiSliderFlags_Logarithmic);
  ImGui::SameLine(0, MiniSliderGap);
  // Twice the driven parameter's maximum either way: a maximum of 1 gives -2 to 2, so the bound
  // can be pushed out of range and its lines turn red.
  ImGui::VSliderFloat(formatString("##shift%s%s", name, id).c_str(), slider, &wave->minOutputParam->value,
                      -2 * parameter->max, 2 * parameter->max, "S", ImGuiSliderFlags_Logarithmic);

  if (!showValues) return;
  ImGui::PushFont(FontService::getService()->font(&FontSet::regular13));
  // Frequency, minimum, maximum: not the sliders' order, where the maximum comes before the
  // minimum.
  const std::string values[] = {formatString("%.2f", wave->frequencyParam->value),
                                formatString("%.2f", wave->minOutputParam->value),
                                formatString("%.2f", wave->maxOutputParam->value)};
  // Starts with the two gaps of 5 between the three texts. Texts of 30 each make 100: with 120
  // available the line moves right by 20, with 200 by the limit of 50, and with less than 100 not
  // at all.
  float width = 10;
  for (const std::string &value : values) width += ImGui::CalcTextSize(value.c_str()).x;
  // Under the sliders, moved left as far as the line needs to end inside the column.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::clamp(ImGui::GetContentRegionAvail().x - width, 0.0f, MiniPlotSide));
  for (size_t k = 0; k < 3; ++k) {
    if (k > 0) ImGui::SameLine(0, 5);
    ImGui::TextUnformatted(values[k].c_str());
  }
  ImGui::PopFont();
}

// Repeats drawMiniOscillator's layout in numbers: the row is as high as the plot or the
// button-over-slider column, whichever is taller. With a spacing of 4 that is 25 + 4 + 50 = 79,
// and a value line in a font 13 high makes it 96.
float OscillatorsView::miniOscillatorHeight(bool showValues) {
  const float gap = ImGui::GetStyle().ItemSpacing.y;
  float row = std::max(MiniPlotSide, MiniButtonSide + gap + MiniSliderHeight);
  if (!showValues) return row;
  return row + gap + FontService::getService()->font(&FontSet::regular13)->FontSize;
}

// Keeps the heights in history order and drops each point's x. A null oscillator gives an empty
// list, which pulsePlot takes as nothing to draw.
std::vector<float> OscillatorsView::pulseValues(const std::shared_ptr<PulseOscillator> &oscillator) {
  std::vector<float> values;
  if (!oscillator) return values;
  values.reserve(oscillator->history.size());
  for (const ImVec2 &point : oscillator->history) values.push_back(point.y);
  return values;
}
