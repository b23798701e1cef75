#pragma once
#include "shaders/effects/BlendSettings.h"
#include "shaders/effects/EffectShader.h"

#include <map>

// Blends inputs 1 to 8, in slot order, onto input 0, each pass one more layer onto the picture
// so far; the passes alternate between the canvas and the scratch buffer. While the node is
// selected, its panel's gallery shows the inputs blended in every mode, refreshed once a second.
class BlendShader : public EffectShader {
public:
  // Input 0 and the eight layers.
  static constexpr int MaxInputs = 9;

  explicit BlendShader(BlendSettings *settings)
      : EffectShader(settings, ShaderTypeBlend, "shaders/Blend", NoClear), settings(settings) {}

  BlendSettings *settings;
  // One buffer per mode name.
  std::map<std::string, std::shared_ptr<ofFbo>> previews;
  std::shared_ptr<ofFbo> previewScratch;
  // Shades since the buffers were last made.
  int frameCounter = 0;
  bool previewsAllocated = false;

  // One pin more than the connections, but only for the slots that are blended.
  int inputCount() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  // Drops the preview buffers; the next shade makes them again.
  void clear() override;
  // The preview buffers go too.
  void releaseFrames() override;
  void drawSettings() override;
  void renderPreviews(const std::shared_ptr<ofFbo> &frame);
  void renderPreview(const std::shared_ptr<ofFbo> &target, int mode, const std::shared_ptr<ofFbo> &frame);

protected:
  void sendUniforms(ofFbo &) override {}

private:
  void allocatePreviews(const ofFbo &frame);
  // Draws source through the program into destination, blended with input in the given mode.
  void blendPass(ofFbo &source, ofFbo &destination, ofFbo &input, int mode, bool sendAmount);
  // Layers every connected input onto base, which holds input 0, through spare; answers
  // whether the result ended in spare.
  bool blendInputs(ofFbo &base, ofFbo &spare, int mode, bool sendAmount);
};
