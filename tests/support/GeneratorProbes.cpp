/*
 * Builds generators, renders them into frame buffers and reads back pixels or uniform values for
 * tests to compare. The usual path is makeGenerator(), then renderGenerator() on an input and a
 * canvas, then a check such as flat(), samePixels() or difference() on the pixels returned. The
 * functions work on the current OpenGL context, apart from the pure pixel checks.
 */
#include "support/GeneratorProbes.h"

#include "graph/ShaderChainerService.h"
#include "ofGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

std::shared_ptr<Shader> makeGenerator(ShaderType type, const std::string &id, nlohmann::json json) {
  return ShaderChainerService::getService()->shaderForType(type, id, json);
}

std::shared_ptr<ofFbo> frameOf(int width, int height) {
  auto fbo = std::make_shared<ofFbo>();
  fbo->allocate(width, height, GL_RGBA);
  return fbo;
}

std::shared_ptr<ofFbo> gradientFrame(int width, int height) {
  ofPixels pixels;
  pixels.allocate(width, height, 4);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      unsigned char *pixel = pixels.getData() + 4 * (size_t(y) * width + x);
      // Red and alpha grow with x, green with y. At width 256 the last column has red 254 and
      // alpha 100 + 154 = 254, while the first has 0 and 100.
      pixel[0] = (unsigned char)(255 * x / width);
      pixel[1] = (unsigned char)(255 * y / height);
      pixel[2] = 200;
      pixel[3] = (unsigned char)(100 + 155 * x / width);
    }
  auto frame = frameOf(width, height);
  frame->loadData(pixels);
  return frame;
}

ofPixels renderGenerator(Shader &shader, std::shared_ptr<ofFbo> input, std::shared_ptr<ofFbo> canvas) {
  // On a loaded machine Mesa's software renderer can drop this clear, and the render after it,
  // while a draw that read the canvas into a frame buffer since freed is still in flight (Isofractal
  // keeps such a copy): the canvas then still holds the last generator's picture. Waiting for the
  // renderer first keeps each render apart.
  glFinish();
  fillFrame(*canvas, {0, 0, 0, 255});
  shader.shade(input, canvas);
  ofPixels pixels;
  canvas->readToPixels(pixels);
  return pixels;
}

bool flat(const ofPixels &pixels) {
  // The standard deviation of each channel over the frame: a few stray pixels on one colour are flat.
  const size_t count = pixels.size() / 4;
  for (size_t channel = 0; channel < 4; channel++) {
    double sum = 0, squares = 0;
    for (size_t i = channel; i < pixels.size(); i += 4) {
      double v = pixels.getData()[i];
      sum += v;
      squares += v * v;
    }
    double mean = sum / count;
    // Compares the variance with the squared spread, which spares a square root. Half the pixels
    // at 10 and half at 18 give 212 - 196 = 16, just enough not to be flat. One varying channel
    // suffices, alpha included.
    if (squares / count - mean * mean >= FlatSpread * FlatSpread) return false;
  }
  return true;
}

bool samePixels(const ofPixels &a, const ofPixels &b) {
  // The size is compared first, so std::equal does not read past the end of b.
  return a.size() == b.size() && std::equal(a.getData(), a.getData() + a.size(), b.getData());
}

Rgba at(const ofPixels &pixels, int x, int y) {
  return {pixels.at(x, y, 0), pixels.at(x, y, 1), pixels.at(x, y, 2), pixels.at(x, y, 3)};
}

std::map<std::string, GLenum> activeUniforms(Shader &shader) { return activeUniforms(shader.shader.getProgram()); }

std::map<std::string, GLenum> activeUniforms(GLuint program) {
  std::map<std::string, GLenum> result;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; i++) {
    // A name longer than 127 characters is cut short to fit.
    char name[128];
    GLint size;
    GLenum type;
    glGetActiveUniform(program, i, sizeof(name), nullptr, &size, &type, name);
    result[name] = type;
  }
  return result;
}

std::vector<float> sentAfterShade(Shader &shader, const std::string &name, int components, bool integer) {
  auto input = frameOf(64, 36);
  auto canvas = frameOf(64, 36);
  shader.shade(input, canvas);
  GLuint program = shader.shader.getProgram();
  glUseProgram(program);
  GLint location = glGetUniformLocation(program, name.c_str());
  // The components must cover the whole uniform, as GL writes all of its values into this buffer.
  // With integer set, only the first element is filled and the others stay 0.
  std::vector<float> result(components);
  if (integer) {
    GLint value = 0;
    glGetUniformiv(program, location, &value);
    result[0] = float(value);
  } else {
    glGetUniformfv(program, location, result.data());
  }
  glUseProgram(0);
  return result;
}

void setParameter(Settings &settings, const std::string &name, float value) {
  auto parameter = settings.findParameter(name);
  // A failed assertion returns from this helper only; the calling test carries on unless it checks
  // for the failure.
  ASSERT_NE(parameter, nullptr) << name;
  parameter->setValue(value);
}

std::pair<int, int> difference(const ofPixels &a, const ofPixels &b, int levels) {
  int worst = 0, over = 0;
  // Walks a's length, so b must be at least as long.
  for (size_t i = 0; i < a.size(); i++) {
    int d = std::abs(int(a.getData()[i]) - int(b.getData()[i]));
    worst = std::max(worst, d);
    // Strictly more than levels: differences of 2, 3 and 5 with levels 2 give {5, 2}.
    over += d > levels;
  }
  return {worst, over};
}

ofPixels drawPlain(ofShader &program, int width, int height, const std::function<void()> &uniforms) {
  ofFbo canvas;
  canvas.allocate(width, height);
  canvas.begin();
  program.begin();
  program.setUniform2f("dimensions", width, height);
  // Runs while the program is bound, so the uniforms it sets reach this program before the
  // rectangle is drawn.
  uniforms();
  ofDrawRectangle(0, 0, width, height);
  program.end();
  canvas.end();
  ofPixels pixels;
  canvas.readToPixels(pixels);
  return pixels;
}
