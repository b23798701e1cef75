/*
 * Holds the sparks' six values, each shared with an oscillator built on the same pointer. The
 * constructor builds the values, lists them, loads the JSON and registers; the shader then reads
 * them whenever it sets uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class FloatingSparksSettings : public ShaderSettings {
public:
  // Members are initialised in declaration order, not in the order written here. The parameters
  // must stay declared above the oscillators, or an oscillator would be handed a pointer that is
  // not built yet.
  FloatingSparksSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Floating Sparks"),
        shaderValue(std::make_shared<Parameter>("Shader Value", 0.5f, 0.0f, 1.0f)),
        glow(std::make_shared<Parameter>("Glow", 0.2f, 0.0f, 1.0f)),
        radius(std::make_shared<Parameter>("Radius", 0.5f, 0.0f, 2.0f)),
        red(std::make_shared<Parameter>("Red", 1.0f, 0.0f, 2.0f)),
        green(std::make_shared<Parameter>("Green", 1.0f, 0.0f, 2.0f)),
        blue(std::make_shared<Parameter>("Blue", 1.0f, 0.0f, 2.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
        glowOscillator(std::make_shared<WaveformOscillator>(glow)),
        radiusOscillator(std::make_shared<WaveformOscillator>(radius)),
        redOscillator(std::make_shared<WaveformOscillator>(red)),
        greenOscillator(std::make_shared<WaveformOscillator>(green)),
        blueOscillator(std::make_shared<WaveformOscillator>(blue)) {
    // load and registerParameters are given no list, so both lists are filled before they run.
    parameters = {shaderValue, glow, radius, red, green, blue};
    oscillators = {shaderValueOscillator, glowOscillator, radiusOscillator,
                   redOscillator,         greenOscillator, blueOscillator};
    load(j);
    registerParameters();
  }

  // Saved and sent, but without a panel row.
  std::shared_ptr<Parameter> shaderValue;
  // Reaches the program as "distancePower".
  std::shared_ptr<Parameter> glow;
  // Reaches the program as "radiusMultiplier".
  std::shared_ptr<Parameter> radius;
  // Shares the 0 to 2 range of green and blue, with 1 as default.
  std::shared_ptr<Parameter> red;
  std::shared_ptr<Parameter> green;
  std::shared_ptr<Parameter> blue;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> glowOscillator;
  std::shared_ptr<WaveformOscillator> radiusOscillator;
  std::shared_ptr<WaveformOscillator> redOscillator;
  std::shared_ptr<WaveformOscillator> greenOscillator;
  std::shared_ptr<WaveformOscillator> blueOscillator;
};
