/*
 * Draws the audio panel: a source chooser, a start/stop button, playback controls for a sample
 * track and three columns of plots with their settings. update() advances the tap tempo, the
 * playback position and the oscillators, while draw() shows them and writes the user's changes
 * straight into the selected source's analysis or the audio service. Both fetch the selected
 * source anew on each call and cope with there being none. The plot height is worked out in
 * drawAnalysis and shared with the column methods, so these have to run after it.
 */
#include "views/AudioSourceBrowserView.h"

#include "ImGuiCompat.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "audio/AudioSourceService.h"
#include "audio/FileAudioSource.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"
#include "widgets/OscillatorsView.h"

#include <ableton/Link.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// No scrollbar, no scrolling with the mouse wheel.
constexpr ImGuiWindowFlags AudioPanelFlags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
// ImGui's logarithmic slider flag.
constexpr int LogarithmicSlider = ImGuiSliderFlags_Logarithmic;
// The chosen index is stored unchanged in bpmMode and compared with the BpmMode constants, so the
// order here must follow their values.
const std::vector<std::string> BpmModeNames = {"Auto", "Manual", "Link"};
// The index of the chosen name is stored as smoothingMode, so reordering the names would change
// what a choice means.
const char *SmoothingModeNames[] = {"Exponential", "Mov. Avg", "None", "Peak Hold"};

// A parameter carries its state as bool, float and int side by side; all three are written so that
// readers of either form agree.
void setFlag(Parameter &parameter, bool on) {
  parameter.boolValue = on;
  parameter.value = on ? 1.0f : 0.0f;
  parameter.intValue = on;
}

void moveCursorY(float dy) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + dy); }

// The beat clock's offset in beats; the buttons only write its value.
void drawNudgeRow(AudioAnalysis &analysis, const char *downId, const char *upId) {
  // Steps of 0.1 stop at the parameter's own limits: from 0.95 with a maximum of 1, plus gives 1
  // and not 1.05.
  Parameter &nudge = *analysis.bpmNudge;
  ImGui::Text("Nudge:");
  ImGui::SameLine();
  if (CommonViews::IconButton(downId, "minus.png", false, 20, 20, 2, 2))
    nudge.value = std::max(nudge.value - 0.1f, nudge.min);
  ImGui::SameLine(0, 2);
  if (CommonViews::IconButton(upId, "plus.png", false, 20, 20, 2, 2))
    nudge.value = std::min(nudge.value + 0.1f, nudge.max);
  ImGui::SameLine();
  ImGui::Text("%.2f", nudge.value);
}

bool beatPlayPause(AudioAnalysis &analysis) {
  // Read once, so that the icon shown and the value written on a click come from the same state.
  bool running = analysis.beatRunning;
  if (!CommonViews::PlayPauseButton("##bpmPlayPause", running, 20, 20, 5, 5)) return false;
  analysis.beatRunning = !running;
  return true;
}

void drawLinkRow(AudioAnalysis &analysis) {
  AudioSourceService *service = AudioSourceService::getService();
  // The link object can be absent even with the option on, so both are checked before its tempo is
  // read. The number of peers is not looked at: a tempo shown here does not mean that anyone else
  // has joined.
  if (LayoutStateService::getService()->abletonBPMEnabled && service->link)
    ImGui::Text("Link BPM: %.1f", service->link->captureAppSessionState().tempo());
  else
    ImGui::Text("Link BPM: Not Connected");
  drawNudgeRow(analysis, "nudgeDownLink", "nudgeUpLink");
}

// Taken from the steady clock, so a change of the system time cannot shift beats counted from this
// value. Its starting point is arbitrary: compare it only with other readings of the same clock.
int64_t steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

double AudioSourceBrowserView::now() const {
  // A clock that has been set takes the place of the system's, which lets tap timing be driven
  // without real waiting.
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AudioSourceBrowserView::update() {
  AudioSourceService *service = AudioSourceService::getService();
  // Runs ahead of the early returns, so the tap tempo goes on with no source selected or with the
  // analysis stopped.
  service->tapTempo.update();
  std::shared_ptr<AudioSource> source = service->selectedAudioSource;
  if (!source) return;
  bool sampleTrack = source->type() == AudioSourceTypeFile;
  // Copied before the active check, so the position is current even while the analysis is stopped.
  if (sampleTrack)
    if (auto file = std::dynamic_pointer_cast<FileAudioSource>(source)) position->value = file->playbackPosition();
  if (!source->active) return;
  // The plots advance here, once a frame, not where they are drawn.
  AudioAnalysis &analysis = source->analysis;
  // A sample track pulses whatever beatRunning says, since its tempo row has no play/pause button
  // to set it.
  analysis.beatPulseOscillator->pulse = analysis.beatRunning || sampleTrack;
  for (auto oscillator : {analysis.loudnessOscillator, analysis.lowsOscillator, analysis.midsOscillator,
                          analysis.highsOscillator})
    oscillator->tick();
  analysis.beatPulseOscillator->tick();
}

void AudioSourceBrowserView::draw() {
  // This copy of the pointer keeps the source alive to the end of the call, even when the selector
  // below switches to another one. The rest of the panel then still draws the old source; the new
  // one follows with the next draw.
  std::shared_ptr<AudioSource> source = AudioSourceService::getService()->selectedAudioSource;
  float height = LayoutStateService::getService()->audioPanelSize();
  if (ImGui::BeginChildCompat("##AudioSourceBrowser", ImVec2(ImGui::GetContentRegionAvail().x, height),
                              ImGuiChildFlags_None, AudioPanelFlags)) {
    if (!source) {
      // No input device and nothing chosen: offer the other sources instead of a start button.
      ImGui::TextDisabled("No audio input");
      ImGui::SameLine();
      drawSourceSelector(source);
    } else {
      if (ImGui::Button(source->active ? "Stop Audio Analysis" : "Start Audio Analysis")) source->toggle();
      ImGui::SameLine();
      drawSourceSelector(source);
      // Read again after the button, so a click that changes the state takes effect on the rows
      // below in the same call.
      if (source->active) {
        if (source->type() == AudioSourceTypeFile) drawPlaybackRow(*source);
        drawAnalysis(*source);
      }
    }
  }
  // Needed whatever BeginChild returned; ImGui requires the pair to match even when the child is
  // clipped.
  ImGui::EndChild();
}

void AudioSourceBrowserView::drawSourceSelector(const std::shared_ptr<AudioSource> &source) {
  AudioSourceService *service = AudioSourceService::getService();
  std::vector<std::shared_ptr<AudioSource>> sources = service->audioSources();
  if (sourceNames.size() != sources.size()) {
    sourceNames.clear();
    for (auto &entry : sources) sourceNames.push_back(entry->name);
  }
  // Sources are matched by name and the first match wins. Without a source the loop never runs and
  // -1 remains, which marks no entry as selected.
  sourceIndex = -1;
  for (size_t i = 0; source && i < sources.size(); ++i)
    if (sources[i]->name == source->name) {
      sourceIndex = static_cast<int>(i);
      break;
    }
  ImGui::PushItemWidth(300);
  ImGui::PushFont(FontService::getService()->font(&FontSet::regular15));
  ImGui::PushID("##AudioSourceSelector");
  const char *preview = sourceIndex >= 0 ? sourceNames[static_cast<size_t>(sourceIndex)].c_str() : "";
  if (ImGui::BeginCombo("", preview)) {
    for (size_t i = 0; i < sources.size() && i < sourceNames.size(); ++i) {
      // The index serves as ID, so two sources with the same name stay separate items.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(sourceNames[i].c_str(), static_cast<int>(i) == sourceIndex)) {
        sourceIndex = static_cast<int>(i);
        // The loop walks a local copy of the list, so the service may change its own while it
        // handles the selection.
        service->selectAudioSource(sources[i]);
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
  ImGui::PopFont();
  ImGui::PopItemWidth();
}

void AudioSourceBrowserView::drawPlaybackRow(AudioSource &source) {
  auto *file = dynamic_cast<FileAudioSource *>(&source);
  // The type number alone is not relied on: a source of another class simply gets no playback row.
  if (!file) return;
  AudioSourceService *service = AudioSourceService::getService();
  std::vector<std::string> trackNames;
  for (auto &track : service->sampleTracks) trackNames.push_back(track->name);
  // The track list and the two sliders share what the buttons, the label and the gaps leave of
  // the row, up to their full widths: the canvas column narrows when the settings column opens.
  const ImGuiStyle &style = ImGui::GetStyle();
  float fixed = 20 + 35 + 40 + ImGui::CalcTextSize("Volume").x + style.ItemInnerSpacing.x + 4 * style.ItemSpacing.x;
  // 700 is the sum of the full widths 200, 300 and 200. With 350 left beside the fixed parts the
  // scale is 0.5 and the widths become 100, 150 and 100. The lower limit keeps them at 40, 60 and
  // 40 when hardly anything is left, or when the remainder is negative.
  float scale = std::clamp((ImGui::GetContentRegionAvail().x - fixed) / 700, 0.2f, 1.0f);
  ImGui::PushItemWidth(200 * scale);
  // The selector has already written the choice into the service's parameter, so selectSampleTrack
  // needs no argument.
  if (CommonViews::Selector(service->sampleTrackParameter, trackNames, false)) service->selectSampleTrack();
  ImGui::PopItemWidth();
  ImGui::SameLine();
  // The parameter works in both directions: update() writes the file's position into it, and a
  // drag writes the wanted one, which must reach seek() before the next update overwrites it.
  if (CommonViews::PlaybackSlider(position, file->duration(), 300 * scale)) file->seek(position->value);
  ImGui::SameLine();
  bool paused = file->paused;
  if (CommonViews::PlayPauseButton("##playPause", !paused, 25, 25, 7.5f, 7.5f)) {
    if (paused)
      file->resume();
    else
      file->pause();
  }
  ImGui::SameLine();
  // The slider edits a copy, so a change reaches the file only through setVolume.
  float volume = file->volume;
  ImGui::SetNextItemWidth(200 * scale);
  if (ImGui::SliderFloat("Volume", &volume, 0.0f, 1.0f, "%.3f")) file->setVolume(volume);
  moveCursorY(10);
}

void AudioSourceBrowserView::drawAnalysis(AudioSource &source) {
  AudioAnalysis &analysis = source.analysis;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::InnerChildBackgroundColor);
  if (ImGui::BeginChildCompat("##audioAnalysisPaddedArea", ImVec2(0, 0), ImGuiChildFlags_None, AudioPanelFlags)) {
    moveCursorY(2);
    // Under the sample track's playback row the panel's fixed height cannot hold full-height
    // plots with a title row above and a row of controls below them: the plots give way.
    const ImGuiStyle &style = ImGui::GetStyle();
    // Height taken by everything but the plot: the title line, one row of controls and the cell
    // padding above and below.
    float rows = ImGui::GetTextLineHeightWithSpacing() + ImGui::GetFrameHeightWithSpacing() + 2 * style.CellPadding.y;
    // With 150 left and 47.5 for the rows the limit is floor(102.5) = 102; a roomier panel stops
    // at PlotHeight. It is set before any column is drawn, so all plots get the same height.
    plotHeight = std::min(PlotHeight, std::floor(ImGui::GetContentRegionAvail().y - rows));
    if (ImGui::BeginTable("##audioAnalysis", 3, ImGuiTableFlags_PadOuterX)) {
      ImGui::TableNextColumn();
      float width = ImGui::GetContentRegionAvail().x;
      float plotWidth = width - 20;
      // The bar and waveform plots are 100 narrower than the others, which leaves room on their
      // line for the smoothing settings with their combo 90 wide.
      float frequencyWidth = plotWidth - 100;

      ImGui::Text("Loudness");
      OscillatorsView::drawOscillatorGroup({{analysis.loudnessOscillator, analysis.loudness}}, plotWidth, plotHeight);
      CommonViews::MiniSlider(analysis.loudnessPulse.release, true, LogarithmicSlider);

      ImGui::TableNextColumn();
      moveCursorY(-2);
      ImGui::Text("BPM");
      ImGui::SameLine();
      moveCursorY(2);
      Parameter &locked = *analysis.bpmLocked;
      if (CommonViews::IconButton("BPMLock", locked.boolValue ? "locked.png" : "unlocked.png", false, 16, 16, 2, 2))
        setFlag(locked, !locked.boolValue);
      ImGui::SameLine();
      ImGui::Text("%.0f BPM", analysis.bpm->value);
      moveCursorY(-6);
      OscillatorsView::drawOscillator(analysis.beatPulseOscillator, analysis.beatPulse, plotWidth, plotHeight);
      drawTempoRow(source);

      ImGui::TableNextColumn();
      drawFrequencyColumn(source, plotWidth, frequencyWidth);
      ImGui::EndTable();
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
}

void AudioSourceBrowserView::drawTempoRow(AudioSource &source) {
  AudioAnalysis &analysis = source.analysis;
  // A sample track offers only the nudge: no tempo mode, tapping or beat play/pause.
  if (source.type() == AudioSourceTypeFile) {
    drawNudgeRow(analysis, "nudgeDownSample", "nudgeUpSample");
    return;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
  Parameter &modeParameter = *analysis.bpmModeParameter;
  if (CommonViews::SizedSelector(analysis.bpmModeParameter, BpmModeNames, 100)) {
    // Kept from before the overwrite to tell a real change from choosing Manual again, which must
    // not restart the beat count.
    int old = analysis.bpmMode;
    analysis.bpmMode = modeParameter.intValue;
    // Manual counts its beats from the moment it is chosen.
    if (modeParameter.intValue == BpmModeManual && old != BpmModeManual) analysis.beatAnchorMs = steadyMilliseconds();
    if (modeParameter.intValue == BpmModeLink) AudioSourceService::getService()->enableLink();
  }
  ImGui::PopStyleVar();
  ImGui::SameLine();
  BPM &tapTempo = AudioSourceService::getService()->tapTempo;
  Parameter &bpm = *analysis.bpm;
  // Read after the selector has stored its choice, so a new mode shows its own controls in the
  // same call.
  switch (analysis.bpmMode.load()) {
  case BpmModeAuto:
    ImGui::Text("BPM: %.1f", bpm.value);
    ImGui::SameLine();
    beatPlayPause(analysis);
    drawNudgeRow(analysis, "nudgeDownAuto", "nudgeUpAuto");
    break;
  case BpmModeManual: {
    // A negative value means no time has been noted yet. Starting from the current time makes the
    // first click count as a tap, unless more than five seconds pass before it.
    if (lastTapSeconds < 0) lastTapSeconds = std::floor(static_cast<float>(now()));
    // The slider has already changed the parameter; the tap tempo is told too, as after the minus
    // and plus buttons, so that both hold the same tempo. The 230 held back is for the controls on
    // the same line.
    if (CommonViews::FloatSlider("BPM", "##bpm", analysis.bpm, ImGui::GetContentRegionAvail().x - 230))
      tapTempo.setBpm(bpm.value);
    ImGui::SameLine();
    if (CommonViews::IconButton("bpmDown", "minus.png", false, 20, 20, 2, 2)) {
      bpm.setValue(std::max(bpm.value - 1.0f, bpm.min));
      tapTempo.setBpm(bpm.value);
    }
    ImGui::SameLine(0, 2);
    if (CommonViews::IconButton("bpmUp", "plus.png", false, 20, 20, 2, 2)) {
      bpm.setValue(std::min(bpm.value + 1.0f, bpm.max));
      tapTempo.setBpm(bpm.value);
    }
    ImGui::SameLine();
    if (ImGui::Button("Tap")) {
      // Times are cut to whole seconds, so the pause limit is coarse: taps at 10.1 and 15.9 differ
      // by 15 - 10 = 5 and still belong together, while 10.9 and 16.1 differ by 16 - 10 = 6 and
      // start afresh.
      float seconds = std::floor(static_cast<float>(now()));
      if (seconds - lastTapSeconds > 5.0f)
        tapTempo.startFresh();
      else
        tapTempo.tap();
      lastTapSeconds = seconds;
    }
    ImGui::SameLine();
    beatPlayPause(analysis);
    drawNudgeRow(analysis, "nudgeDownManual", "nudgeUpManual");
    break;
  }
  case BpmModeLink: drawLinkRow(analysis); break;
  default: break;
  }
}

void AudioSourceBrowserView::drawFrequencyColumn(AudioSource &source, float plotWidth, float frequencyWidth) {
  AudioAnalysis &analysis = source.analysis;
  ImGui::Text("Frequency");
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.5f, 0.5f, 0.5f, 0.5f));
  ImGui::PushStyleColor(ImGuiCol_Header, ImVec4(0.3f, 0.5f, 0.8f, 0.8f));
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImVec4(0.4f, 0.6f, 0.9f, 0.9f));
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, ImVec4(0.2f, 0.4f, 0.7f, 1.0f));
  struct Mode {
    const char *label;
    float width;
  };
  // An entry's index is the displayMode that the switch below goes by, so a new entry needs a case
  // there and a higher loop bound.
  const Mode modes[] = {{"Bands", 50}, {"Bars", 50}, {"Waveform", 70}};
  for (int i = 0; i < 3; ++i) {
    ImGui::SameLine();
    if (ImGui::Selectable(modes[i].label, displayMode == i, 0, ImVec2(modes[i].width, 0))) displayMode = i;
  }
  // Undoes the four colours and one variable pushed above before any plot is drawn, so the border
  // and highlight colours stay with the mode buttons.
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar();
  switch (displayMode) {
  case 0:
    OscillatorsView::drawOscillatorGroup({{analysis.lowsOscillator, analysis.lows},
                                          {analysis.midsOscillator, analysis.mids},
                                          {analysis.highsOscillator, analysis.highs}},
                                         plotWidth, plotHeight);
    break;
  case 1: {
    std::vector<float> mel = analysis.smoothedMelSpectrum;
    CommonViews::BarPlot(mel, "mel", frequencyWidth, plotHeight);
    ImGui::SameLine();
    drawSmoothingSettings(source, "##FrequencyMods", "##SmoothingMode");
    break;
  }
  case 2:
    drawWaveform(source, frequencyWidth);
    ImGui::SameLine();
    drawSmoothingSettings(source, "##WaveformMods", "##SmoothingModeWaveform");
    break;
  default: break;
  }
}

// Serves both the bars and the waveform, each with its own child and combo IDs. Both edit the same
// analysis fields, so a setting changed in one display also holds in the other.
void AudioSourceBrowserView::drawSmoothingSettings(AudioSource &source, const char *childId, const char *comboId) {
  AudioAnalysis &analysis = source.analysis;
  ImGui::BeginChildCompat(childId, ImVec2(0, 0), ImGuiChildFlags_None);
  ImGui::Text("Mode");
  int mode = analysis.smoothingMode;
  ImGui::SetNextItemWidth(90);
  // The combo works on a local copy, and the analysis is written only when an entry is chosen.
  if (ImGui::Combo(comboId, &mode, SmoothingModeNames, IM_ARRAYSIZE(SmoothingModeNames))) analysis.smoothingMode = mode;
  ImGui::Text("Release");
  CommonViews::MiniSlider(analysis.frequencyRelease, false, LogarithmicSlider);
  ImGui::Text("Scale");
  CommonViews::MiniSlider(analysis.frequencyScale);
  ImGui::EndChild();
}

void AudioSourceBrowserView::drawWaveform(AudioSource &source, float width) {
  AudioAnalysis &analysis = source.analysis;
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  ImVec2 p = ImGui::GetCursorScreenPos();
  float mid = p.y + plotHeight / 2;
  drawList->AddRectFilled(p, ImVec2(p.x + width, p.y + plotHeight), IM_COL32(20, 20, 20, 255));
  drawList->AddLine(ImVec2(p.x, mid), ImVec2(p.x + width, mid), IM_COL32(80, 80, 80, 255), 1.0f);
  // With too few samples only the background and the centre line are drawn, and the smoothed
  // values stay as they were.
  if (analysis.waveform.size() >= WaveformPoints) {
    float release = analysis.frequencyRelease->value;
    // At scale 1 and a plot height of 100 a sample of 1 reaches 40 from the centre line, within
    // the 50 there is. It is subtracted below because screen y grows downwards.
    float amplitude = analysis.frequencyScale->value * plotHeight * 0.4f;
    // Each draw keeps the release share of the old value and adds the rest from the new sample:
    // with release 0.9 a jump from 0 to 1 shows as 0.1, then 0.19. The fade therefore depends on
    // how often the panel is drawn.
    for (size_t i = 0; i < WaveformPoints; ++i)
      waveformValues[i] = waveformValues[i] * release + (1.0f - release) * analysis.waveform[i];
    float step = width / static_cast<float>(WaveformPoints);
    // Each segment needs a point after it, so the loop stops one early; the last point lies one
    // step short of the right edge.
    for (size_t i = 0; i + 1 < WaveformPoints; ++i)
      drawList->AddLine(ImVec2(p.x + static_cast<float>(i) * step, mid - waveformValues[i] * amplitude),
                        ImVec2(p.x + static_cast<float>(i + 1) * step, mid - waveformValues[i + 1] * amplitude),
                        IM_COL32(100, 200, 255, 255), 2.0f);
  }
  // Drawing into the draw list does not move the cursor. This reserves the plot's area, so that
  // the caller's SameLine puts the settings beside it.
  ImGui::Dummy(ImVec2(width, plotHeight));
}
