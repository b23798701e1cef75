/*
 * Draws evenly spaced bars straight into the canvas, without a program, and offers a panel with a
 * button that picks random ones. The panel and randomizeBars() write the settings, and shade()
 * reads them afresh each time.
 */
#include "shaders/generators/SimpleBarsShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "widgets/CommonViews.h"

void SimpleBarsShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  canvas->begin();
  ofClear(0, 0, 0, 0);
  float width = frame->getWidth(), height = frame->getHeight();
  // Truncates, so an oscillator passing through 10.9 still gives 10 bars.
  int count = static_cast<int>(settings->barCount->value);
  float barWidth = settings->barWidth->value;
  // With the defaults the step is 25 + 20 = 45, and 10 bars run from k = -5 to 4, starting between
  // 225 pixels before the centre line and 180 after it.
  float step = barWidth + settings->barSpacing->value;
  setDrawColor(*settings->fillColor);
  // Bar 0 starts on the centre line; the others follow at whole steps on either side.
  for (int k = -(count / 2), drawn = 0; drawn < count; k++, drawn++) {
    if (settings->orientation->intValue != 0)
      ofDrawRectangle(width / 2 + step * k, 0, barWidth, height);
    else
      ofDrawRectangle(0, height / 2 + step * k, width, barWidth);
  }
  canvas->end();
}

// Draws from narrower ranges than the panel allows: width stops at 50 of 500 and spacing at 20 of
// 200.
void SimpleBarsShader::randomizeBars() {
  settings->orientation->setValue(ofRandom(0, 2));
  settings->barCount->setValue(ofRandom(1, 100));
  settings->barWidth->setValue(ofRandom(1, 50));
  settings->barSpacing->setValue(ofRandom(0, 20));
  randomizeColor(*settings->fillColor);
}

void SimpleBarsShader::drawSettings() {
  drawRandomizeButtons("Randomize Bars", [this] { randomizeBars(); });
  // The order of the labels must match the test in shade(), where 0 is horizontal.
  CommonViews::SizedSelector(settings->orientation, {"Horizontal", "Vertical"}, 200);
  CommonViews::FloatParameter(settings->barCount, settings->barCountOscillator);
  CommonViews::FloatParameter(settings->barWidth, settings->barWidthOscillator);
  CommonViews::FloatParameter(settings->barSpacing, settings->barSpacingOscillator);
  CommonViews::ColorParameter(settings->fillColor);
}
