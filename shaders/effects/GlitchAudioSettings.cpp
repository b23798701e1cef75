/*
 * Creates the audio glitch's parameters with their defaults and ranges, attaches an oscillator to
 * each, and registers both sets with the base class against the node's JSON.
 */
#include "shaders/effects/GlitchAudioSettings.h"

// The name is fixed here, not passed in. Parameter arguments read as name, default, minimum,
// maximum: Noise Scale starts at 2.2 within 0 to 10, and Displacement Scale at 0.01 within 0 to
// 0.1. The red, green and blue noise offsets start at 0, 10 and 20, so the channels have different
// values from the outset.
GlitchAudioSettings::GlitchAudioSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "GlitchAudio"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      noiseScale(std::make_shared<Parameter>("Noise Scale", 2.2f, 0.0f, 10.0f)),
      noiseXOffset(std::make_shared<Parameter>("Noise X Offset", 0.0f, -10.0f, 10.0f)),
      noiseYOffset(std::make_shared<Parameter>("Noise Y Offset", 0.0f, -10.0f, 10.0f)),
      audioThreshold(std::make_shared<Parameter>("Audio Threshold", 0.4f, 0.0f, 1.0f)),
      displacementExponent(std::make_shared<Parameter>("Displacement Exponent", 8.0f, 1.0f, 16.0f)),
      displacementScale(std::make_shared<Parameter>("Displacement Scale", 0.01f, 0.0f, 0.1f)),
      noiseOffsetR(std::make_shared<Parameter>("Noise Offset R", 0.0f, 0.0f, 50.0f)),
      noiseOffsetG(std::make_shared<Parameter>("Noise Offset G", 10.0f, 0.0f, 50.0f)),
      noiseOffsetB(std::make_shared<Parameter>("Noise Offset B", 20.0f, 0.0f, 50.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
      noiseScaleOscillator(std::make_shared<WaveformOscillator>(noiseScale)),
      noiseXOffsetOscillator(std::make_shared<WaveformOscillator>(noiseXOffset)),
      noiseYOffsetOscillator(std::make_shared<WaveformOscillator>(noiseYOffset)),
      audioThresholdOscillator(std::make_shared<WaveformOscillator>(audioThreshold)),
      displacementExponentOscillator(std::make_shared<WaveformOscillator>(displacementExponent)),
      displacementScaleOscillator(std::make_shared<WaveformOscillator>(displacementScale)),
      noiseOffsetROscillator(std::make_shared<WaveformOscillator>(noiseOffsetR)),
      noiseOffsetGOscillator(std::make_shared<WaveformOscillator>(noiseOffsetG)),
      noiseOffsetBOscillator(std::make_shared<WaveformOscillator>(noiseOffsetB)) {
  // j is still intact because the base class was given it without std::move. Unlike in
  // GlitchDigitalSettings, shaderValue is listed. A parameter added to the class must be added
  // here too, with its oscillator, or it stays unregistered.
  listParameters({shaderValue, noiseScale, noiseXOffset, noiseYOffset, audioThreshold, displacementExponent, displacementScale, noiseOffsetR, noiseOffsetG, noiseOffsetB}, {shaderValueOscillator, noiseScaleOscillator, noiseXOffsetOscillator, noiseYOffsetOscillator, audioThresholdOscillator, displacementExponentOscillator, displacementScaleOscillator, noiseOffsetROscillator, noiseOffsetGOscillator, noiseOffsetBOscillator}, j);
}
