#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// The feedback effect: how the input and the delayed frame are placed, keyed and blended, and
// which ring the delayed frame comes from.
class FeedbackSettings : public ShaderSettings {
public:
  FeedbackSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> lumaKeyEnabled;
  std::shared_ptr<Parameter> mainTakesPriority;
  // Index into the blend-mode names.
  std::shared_ptr<Parameter> blendMode;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<Parameter> translateX;
  std::shared_ptr<WaveformOscillator> translateXOscillator;
  std::shared_ptr<Parameter> translateY;
  std::shared_ptr<WaveformOscillator> translateYOscillator;
  // Only its open flag is used: whether the position pad shows. Neither registered nor saved.
  std::shared_ptr<Parameter> positionDropdown;
  std::shared_ptr<Parameter> mainAlpha;
  std::shared_ptr<WaveformOscillator> mainAlphaOscillator;
  std::shared_ptr<Parameter> feedbackAlpha;
  std::shared_ptr<WaveformOscillator> feedbackAlphaOscillator;
  std::shared_ptr<Parameter> feedbackMix;
  std::shared_ptr<WaveformOscillator> feedbackMixOscillator;
  // Frames back into the ring: the maximum reads the oldest frame.
  std::shared_ptr<Parameter> delayAmount;
  std::shared_ptr<WaveformOscillator> delayAmountOscillator;
  std::shared_ptr<Parameter> keyValue;
  std::shared_ptr<WaveformOscillator> keyValueOscillator;
  std::shared_ptr<Parameter> keyThreshold;
  std::shared_ptr<WaveformOscillator> keyThresholdOscillator;
  // Radians.
  std::shared_ptr<Parameter> rotation;
  std::shared_ptr<WaveformOscillator> rotationOscillator;
  // Index into the ring choices.
  std::shared_ptr<Parameter> source;
  std::shared_ptr<Parameter> allowAuxillary;
};
