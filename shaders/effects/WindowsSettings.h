#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A retro desktop dialog window framing the input: title bar, close box, content area, buttons.
class WindowsSettings : public ShaderSettings {
public:
  WindowsSettings(std::string shaderId, nlohmann::json j);

  // The four texts are the Parameters' string values.
  std::shared_ptr<Parameter> windowTitle;
  std::shared_ptr<Parameter> buttonText;
  std::shared_ptr<Parameter> buttonText2;
  std::shared_ptr<Parameter> buttonText3;
  // The share of the content area, in each direction, that the input covers.
  std::shared_ptr<Parameter> contentScale;
  // Off: the window fills the canvas; on: it is scaled and centred on the position.
  std::shared_ptr<Parameter> floating;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> xPosition;
  std::shared_ptr<Parameter> yPosition;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> xPositionOscillator;
  std::shared_ptr<WaveformOscillator> yPositionOscillator;
};
