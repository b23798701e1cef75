/*
 * Builds the VHS effect's adjustable values with their defaults and ranges, creates an oscillator
 * on each, and hands both lists to the base along with the saved json.
 */
#include "shaders/effects/VHSSettings.h"

// Members are initialised in the order the header declares them, not the order written here. The
// parameters come first because an oscillator is built from its parameter's shared pointer. The
// numbers are start value, minimum and maximum: Kernel Bias starts at 0 and runs from -1 to 1. j
// is passed to the base without a move because the body needs it again.
VHSSettings::VHSSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      hsyncJitter(std::make_shared<Parameter>("Hsync Jitter", 0.5f, 0.0f, 1.0f)),
      chromaEmphasis(std::make_shared<Parameter>("Chroma Emphasis", 0.5f, 0.0f, 2.0f)),
      noiseIntensity(std::make_shared<Parameter>("Noise Intensity", 1.0f, 0.0f, 1.0f)),
      noiseFrequency(std::make_shared<Parameter>("Noise Frequency", 1.0f, 1.0f, 2.0f)),
      crossColorIntensity(std::make_shared<Parameter>("Cross Color Intensity", 1.0f, 0.0f, 2.0f)),
      blurIntensity(std::make_shared<Parameter>("Blur Intensity", 1.0f, 0.0f, 2.0f)),
      jitterIntensity(std::make_shared<Parameter>("Jitter Intensity", 1.0f, 0.0f, 3.0f)),
      jitterFrequency(std::make_shared<Parameter>("Jitter Frequency", 1.0f, 0.5f, 2.0f)),
      kernelBias(std::make_shared<Parameter>("Kernel Bias", 0.0f, -1.0f, 1.0f)),
      hsyncJitterOscillator(std::make_shared<WaveformOscillator>(hsyncJitter)),
      chromaEmphasisOscillator(std::make_shared<WaveformOscillator>(chromaEmphasis)),
      noiseIntensityOscillator(std::make_shared<WaveformOscillator>(noiseIntensity)),
      noiseFrequencyOscillator(std::make_shared<WaveformOscillator>(noiseFrequency)),
      crossColorIntensityOscillator(std::make_shared<WaveformOscillator>(crossColorIntensity)),
      blurIntensityOscillator(std::make_shared<WaveformOscillator>(blurIntensity)),
      jitterIntensityOscillator(std::make_shared<WaveformOscillator>(jitterIntensity)),
      jitterFrequencyOscillator(std::make_shared<WaveformOscillator>(jitterFrequency)),
      kernelBiasOscillator(std::make_shared<WaveformOscillator>(kernelBias)) {
  // Both lists keep the same order. A parameter or oscillator added to the class must be added
  // here too, or this call leaves it out.
  listParameters({hsyncJitter, chromaEmphasis, noiseIntensity, noiseFrequency, crossColorIntensity, blurIntensity, jitterIntensity, jitterFrequency, kernelBias}, {hsyncJitterOscillator, chromaEmphasisOscillator, noiseIntensityOscillator, noiseFrequencyOscillator, crossColorIntensityOscillator, blurIntensityOscillator, jitterIntensityOscillator, jitterFrequencyOscillator, kernelBiasOscillator}, j);
}
