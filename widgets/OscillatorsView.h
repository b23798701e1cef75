#pragma once
#include <memory>
#include <utility>
#include <vector>

class Oscillator;
class Parameter;
class PulseOscillator;

// Plots and editors of the oscillators that modulate Parameters: the "Oscillators" tab, the plot
// widget the audio panel shares, and the mini editor of the stage cards. Holds no state; what it
// shows lives in the oscillators and in LayoutStateService's focused oscillator id. Drawing
// never ticks an oscillator: OscillationService (and the audio panel for its own plots) advance
// them once a frame, so a plot drawn twice does not record twice.
class OscillatorsView {
public:
  using Group = std::vector<std::pair<std::shared_ptr<Oscillator>, std::shared_ptr<Parameter>>>;

  void draw();
  // A waveform oscillator's rows; true when "Wave Shape" changed.
  static bool drawSettings(const std::shared_ptr<Oscillator> &oscillator);
  static void drawOscillatorGroup(const Group &group, float width, float height);
  static void drawOscillator(const std::shared_ptr<Oscillator> &oscillator, const std::shared_ptr<Parameter> &parameter,
                             float width, float height);
  static void drawMiniOscillator(const std::shared_ptr<Oscillator> &oscillator,
                                 const std::shared_ptr<Parameter> &parameter, bool showValues);
  static std::vector<float> pulseValues(const std::shared_ptr<PulseOscillator> &oscillator);

  // The height drawMiniOscillator takes, so a stage card can make room for it.
  static float miniOscillatorHeight(bool showValues);

  // Seconds of history the mini editor shows, ending at the shared wave clock.
  static constexpr float MiniSpan = 10.0f;
};
