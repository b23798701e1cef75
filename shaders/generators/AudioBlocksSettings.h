/*
 * Builds size, speed and vertical spread with an oscillator each, then restores and registers them
 * through the base.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class AudioBlocksSettings : public ShaderSettings {
public:
  AudioBlocksSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "AudioBlocks"),
        size(std::make_shared<Parameter>("Size", 1.0f, 0.0f, 4.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 10.0f)),
        ySpread(std::make_shared<Parameter>("Y Spread", 0.5f, 0.0f, 2.0f)),
        sizeOscillator(std::make_shared<WaveformOscillator>(size)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        ySpreadOscillator(std::make_shared<WaveformOscillator>(ySpread)) {
    /* load and registerParameters take no lists as arguments, so parameters and oscillators have
       to be filled before they are called. */
    parameters = {size, speed, ySpread};
    oscillators = {sizeOscillator, speedOscillator, ySpreadOscillator};
    /* The same object as size, which AudioBlocksShader sends as both "size" and "audio". */
    audioReactiveParameter = size;
    load(j);
    registerParameters();
  }

  /* Stays declared above sizeOscillator, which is constructed from it. */
  std::shared_ptr<Parameter> size;
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> ySpread;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> ySpreadOscillator;
};
