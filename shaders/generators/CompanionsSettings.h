/*
 * Holds the point the companions circle as two floats from 0 to 1, starting at the middle, each
 * with an oscillator. One listParameters call takes both lists and the saved JSON.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class CompanionsSettings : public ShaderSettings {
public:
  CompanionsSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Companions"),
        positionX(std::make_shared<Parameter>("Position X", 0.5f, 0.0f, 1.0f)),
        positionY(std::make_shared<Parameter>("Position Y", 0.5f, 0.0f, 1.0f)),
        positionXOscillator(std::make_shared<WaveformOscillator>(positionX)),
        positionYOscillator(std::make_shared<WaveformOscillator>(positionY)) {
    listParameters({positionX, positionY}, {positionXOscillator, positionYOscillator}, j);
  }

  std::shared_ptr<Parameter> positionX;
  std::shared_ptr<Parameter> positionY;
  /* Must stay below the positions: members initialise in declaration order, and this one is built
     from positionX. */
  std::shared_ptr<WaveformOscillator> positionXOscillator;
  std::shared_ptr<WaveformOscillator> positionYOscillator;
};
