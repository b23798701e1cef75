/*
 * Holds the six parameters of the grid corridor and the waveform oscillators that move five of
 * them; the colour has none. The constructor builds the parameters with their defaults and ranges,
 * then the oscillators on top of them, and last hands both lists to listParameters together with
 * the JSON.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class GridRunSettings : public ShaderSettings {
public:
  // j is not moved into the base, because listParameters still needs it at the end of the
  // constructor.
  GridRunSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        color(std::make_shared<Parameter>("Color", 0.0f, -1.0f, 1.0f, ParameterType_Color)),
        zoom(std::make_shared<Parameter>("Zoom", 0.1f, -1.0f, 1.0f)),
        perspective(std::make_shared<Parameter>("Perspective", 0.75f, -5.0f, 5.0f)),
        gridSkew(std::make_shared<Parameter>("Grid Skew", 1.0f, 0.0f, 5.0f)),
        lineWobble(std::make_shared<Parameter>("Line Wobble", 0.0f, 0.0f, 0.1f)),
        fogPosition(std::make_shared<Parameter>("Fog Position", 0.2f, -1.0f, 1.0f)),
        zoomOscillator(std::make_shared<WaveformOscillator>(zoom)),
        perspectiveOscillator(std::make_shared<WaveformOscillator>(perspective)),
        gridSkewOscillator(std::make_shared<WaveformOscillator>(gridSkew)),
        lineWobbleOscillator(std::make_shared<WaveformOscillator>(lineWobble)),
        fogPositionOscillator(std::make_shared<WaveformOscillator>(fogPosition)) {
    // Gives the parameter an array to hold its colour, an opaque light magenta; setColorUniform
    // would send nothing without one.
    color->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 0.5f, 1, 1});
    listParameters({zoom, perspective, color, gridSkew, lineWobble, fogPosition},
                   {zoomOscillator, perspectiveOscillator, gridSkewOscillator, lineWobbleOscillator,
                    fogPositionOscillator},
                   j);
  }

  // The grid's colour; its float value is not sent.
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> zoom;
  std::shared_ptr<Parameter> perspective;
  std::shared_ptr<Parameter> gridSkew;
  std::shared_ptr<Parameter> lineWobble;
  std::shared_ptr<Parameter> fogPosition;
  // The oscillators must stay declared below the parameters: members are initialised in
  // declaration order, and each oscillator is built from a parameter that has to exist by then.
  std::shared_ptr<WaveformOscillator> zoomOscillator;
  std::shared_ptr<WaveformOscillator> perspectiveOscillator;
  std::shared_ptr<WaveformOscillator> gridSkewOscillator;
  std::shared_ptr<WaveformOscillator> lineWobbleOscillator;
  std::shared_ptr<WaveformOscillator> fogPositionOscillator;
};
