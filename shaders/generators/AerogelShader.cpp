#include "shaders/generators/AerogelShader.h"

#include "ofGraphics.h"

#include <algorithm>
#include <cmath>

void AerogelShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // The first foam's cells under the frame: p + (time * 0.05, 0) for p from -2.5 to 2.5 up, and
  // as much more across as the frame is wider. Across, a little more keeps the program's rounding
  // of the shift inside, which grows with the time; up, p's pixels stay well inside.
  time = shadeTime();
  double halfX = 2.5 * frame->getWidth() / std::max(frame->getHeight(), 1.0f), shift = time * 0.05;
  double margin = 0.001 + std::abs(shift) * 1e-6;
  firstX = int(std::floor(shift - halfX - margin));
  columns = int(std::floor(shift + halfX + margin)) + 1 - firstX;
  firstY = -3;
  rows = 6;
  GeneratorShader::shade(frame, canvas);
}

void AerogelShader::setUniforms(ofFbo &) {
  shader.setUniform1f("time", time);
  shader.setUniform2f("firstCell", float(firstX), float(firstY));
  shader.setUniform1i("columns", columns);
}

void AerogelShader::drawInput(ofFbo &) {
  ofBlendMode blending = ofGetBlendMode();
  ofEnableBlendMode(OF_BLENDMODE_DISABLED);
  ofDrawVertexIds(GL_TRIANGLES, 6 * 9 * columns * rows);
  ofEnableBlendMode(blending);
}
