#pragma once
#include "graph/FeedbackSettings.h"
#include "graph/Shader.h"

#include <string>
#include <vector>

class FeedbackSource;

// Blends the input with a frame read back, with a delay, from a feedback ring: the node's own
// past output, the ring of the source at the head of its chain, the ring of the last node of
// its chain, or a still copy of its input. A chain on the auxiliary output can rework the
// delayed frame before the blend.
class FeedbackShader : public Shader {
public:
  explicit FeedbackShader(FeedbackSettings *settings);

  enum SourceChoice { OriginSource = 0, Feedback = 1, FinalNode = 2, Original = 3 };

  FeedbackSettings *settings;
  // The ring read this frame; the registry's blank default ring when there is nothing to read.
  std::shared_ptr<FeedbackSource> feedbackSource;
  const std::vector<std::string> &blendModeNames;
  // Indexed by "Source".
  const std::vector<std::string> sourceNames = {"Origin Source", "Feedback", "Final Node", "Original"};

  int inputCount() override { return 1; }
  void drawSettings() override;
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeFeedback; }
  void drawPreview(float divisor) override;
  bool allowsAuxOutput() override;

  // Chooses the ring and registers this node as its consumer.
  void updateFeedbackSource();
  // The delayed ring frame, or the auxiliary chain's rework of it.
  ofTexture feedbackTexture();
  // The ring offset of "Delay Amount": its maximum reads the oldest frame. Values outside the
  // range are clamped into it.
  int delayOffset();
};
