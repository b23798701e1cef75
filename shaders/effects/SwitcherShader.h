#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/SwitcherSettings.h"

#include <functional>
#include <optional>

// Shows one input at a time and moves on by itself: after "Length" seconds (cross-fading through
// "shaders/Mix" for "Transition Duration"), or in beat mode after "Beats Per Switch" beats with a
// cut. It pauses the video sources of the inputs it does not show, so their chains stop
// rendering, and it renders whether or not its own slot-0 source is paused. Sources it paused
// play again when their input is disconnected or the Switcher is removed.
class SwitcherShader : public EffectShader {
public:
  explicit SwitcherShader(SwitcherSettings *settings);

  SwitcherSettings *settings;
  // The start nodes of the inputs, by ascending slot; rebuilt at every shade.
  std::vector<std::shared_ptr<Connectable>> inputNodes;
  // Timed switching runs.
  bool playing = true;
  bool transitioning = false;
  // Seconds of the application clock at the last restart of the timer.
  double lastSwitchTime = 0;
  float transitionProgress = 0;
  int beatCount = 0;
  float lastBeatPulse = 0;
  // The input shown before the last switch: the cross-fade starts from its frame of the moment,
  // which may be another buffer each frame.
  std::shared_ptr<Connectable> previousNode;

  // The application clock in seconds, and the selected audio source's beat pulse (none without
  // a selected source). Tests set their own.
  std::function<double()> clock;
  std::function<std::optional<float>()> beatPulse;

  int inputCount() override;
  void setup() override;
  bool alwaysShade() override { return true; }
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  void inputRemoved(const std::shared_ptr<Connection> &connection) override;
  // Plays the sources of current and previous, pauses the sources of the other inputs.
  void activateInputSources(const std::shared_ptr<Connectable> &current, const std::shared_ptr<Connectable> &previous);
  void drawTransition(const std::shared_ptr<ofFbo> &previous, const std::shared_ptr<ofFbo> &current, float progress);
  void drawInputSelector();

protected:
  void sendUniforms(ofFbo &) override {}

private:
  void setSourceShown(const std::shared_ptr<Connectable> &source, bool shown);
  // Plays again every source this node paused that no input leads to any more.
  void releaseSources();
  // The sources this node paused.
  std::vector<std::weak_ptr<Connectable>> pausedSources;
};
