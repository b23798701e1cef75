#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/PieSplitSettings.h"

#include <set>

// Gives every connected input of up to ten a segment of the picture.
class PieSplitShader : public EffectShader {
public:
  static constexpr int Slots = 10;

  explicit PieSplitShader(PieSplitSettings *settings)
      : EffectShader(settings, ShaderTypePieSplit, "shaders/PieSplit", NoClear), settings(settings) {}

  PieSplitSettings *settings;
  // The connected slots of the last shade.
  std::set<int> activeInputs;

  int inputCount() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override {}

protected:
  void sendUniforms(ofFbo &frame) override;

private:
  void bindInput(int slot);
};
