/*
 * Renders bubbles in two passes. The first writes data for the cells in view of each layer into a
 * small texture, one square tile per layer; the second is the base class's full-frame pass, which
 * reads that texture. Depths and rises are worked out once on the CPU and shared by both, so shade
 * must fill them before findCells runs, and findCells must finish before the base class sends the
 * uniforms.
 */
#include "shaders/generators/BubblesShader.h"

#include "ofGraphics.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cmath>

void BubblesShader::setup() {
  GeneratorShader::setup();
  // The same program source as the main pass, built a second time with CELLS defined.
  cellsProgram.loadWithDefines("shaders/" + program, {"CELLS"});
}

void BubblesShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float time = shadeTime();
  for (int i = 0; i < MaxLayers; i++) {
    // The program's sums, in its order: the same floats, so the same cells.
    depths[i] = settings->nearPlane->value + float(i) * 0.8f;
    // Deeper layers rise more slowly: at time 10 and speed 0.25, depth 4 gives 5 / 2 = 2.5.
    rises[i] = time * settings->bubbleSpeed->value * 2.0f / std::sqrt(depths[i]);
  }
  // The floor of 1 under the height avoids dividing by zero.
  findCells(frame->getWidth() / std::max(frame->getHeight(), 1.0f));
  GeneratorShader::shade(frame, canvas);
}

void BubblesShader::releaseFrames() {
  GeneratorShader::releaseFrames();
  cells = std::make_shared<ofFbo>();
  // The new buffer has no storage yet. As a side is at least 1, a zero here makes the next
  // findCells allocate it.
  tileSide = 0;
}

void BubblesShader::findCells(float aspect) {
  // A layer's cells in view, one more each way for rounding: the pixels' places run over
  // [-aspect / 2, aspect / 2] x [-1/2, 1/2] times the layer's scale, less its rise.
  int count = int(std::ceil(std::clamp(settings->maxIterations->value, 1.0f, float(MaxLayers))));
  std::vector<int> lows;
  int span = 0;
  for (int i = 0; i < count; i++) {
    // For aspect 2 and depth 4 the scale is 6 and across is 6, so layer 0 starts at x = -7 and
    // spans 15 cells. A portrait frame counts as square, so its height sets the span.
    float scale = depths[i] * 1.5f, across = 0.5f * std::max(aspect, 1.0f) * scale;
    int x = int(std::floor(float(i) * 0.37f - across)) - 1, y = int(std::floor(-0.5f * scale - rises[i])) - 1;
    span = std::max(span, int(std::floor(float(i) * 0.37f + across)) + 2 - x);
    lows.insert(lows.end(), {x, y});
  }
  // Powers of two keep the size steady while settings sweep: spans 9 to 16 share side 16.
  int side = 1;
  while (side < span) side *= 2;
  if (side != tileSide) {
    tileSide = side;
    // Four tiles across and six down hold all 24 layers, whatever the count: side 16 gives 64 x
    // 96.
    cells->allocate(4 * side, (MaxLayers / 4) * side, GL_RGBA8);
  }
  // The texture holds data, so its values must be written as they are, not mixed by alpha. The
  // caller's blending state is put back afterwards.
  bool blending = glIsEnabled(GL_BLEND);
  glDisable(GL_BLEND);
  cells->begin();
  cellsProgram.begin();
  cellsProgram.setUniform1i("tileSide", side);
  cellsProgram.setUniform1f("bubbleSize", settings->bubbleSize->value);
  // The count is in pairs: lows holds an x and a y for each layer.
  cellsProgram.setUniform2iv("cellLow", lows.data(), count);
  // Covers only the rows of tiles in use: 13 layers need (13 + 3) / 4 = 4 rows.
  ofDrawRectangle(0, 0, 4 * side, ((count + 3) / 4) * side);
  cellsProgram.end();
  cells->end();
  if (blending) glEnable(GL_BLEND);
}

void BubblesShader::setUniforms(ofFbo &) {
  shader.setUniform1f("maxIterations", settings->maxIterations->value);
  shader.setUniform1f("fadeIntensity", settings->fadeIntensity->value);
  shader.setUniform1f("bubbleOpacity", settings->bubbleOpacity->value);
  shader.setUniform1f("bubbleSize", settings->bubbleSize->value);
  shader.setUniform1f("nearPlane", settings->nearPlane->value);
  // The rises computed in shade, the same ones that placed the cells.
  setArrayUniform("layerRise", rises, MaxLayers);
  shader.setUniform1f("colorIntensity", settings->colorIntensity->value);
  shader.setUniform1f("lightIntensity", settings->lightIntensity->value);
  shader.setUniformTexture("bubbleCells", cells->getTexture(), 5);
  // Lets the program find a layer's tile, so it must match the side findCells just used.
  shader.setUniform1i("tileSide", tileSide);
}

void BubblesShader::drawSettings() {
  CommonViews::Title("Bubbles", true);
  CommonViews::SmallTitle("Core Parameters", true);
  CommonViews::FloatParameter(settings->maxIterations, settings->maxIterationsOscillator);
  CommonViews::FloatParameter(settings->nearPlane, settings->nearPlaneOscillator);
  CommonViews::FloatParameter(settings->fadeIntensity, settings->fadeIntensityOscillator);
  CommonViews::FloatParameter(settings->bubbleOpacity, settings->bubbleOpacityOscillator);
  CommonViews::SmallTitle("Effect Parameters", true);
  CommonViews::FloatParameter(settings->bubbleSize, settings->bubbleSizeOscillator);
  CommonViews::FloatParameter(settings->bubbleSpeed, settings->bubbleSpeedOscillator);
  CommonViews::FloatParameter(settings->colorIntensity, settings->colorIntensityOscillator);
  CommonViews::FloatParameter(settings->lightIntensity, settings->lightIntensityOscillator);
}
