/*
 * Declares the values behind the audio glitch, each parameter matched by an oscillator that is
 * built from it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Noise-shaped displacement, split by colour channel, where the sound is loud.
class GlitchAudioSettings : public ShaderSettings {
public:
  GlitchAudioSettings(std::string shaderId, nlohmann::json j);

  // Registered and sent to the program like the rest, but GlitchAudioShader gives it no panel row.
  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> noiseScale;
  std::shared_ptr<Parameter> noiseXOffset;
  std::shared_ptr<Parameter> noiseYOffset;
  std::shared_ptr<Parameter> audioThreshold;
  std::shared_ptr<Parameter> displacementExponent;
  std::shared_ptr<Parameter> displacementScale;
  std::shared_ptr<Parameter> noiseOffsetR;
  std::shared_ptr<Parameter> noiseOffsetG;
  std::shared_ptr<Parameter> noiseOffsetB;
  // The oscillators stay below the parameters: members are initialised in declaration order, and
  // each oscillator's constructor takes a parameter pointer that must already be set.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> noiseScaleOscillator;
  std::shared_ptr<WaveformOscillator> noiseXOffsetOscillator;
  std::shared_ptr<WaveformOscillator> noiseYOffsetOscillator;
  std::shared_ptr<WaveformOscillator> audioThresholdOscillator;
  std::shared_ptr<WaveformOscillator> displacementExponentOscillator;
  std::shared_ptr<WaveformOscillator> displacementScaleOscillator;
  std::shared_ptr<WaveformOscillator> noiseOffsetROscillator;
  std::shared_ptr<WaveformOscillator> noiseOffsetGOscillator;
  std::shared_ptr<WaveformOscillator> noiseOffsetBOscillator;
};
