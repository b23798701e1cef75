#pragma once
#include "ofTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ofFbo;
class VideoSourceSettings;

// A ring of a node's last 30 frames at the output resolution. It has frames, and is
// written, only while a feedback effect reads it.
class FeedbackSource {
public:
  static constexpr int RingSize = 30;

  FeedbackSource(std::string id, std::shared_ptr<VideoSourceSettings> settings);

  // Travel with the ring; the settings of the source at the head of the node's chain.
  std::shared_ptr<VideoSourceSettings> settings;
  // The id of the node the ring belongs to.
  std::string id;
  // Empty, or exactly RingSize frame buffers.
  std::vector<std::shared_ptr<ofFbo>> frames;
  // 1: the node's render pushes into the ring; a feedback effect that fills it itself sets 0.
  uint32_t pushMode = 1;
  // Every slot holds the same picture (prefill); cleared by resize.
  bool prefilled = false;
  // The slot the next push writes, which is also the oldest frame.
  int writeIndex = 0;

  bool isConsumed();
  // RingSize frames at the output resolution, transparent black; keeps writeIndex.
  void resize();
  void resizeIfNeeded();
  void prefill(std::shared_ptr<ofFbo> frame);
  void pushFrame(std::shared_ptr<ofFbo> frame);
  // Offset 0 is the oldest frame, RingSize - 1 the newest. A ring without frames
  // reads from the registry's default ring.
  ofTexture texture(int offset);
  std::shared_ptr<ofFbo> frame(int offset);

private:
  std::shared_ptr<ofFbo> slot(int offset);
};
