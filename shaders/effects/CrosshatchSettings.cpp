/*
 * Builds the hatching node's parameters: an overall amount, a paper texture choice, line shape,
 * paper colour and noise. Each gets an oscillator except the texture choice. The constructor also
 * records whether the JSON already holds a texture, which CrosshatchShader::setup uses to decide
 * whether the default paper applies.
 */
#include "shaders/effects/CrosshatchSettings.h"

CrosshatchSettings::CrosshatchSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 10.0f)),
      texture(std::make_shared<Parameter>("texture", 0.0f, 0.0f, 1000.0f)),
      outlineExponentBase(std::make_shared<Parameter>("Outline Exponent Base", 1.3f, 0.5f, 3.0f)),
      hatchAngleQuadFactor(std::make_shared<Parameter>("Hatch Angle Quad Factor", 0.08f, 0.0f, 0.5f)),
      hatchSharpness(std::make_shared<Parameter>("Hatch Sharpness", 1.0f, 0.01f, 5.0f)),
      paperColorR(std::make_shared<Parameter>("Paper Color R", 0.95f, 0.0f, 1.0f)),
      paperColorG(std::make_shared<Parameter>("Paper Color G", 0.95f, 0.0f, 1.0f)),
      paperColorB(std::make_shared<Parameter>("Paper Color B", 0.92f, 0.0f, 1.0f)),
      noiseWiggleAmount(std::make_shared<Parameter>("Noise Wiggle Amount", 10.0f, 0.0f, 50.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)),
      outlineExponentBaseOscillator(std::make_shared<WaveformOscillator>(outlineExponentBase)),
      hatchAngleQuadFactorOscillator(std::make_shared<WaveformOscillator>(hatchAngleQuadFactor)),
      hatchSharpnessOscillator(std::make_shared<WaveformOscillator>(hatchSharpness)),
      paperColorROscillator(std::make_shared<WaveformOscillator>(paperColorR)),
      paperColorGOscillator(std::make_shared<WaveformOscillator>(paperColorG)),
      paperColorBOscillator(std::make_shared<WaveformOscillator>(paperColorB)),
      noiseWiggleAmountOscillator(std::make_shared<WaveformOscillator>(noiseWiggleAmount)) {
  // Shares the amount parameter rather than copying it, so both names reach the same value.
  audioReactiveParameter = amount;
  // The value alone cannot tell: a texture index of 0 may be a saved choice or just the default
  // given above.
  textureSaved = holdsParameter(j, "texture");
  // Nine parameters against eight oscillators, as texture is an index into a list of names and has
  // none.
  listParameters({amount, texture, outlineExponentBase, hatchAngleQuadFactor, hatchSharpness, paperColorR, paperColorG,
                  paperColorB, noiseWiggleAmount},
                 {amountOscillator, outlineExponentBaseOscillator, hatchAngleQuadFactorOscillator,
                  hatchSharpnessOscillator, paperColorROscillator, paperColorGOscillator, paperColorBOscillator,
                  noiseWiggleAmountOscillator},
                 j);
}
