/*
 * Builds the grid's values: 4 repeats within 1 to 10, a spacing of 5 within 0 to 50, and the
 * mirror switch. Only the repeat count gets an oscillator.
 */
#include "shaders/effects/TileSettings.h"

TileSettings::TileSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      repeat(std::make_shared<Parameter>("repeat", 4.0f, 1.0f, 10.0f)),
      spacing(std::make_shared<Parameter>("spacing", 5.0f, 0.0f, 50.0f)),
      mirror(std::make_shared<Parameter>("mirror", ParameterType_Bool)),
      repeatOscillator(std::make_shared<WaveformOscillator>(repeat)) {
  listParameters({repeat, mirror, spacing}, {repeatOscillator}, j);
}
