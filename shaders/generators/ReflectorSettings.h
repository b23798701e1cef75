/*
 * Holds three float controls named u, v and w, each with an oscillator, for ReflectorShader. The
 * constructor lists them, then loads, then registers.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class ReflectorSettings : public ShaderSettings {
public:
  ReflectorSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Reflector"),
        u(std::make_shared<Parameter>("U", 0.0f, 0.0f, 1.0f)),
        v(std::make_shared<Parameter>("V", 0.001f, 0.001f, 1.0f)),
        w(std::make_shared<Parameter>("W", 0.0f, 0.0f, 1.0f)),
        uOscillator(std::make_shared<WaveformOscillator>(u)),
        vOscillator(std::make_shared<WaveformOscillator>(v)),
        wOscillator(std::make_shared<WaveformOscillator>(w)) {
    parameters = {u, v, w};
    oscillators = {uOscillator, vOscillator, wOscillator};
    /* Comes after the assignments above because it gets only j and has to find the parameters in
       the base's lists. */
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> u;
  /* The range starts at 0.001, not at 0 as for u and w, and the default sits on that lower bound. */
  std::shared_ptr<Parameter> v;
  std::shared_ptr<Parameter> w;
  std::shared_ptr<WaveformOscillator> uOscillator;
  std::shared_ptr<WaveformOscillator> vOscillator;
  std::shared_ptr<WaveformOscillator> wOscillator;
};
