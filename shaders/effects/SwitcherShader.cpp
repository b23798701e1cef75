/*
 * Each shade rebuilds the list of connected inputs, wraps the output index into it, moves on by
 * clock or by beat, and draws the current input, plain or cross-faded from the one before. In the
 * same pass it sets which video sources play; setSourceShown remembers the ones it paused, and
 * releaseSources starts those again that no input leads to. The panel works on the list left by
 * the last shade, so an input picked there appears at the next one.
 */
#include "shaders/effects/SwitcherShader.h"

#include "audio/AudioSourceService.h"
#include "graph/Connection.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace {
const char *PauseGlyph = "\xee\x80\xb4";  // U+E034
const char *PlayGlyph = "\xee\x80\xb7";   // U+E037

// The video source an input shows: the node itself, or the first one upstream of a shader.
std::shared_ptr<Connectable> sourceOf(const std::shared_ptr<Connectable> &node) {
  if (!node) return nullptr;
  if (node->connectableType() == ConnectableTypeSource) return node;
  std::set<std::shared_ptr<Connectable>> visited;
  return node->upstreamOfType(ConnectableTypeSource, visited);
}
} // namespace

SwitcherShader::SwitcherShader(SwitcherSettings *settings)
    : EffectShader(settings, ShaderTypeSwitcher, "shaders/Mix", NoClear), settings(settings),
      clock([] { return static_cast<double>(ofGetElapsedTimef()); }), beatPulse([]() -> std::optional<float> {
        auto source = AudioSourceService::getService()->selectedAudioSource;
        if (!source || !source->analysis.beatPulse) return std::nullopt;
        return source->analysis.beatPulse->value;
      }) {}

// One slot more than the inputs seen by the last shade, within 2 to 10: no input gives 2, three
// give 4, ten stay at 10.
int SwitcherShader::inputCount() { return std::clamp(static_cast<int>(inputNodes.size()) + 1, 2, 10); }

void SwitcherShader::setup() {
  EffectShader::setup();
  // The clock counts from the application's start, so without this a node added later would find
  // its first "Length" already over.
  lastSwitchTime = clock();
  playing = true;
}

void SwitcherShader::shade(std::shared_ptr<ofFbo>, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  inputNodes.clear();
  for (auto &[slot, connection] : inputs)
    if (connection && connection->start) inputNodes.push_back(connection->start);
  // Leaving here keeps n above zero for the modulo below; the canvas still has to be ended to
  // match begin.
  if (inputNodes.empty()) {
    ofClear(0, 0, 0, 255);
    canvas->end();
    return;
  }
  const uint64_t n = inputNodes.size();
  auto &output = settings->output->intValue;
  // Brings an index left over from more inputs back into range: with three inputs, 4 becomes 1.
  // For -1 the unsigned sum wraps round to 2, the last input.
  output = static_cast<int>((static_cast<uint64_t>(static_cast<int64_t>(output)) + n) % n);
  auto advance = [&] {
    previousNode = inputNodes[size_t(output)];
    output = static_cast<int>((static_cast<uint64_t>(output) + 1) % n);
  };

  double now = clock();
  double length = settings->length->value;
  double duration = std::max(static_cast<double>(settings->transitionDuration->value), 0.0);
  double elapsed = now - lastSwitchTime;
  if (settings->beatMode->boolValue) {
    if (auto pulse = beatPulse()) {
      // A pulse higher than at the last frame counts as a beat; a level or falling one never
      // reaches the increment. With 4 beats per switch the fourth rise cuts to the next input.
      if (*pulse > lastBeatPulse && ++beatCount >= settings->beatsPerSwitch->intValue) {
        beatCount = 0;
        advance();
        activateInputSources(inputNodes[size_t(output)], nullptr);
      }
      lastBeatPulse = *pulse;
    }
  } else if (playing && !transitioning && elapsed >= length) {
    advance();
    // During the fade the index already names the new input, but lastSwitchTime stays put, since
    // progress is measured from it. Length 4 and duration 1 thus make a cycle of 5 s.
    transitioning = duration >= 0.01;
    if (!transitioning) {
      lastSwitchTime = now;
      activateInputSources(inputNodes[size_t(output)], nullptr);
    }
  } else if (transitioning && elapsed >= length + duration) {
    transitioning = false;
    lastSwitchTime = now;
    activateInputSources(inputNodes[size_t(output)], nullptr);
  }

  auto currentNode = inputNodes[size_t(output)];
  auto current = currentNode->frame();
  // During a fade the input before the current one must keep playing too. Adding n first keeps the
  // index from going below zero: 0 of three gives 2.
  activateInputSources(currentNode, transitioning ? inputNodes[size_t((output + n - 1) % n)] : nullptr);
  if (transitioning && duration >= 0.01) {
    // With length 4 and duration 1, 4.25 s gives 0.25. The clamp covers a slider moved in
    // mid-fade, and the test above avoids dividing by a duration dragged to zero.
    transitionProgress = static_cast<float>(std::clamp((elapsed - length) / duration, 0.0, 1.0));
    drawTransition(previousNode ? previousNode->frame() : nullptr, current, transitionProgress);
  } else if (current && current->isAllocated()) {
    current->draw(0, 0);
  }
  canvas->end();
}

void SwitcherShader::drawTransition(const std::shared_ptr<ofFbo> &previous, const std::shared_ptr<ofFbo> &current,
                                    float progress) {
  if (!current || !current->isAllocated()) return;
  // A cross-fade whose start is gone begins at the new input.
  const auto &from = previous && previous->isAllocated() ? previous : current;
  shader.begin();
  shader.setUniformTexture("tex", from->getTexture(), 4);
  shader.setUniformTexture("tex2", current->getTexture(), 8);
  shader.setUniform1f("tex2_mix", 1.0f - progress);
  // Supplies the rectangle the program runs over; the inputs sit on units 4 and 8, clear of the
  // texture this draw binds itself.
  current->draw(0, 0, current->getWidth(), current->getHeight());
  shader.end();
}

void SwitcherShader::activateInputSources(const std::shared_ptr<Connectable> &current,
                                          const std::shared_ptr<Connectable> &previous) {
  for (auto &[slot, connection] : inputs) {
    if (!connection || !connection->start) continue;
    auto start = connection->start;
    bool shown = (current && start->id() == current->id()) || (previous && start->id() == previous->id());
    // An input without a video source upstream is left alone.
    if (auto source = sourceOf(start)) setSourceShown(source, shown);
  }
  releaseSources();
}

void SwitcherShader::setSourceShown(const std::shared_ptr<Connectable> &source, bool shown) {
  source->active = shown;
  auto same = [&](const std::weak_ptr<Connectable> &paused) { return paused.lock() == source; };
  bool tracked = std::any_of(pausedSources.begin(), pausedSources.end(), same);
  // Listed once per source, however many frames it stays hidden, and held weakly so that the list
  // does not keep a deleted source alive.
  if (!shown && !tracked) pausedSources.push_back(source);
  if (shown && tracked) std::erase_if(pausedSources, same);
}

void SwitcherShader::releaseSources() {
  std::set<std::shared_ptr<Connectable>> reached;
  for (auto &[slot, connection] : inputs)
    if (connection && connection->start)
      if (auto source = sourceOf(connection->start)) reached.insert(source);
  // Expired entries are dropped, sources still reached stay paused, and the others are started and
  // forgotten. With no inputs left, every live one is started.
  std::erase_if(pausedSources, [&](const std::weak_ptr<Connectable> &paused) {
    auto source = paused.lock();
    if (!source) return true;
    if (reached.count(source)) return false;
    source->active = true;
    return true;
  });
}

// Needed because shade returns before touching the sources once no input is left. A source is let
// go only if its connection has already left the inputs.
void SwitcherShader::inputRemoved(const std::shared_ptr<Connection> &) { releaseSources(); }

void SwitcherShader::drawSettings() {
  CommonViews::BoolParameter(settings->beatMode);
  if (settings->beatMode->boolValue) {
    CommonViews::IntSlider("", shaderId + "_bps", settings->beatsPerSwitch, 200);
    ImGui::SameLine();
    if (CommonViews::GlyphButton(playing ? PauseGlyph : PlayGlyph, shaderId)) playing = !playing;
  } else {
    CommonViews::FloatParameter(settings->length);
    ImGui::SameLine();
    if (CommonViews::GlyphButton(playing ? PauseGlyph : PlayGlyph, shaderId)) playing = !playing;
    CommonViews::FloatParameter(settings->transitionDuration);
  }
  drawInputSelector();
}

void SwitcherShader::drawInputSelector() {
  if (inputNodes.empty()) return;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  constexpr ImGuiTableFlags flags =
      ImGuiTableFlags_NoSavedSettings | ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit;
  if (!ImGui::BeginTable("split1", static_cast<int>(inputNodes.size()), flags)) return;
  ImGui::PushStyleColor(ImGuiCol_Header, Colors::AccentColor);
  for (size_t i = 0; i < inputNodes.size(); i++) {
    ImGui::TableNextColumn();
    // Two inputs may bear the same name, and ImGui derives the item's identity from the label, so
    // the index keeps them apart.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(inputNodes[i]->name().c_str(), settings->output->intValue == static_cast<int>(i))) {
      settings->output->intValue = static_cast<int>(i);
      // A pick by hand cuts: it ends a running fade and gives the chosen input a full "Length"
      // from now.
      transitioning = false;
      lastSwitchTime = clock();
    }
    ImGui::PopID();
  }
  ImGui::PopStyleColor();
  ImGui::EndTable();
}
