/*
 * Gives the analysis its start state: parameters with their ranges and start values, oscillators
 * bound to the level and beat parameters, and a beat clock that counts from the moment of
 * construction.
 */
#include "audio/AudioAnalysis.h"

#include <chrono>

// Members are initialised in the order the class declares them, not in the order of this list. The
// parameters must therefore stay declared above the oscillators, loudnessPulse and
// audioParameters, which take them as arguments.
AudioAnalysis::AudioAnalysis()
    : loudness(std::make_shared<Parameter>("Loudness", 0.0f, 0.0f, 1.0f)),
      highs(std::make_shared<Parameter>("Highs", 0.0f, 0.0f, 1.0f)),
      lows(std::make_shared<Parameter>("Lows", 0.0f, 0.0f, 1.0f)),
      mids(std::make_shared<Parameter>("Mids", 0.0f, 0.0f, 1.0f)),
      beatPulse(std::make_shared<Parameter>("BPM", 0.0f, 0.0f, 1.0f)),
      bpm(std::make_shared<Parameter>("bpm", 120.0f, 0.0f, 300.0f)),
      bpmModeParameter(std::make_shared<Parameter>("", 0.0f, 0.0f, 2.0f)),
      bpmLocked(std::make_shared<Parameter>("BPM Locked", 0.0f, ParameterType_Bool)),
      bpmNudge(std::make_shared<Parameter>("BPM Nudge", 0.0f, -1.0f, 1.0f)),
      frequencyRelease(std::make_shared<Parameter>("Release", 0.7f, 0.01f, 1.0f)),
      frequencyScale(std::make_shared<Parameter>("Scale", 1.0f, 0.01f, 2.0f)),
      loudnessOscillator(std::make_shared<ValueOscillator>(loudness)),
      beatPulseOscillator(std::make_shared<PulseOscillator>(beatPulse)),
      highsOscillator(std::make_shared<ValueOscillator>(highs)),
      midsOscillator(std::make_shared<ValueOscillator>(mids)),
      lowsOscillator(std::make_shared<ValueOscillator>(lows)),
      smoothedMelSpectrum(melBands, 0.0f), loudnessPulse(loudness),
      beatAnchorMs(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count()),
      audioParameters({beatPulse, loudness, highs, mids, lows}) {
  // The mode is held twice, as an atomic for the audio thread and as a parameter; copying it here
  // makes both start at BpmModeAuto.
  bpmModeParameter->intValue = bpmMode;
}
