#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Mirrors the picture about its centre lines; the offsets move the mirrored part.
class MirrorSettings : public ShaderSettings {
public:
  MirrorSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> offsetX;
  std::shared_ptr<Parameter> offsetY;
  // 0 "X / Y Locked", 1 "X / Y Separate", 2 "X Only", 3 "Y Only".
  std::shared_ptr<Parameter> mirrorType;
  std::shared_ptr<WaveformOscillator> offsetXOscillator;
  std::shared_ptr<WaveformOscillator> offsetYOscillator;
};
