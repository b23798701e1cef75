/*
 * Creates the bar controls with their ranges and defaults, then fills the base's lists, loads the
 * JSON and registers the result.
 */
#include "shaders/generators/SimpleBarsSettings.h"

SimpleBarsSettings::SimpleBarsSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "SimpleBars"),
      orientation(std::make_shared<Parameter>("Orientation", 0.0f, 0.0f, 1.0f)),
      barCount(std::make_shared<Parameter>("Bar Count", 10.0f, 1.0f, 100.0f)),
      barWidth(std::make_shared<Parameter>("Bar Width", 25.0f, 1.0f, 500.0f)),
      barSpacing(std::make_shared<Parameter>("Bar Spacing", 20.0f, 0.0f, 200.0f)),
      fillColor(std::make_shared<Parameter>("FillColor", ParameterType_Color)),
      barCountOscillator(std::make_shared<WaveformOscillator>(barCount)),
      barWidthOscillator(std::make_shared<WaveformOscillator>(barWidth)),
      barSpacingOscillator(std::make_shared<WaveformOscillator>(barSpacing)) {
  // Set before load(j), so this opaque green is only the starting colour and a loaded one can
  // replace it.
  fillColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.1f, 0.5f, 0.2f, 1.0f});
  parameters = {orientation, barCount, barWidth, barSpacing, fillColor};
  // Three entries against five parameters: orientation and fillColor have no oscillator, so the
  // two lists can't be matched by index.
  oscillators = {barCountOscillator, barWidthOscillator, barSpacingOscillator};
  load(j);
  registerParameters();
}
