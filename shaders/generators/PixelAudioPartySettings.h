/*
 * Holds one amount between 0 and 1, starting halfway, with an oscillator to move it.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class PixelAudioPartySettings : public ShaderSettings {
public:
  PixelAudioPartySettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "PixelAudioParty"),
        amount(std::make_shared<Parameter>("amount", 0.5f, 0.0f, 1.0f)),
        amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
    parameters = {amount};
    oscillators = {amountOscillator};
    /* Comes after the lists are filled, because load is given only the JSON. */
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};
