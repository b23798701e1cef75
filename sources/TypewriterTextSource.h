#pragma once
#include "params/Parameter.h"
#include "sources/TextSource.h"

#include <cstdint>

// Shows the text as if typed: one character every 1 / "Speed" seconds, the whole text for
// "Hold" seconds more, then the typing starts again from nothing.
class TypewriterTextSource : public TextSource {
public:
  TypewriterTextSource(std::string id, std::string sourceName, std::shared_ptr<DisplayText> displayText);

  void drawSettings() override;
  // TextSource's setup, then the typing restarts.
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  void load(nlohmann::json j) override;

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> hold;
  // Bytes of the text revealed so far; always whole UTF-8 characters.
  uint64_t revealCount = 0;
  double lastRevealTime = 0;
  bool holding = false;
  double holdStart = 0;
  std::string revealedText;

private:
  void restart(double now);
};
