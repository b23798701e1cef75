/*
 * Holds the values VHSShader reads in its two passes, next to the oscillators built on them. The
 * parameters must stay declared above the oscillators, whose construction needs them already made.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A worn video cassette: smeared chroma, noise and cross colour, then a jittering, blurred sync.
class VHSSettings : public ShaderSettings {
public:
  VHSSettings(std::string shaderId, nlohmann::json j, std::string name);

  // Read by the second pass, as are the blur, jitter and kernel bias values below.
  std::shared_ptr<Parameter> hsyncJitter;
  // This and the next three values, down to crossColorIntensity, are uniforms of the first pass.
  std::shared_ptr<Parameter> chromaEmphasis;
  std::shared_ptr<Parameter> noiseIntensity;
  std::shared_ptr<Parameter> noiseFrequency;
  std::shared_ptr<Parameter> crossColorIntensity;
  std::shared_ptr<Parameter> blurIntensity;
  std::shared_ptr<Parameter> jitterIntensity;
  std::shared_ptr<Parameter> jitterFrequency;
  std::shared_ptr<Parameter> kernelBias;
  std::shared_ptr<WaveformOscillator> hsyncJitterOscillator;
  std::shared_ptr<WaveformOscillator> chromaEmphasisOscillator;
  std::shared_ptr<WaveformOscillator> noiseIntensityOscillator;
  std::shared_ptr<WaveformOscillator> noiseFrequencyOscillator;
  std::shared_ptr<WaveformOscillator> crossColorIntensityOscillator;
  std::shared_ptr<WaveformOscillator> blurIntensityOscillator;
  std::shared_ptr<WaveformOscillator> jitterIntensityOscillator;
  std::shared_ptr<WaveformOscillator> jitterFrequencyOscillator;
  std::shared_ptr<WaveformOscillator> kernelBiasOscillator;
};
