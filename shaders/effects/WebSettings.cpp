/*
 * Sets up the single Amount value, starting at 1 within 0 to 3, and its oscillator.
 */
#include "shaders/effects/WebSettings.h"

WebSettings::WebSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Web"),
      amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 3.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  // Shares the Parameter itself, so a change made through either pointer reaches the "amount"
  // uniform.
  audioReactiveParameter = amount;
  listParameters({amount}, {amountOscillator}, j);
}
