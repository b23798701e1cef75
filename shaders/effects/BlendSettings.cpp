/*
 * Builds the mode selector, the layer swap and the two strengths of the blend, of which alpha
 * alone has an oscillator.
 */
#include "shaders/effects/BlendSettings.h"

#include "core/ConfigKeys.h"

BlendSettings::BlendSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Blend"),
      mode(std::make_shared<Parameter>("Mode", 4.0f, 0.0f, 13.0f, ParameterType_Selector)),
      flip(std::make_shared<Parameter>("Flip", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      amount(std::make_shared<Parameter>("Amount", 0.5f, 0.0f, 1.0f)),
      alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
      alphaOscillator(std::make_shared<WaveformOscillator>(alpha)) {
  // The selector's range of 0 to 13 gives 14 choices, so it has to change together with the length
  // of this list.
  mode->options = ConfigKeys::BlendModeNames;
  // The strength row under the mode combo starts open.
  mode->open = true;
  audioReactiveParameter = alpha;
  listParameters({mode, flip, amount, alpha}, {alphaOscillator}, j);
}
