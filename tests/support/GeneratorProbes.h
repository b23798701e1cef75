#pragma once
#include "graph/Shader.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofShader.h"
#include "params/Settings.h"
#include "support/PatternSource.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Generator tests: a node made by the graph factory, rendered the render pass's way, and what its
// program received.
std::shared_ptr<Shader> makeGenerator(ShaderType type, const std::string &id = "generator", nlohmann::json json = 0);
std::shared_ptr<ofFbo> frameOf(int width, int height);
// A half-transparent gradient, so the input's share of a picture shows everywhere.
std::shared_ptr<ofFbo> gradientFrame(int width, int height);
// An opaque black canvas, then one shade; the canvas read back.
ofPixels renderGenerator(Shader &shader, std::shared_ptr<ofFbo> input, std::shared_ptr<ofFbo> canvas);
// The same into frames of its own at the given size.
inline ofPixels render(Shader &shader, int width = 256, int height = 144) {
  return renderGenerator(shader, frameOf(width, height), frameOf(width, height));
}
// The shader's program, for the uniform checks.
inline GLuint program(Shader &shader) { return shader.shader.getProgram(); }
// No real variation: every channel's standard deviation over the frame stays under FlatSpread levels.
constexpr double FlatSpread = 4.0;
bool flat(const ofPixels &pixels);
bool samePixels(const ofPixels &a, const ofPixels &b);
Rgba at(const ofPixels &pixels, int x, int y);
// The active uniforms of the loaded program by name, with their GL types.
std::map<std::string, GLenum> activeUniforms(Shader &shader);
// The same of a linked program, by the names GL gives them ("audio[0]" for an array).
std::map<std::string, GLenum> activeUniforms(GLuint program);
// The value of a uniform after one shade of a 64 x 36 frame, read back from the program.
std::vector<float> sentAfterShade(Shader &shader, const std::string &name, int components, bool integer = false);
// Sets a generator's parameter by its label; a label the settings do not have fails the test.
void setParameter(Settings &settings, const std::string &name, float value);
// The largest difference of any channel of any pixel, and how many channels differ by more than
// the given levels.
std::pair<int, int> difference(const ofPixels &a, const ofPixels &b, int levels);
// One draw of a program over a frame of its own, the uniforms set by the given function: a
// generator's picture the plain way, to compare with.
ofPixels drawPlain(ofShader &program, int width, int height, const std::function<void()> &uniforms);
