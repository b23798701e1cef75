#pragma once
#include "params/Parameter.h"
#include "sources/TextSource.h"

// Moves the text across the frame like a ticker, "Speed" pixels a second, horizontally or
// vertically, from either edge; at the end of its course it waits "Delay" seconds and starts again.
class ScrollingTextSource : public TextSource {
public:
  ScrollingTextSource(std::string id, std::string sourceName, std::shared_ptr<DisplayText> displayText);

  void drawSettings() override;
  // TextSource's setup, then a new course.
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  void load(nlohmann::json j) override;

  // The left end of the first baseline for the current offset, in a frame of this size.
  std::pair<float, float> textOrigin(float frameWidth, float frameHeight) const;

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> vertical;
  std::shared_ptr<Parameter> delay;
  std::shared_ptr<Parameter> reverse;
  float scrollOffset = 0;
  bool waiting = false;
  double waitStart = 0;
  double lastTime = 0;
};
