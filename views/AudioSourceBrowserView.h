#pragma once
#include "params/Parameter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioSource;

// The audio panel under the node canvas: starts and stops the selected audio source, chooses
// it (and the sample track), and while it runs shows its loudness, tempo and spectrum. Works on
// the audio source service's selected source; main thread only.
class AudioSourceBrowserView {
public:
  void setup() {}
  // Every frame: the tap clock, the position slider following playback, and one tick of the
  // selected source's plot oscillators.
  void update();
  void draw();

  // The sample track's playback position as a fraction.
  std::shared_ptr<Parameter> position = std::make_shared<Parameter>("Position", 0.0f, 0.0f, 1.0f);
  // What the frequency column shows: 0 Bands, 1 Bars, 2 Waveform.
  int displayMode = 0;

  // The source selector's entries: display names, rebuilt when the number of sources changes.
  std::vector<std::string> sourceNames;
  int sourceIndex = 0;
  // Whole seconds of the last "Tap"; negative until the Manual row is first drawn.
  float lastTapSeconds = -1.0f;
  // Seconds on a monotonic clock for the tap; tests set their own.
  std::function<double()> clock;
  // The waveform display's smoothed points.
  std::vector<float> waveformValues = std::vector<float>(WaveformPoints, 0.0f);

  static constexpr size_t WaveformPoints = 256;
  static constexpr float PlotHeight = 140.0f;
  // The plots' height this frame: PlotHeight, less when the panel could not hold the rows
  // around the plots otherwise.
  float plotHeight = PlotHeight;

private:
  void drawSourceSelector(const std::shared_ptr<AudioSource> &source);
  void drawPlaybackRow(AudioSource &source);
  void drawAnalysis(AudioSource &source);
  void drawTempoRow(AudioSource &source);
  void drawFrequencyColumn(AudioSource &source, float plotWidth, float frequencyWidth);
  void drawSmoothingSettings(AudioSource &source, const char *childId, const char *comboId);
  void drawWaveform(AudioSource &source, float width);
  double now() const;
};
