#pragma once
#include "graph/Shader.h"
#include "ofTexture.h"
#include "shaders/effects/PanelRow.h"

#include <memory>
#include <string>
#include <vector>

class ofFbo;

// The common steps of a catalogue effect: loads its program in setup, renders the input through
// it in the standard sequence, and draws its panel from its rows. A subclass gives only its
// uniforms and its rows; mixers read their further inputs themselves. An effect without a program
// (empty programPath) draws with the toolkit's geometry in its own shade.
class EffectShader : public Shader {
public:
  enum ClearStep { NoClear, ClearFirst };

  EffectShader(ShaderSettings *settings, ShaderType effectType, std::string programPath, ClearStep clearStep);

  int inputCount() override { return 1; }
  void setup() override;
  // Begin the canvas, bind the program, the clear step, the uniforms, draw the frame, unbind.
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  bool shadeClearsCanvas() override { return clearStep == ClearFirst; }
  void releaseFrames() override;
  ShaderType type() override { return effectType; }
  void drawSettings() override;
  // Top to bottom.
  virtual std::vector<PanelRow> panelRows() { return {}; }

  const ShaderType effectType;
  const std::string programPath;
  const ClearStep clearStep;

protected:
  // In the order the program's contract gives; effects without a program send none.
  virtual void sendUniforms(ofFbo &frame) {}
  // The shade sequence between beginning and ending the canvas.
  void render(ofFbo &frame);

  // "tex": the frame's texture on a texture unit.
  void sendFrame(ofFbo &frame, int unit = 4);
  // "dimensions": the frame's width and height in pixels.
  void sendDimensions(ofFbo &frame);
  // "time": the time service's "Time".
  void sendTime();
  void sendValue(const std::string &name, const std::shared_ptr<Parameter> &parameter);
  // A toggle as int 0 or 1.
  void sendToggle(const std::string &name, const std::shared_ptr<Parameter> &parameter);
  // vec4 of the Parameter's RGBA colour.
  void sendColor(const std::string &name, const std::shared_ptr<Parameter> &parameter);
  // vec3 of the Parameter's red, green and blue.
  void sendColorRGB(const std::string &name, const std::shared_ptr<Parameter> &parameter);

  // The frame of the node on an input slot; null when the slot is empty or its frame unallocated.
  std::shared_ptr<ofFbo> inputAt(int slot);
  // A sampler for a frame that may be missing: an unconnected input samples a 1 x 1 transparent
  // texture rather than whatever an earlier draw left bound to the unit.
  void sendTexture(const std::string &name, const std::shared_ptr<ofFbo> &frame, int unit);
  const ofTexture &neutralTexture();

private:
  ofTexture neutral;
};
