#pragma once
#include "ofFbo.h"
#include "ofRectangle.h"
#include "ofShader.h"

#include <memory>

class DisplayText;

// The outline pass of the text sources, in three steps: the squared distance from every pixel
// to the text's edge along rows, then along columns ("shaders/StrokeDistance"), then the
// outline drawn from those distances with the text over it ("shaders/TextStroke"). A pixel reads
// about six texels per pixel of outline width, where sampling a disk around it reads hundreds,
// and only the pixels the outline can reach around the text's bounds are drawn.
class TextOutline {
public:
  void load();
  // Measures the distances to the edge of text, whose glyphs lie within bounds, as far as the
  // outline of look reaches.
  void measure(ofFbo &text, const ofRectangle &bounds, const DisplayText &look);
  // Clears the frame being drawn and draws text through the outline program into it: with the
  // last measured outline when stroke is on, otherwise with none. See-through pixels take the
  // text colour's hue.
  void draw(ofFbo &text, const ofRectangle &bounds, const DisplayText &look, bool stroke);
  // Lets go of the distance buffers; the next measure makes them again.
  void release();

private:
  // How far from the edge the outline of look can cover a pixel, in whole pixels.
  static int radius(const DisplayText &look);
  // bounds grown by margin on every side, in whole pixels within the frame of text; empty for
  // empty bounds.
  static ofRectangle region(const ofFbo &text, const ofRectangle &bounds, int margin);
  // Clears to (no edge, secondField), as everywhere beyond the text's reach, and runs pass over
  // area.
  void runPass(const ofShader &pass, ofFbo &from, ofFbo &to, const ofRectangle &area, int reach, float secondField);

  ofShader rowsPass, columnsPass, strokePass;
  // Half floats: (row distance, alpha), then (row distances over the column, column distance).
  std::shared_ptr<ofFbo> rows = std::make_shared<ofFbo>();
  std::shared_ptr<ofFbo> distances = std::make_shared<ofFbo>();
};
