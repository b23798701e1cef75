#pragma once
#include "params/Settings.h"

#include <memory>
#include <string>

class WaveformOscillator;

// The look of a text source: its text, font, colours, stroke and position. Shared by the
// source and its editor view; registers "X", "Y", "Stroke", "Font", "Edge Smoothing" and
// "Text Antialiasing" and the two position oscillators.
class DisplayText : public Settings {
public:
  DisplayText();

  std::string text = "Sample text";
  std::string positionPadId;
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> strokeColor;
  std::shared_ptr<Parameter> strokeWeight;
  std::shared_ptr<Parameter> strokeEnabled;
  std::shared_ptr<Parameter> edgeSoftness;
  std::shared_ptr<Parameter> textSmoothing;
  int fontSize = 72;
  std::string fontName;
  std::string fontPath;
  std::shared_ptr<Parameter> displayX;
  std::shared_ptr<Parameter> displayY;
  std::shared_ptr<WaveformOscillator> xOscillator;
  std::shared_ptr<WaveformOscillator> yOscillator;
  std::shared_ptr<Parameter> fontSelector;
};
