#include "shaders/generators/SpaceRingsShader.h"

#include <cmath>

namespace {
// How fast ring i's particles go round: odd rings the other way, a little slower.
float ringSpeed(int i) { return (0.6f - 0.04f * float(i)) * (i % 2 == 0 ? 1.0f : -0.8f); }
} // namespace

// The rings' first turns and the turns between them: the same for every pixel, so their sines
// and cosines are taken here once a frame.
void SpaceRingsShader::setUniforms(ofFbo &) {
  const double Tau = 6.28318;
  double time = shadeTime();
  shader.setUniform1f("particleSize", settings->particleSize->value);
  shader.setUniform1f("ringCount", settings->ringCount->value);
  shader.setUniform1f("colorVariation", settings->colorVariation->value);
  double spin = time * 0.05;
  shader.setUniform2f("spinStart", float(std::cos(spin)), float(std::sin(spin)));
  double first = time * ringSpeed(0), second = time * ringSpeed(1);
  double even = time * (ringSpeed(2) - ringSpeed(0)), odd = time * (ringSpeed(3) - ringSpeed(1));
  shader.setUniform4f("angleStart", float(std::cos(first)), float(std::sin(first)), float(std::cos(second)),
                      float(std::sin(second)));
  shader.setUniform4f("angleStep", float(std::cos(even)), float(std::sin(even)), float(std::cos(odd)),
                      float(std::sin(odd)));
  double phase = Tau * (0.6 + time * 0.02), step = Tau * settings->colorVariation->value / 10.0;
  shader.setUniform4f("colorStart", float(std::cos(phase)), float(std::sin(phase)), float(std::cos(step)),
                      float(std::sin(step)));
}
