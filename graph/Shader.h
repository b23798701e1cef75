#pragma once
#include "graph/Connectable.h"
#include "graph/ShaderSettings.h"
#include "core/ShaderType.h"
#include "ofShader.h"

#include <cstdint>
#include <imgui.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class FeedbackSource;

// An effect or generator node: loads its GLSL program in setup and renders its input frame
// into its own canvas once per frame.
class Shader : public Connectable {
public:
  // Takes ownership of the settings, which are destroyed as their own class.
  explicit Shader(ShaderSettings *settings);
  // Takes the built-in effects' Parameters out of the registries.
  ~Shader() override;

  // The GLSL program that setup loads.
  ofShader shader;
  std::shared_ptr<ShaderSettings> settings;
  ImVec4 nodeColor;
  std::string shaderId;
  // One of another node's built-in effects, applied only while enabled.
  bool optional = false;
  bool enabled = false;
  // The source at the head of the chain being rendered is paused.
  bool sourceInactive = false;
  // The node's output, and a second buffer of its size through which the built-in effects render.
  std::shared_ptr<ofFbo> canvas;
  std::shared_ptr<ofFbo> scratch;
  std::vector<std::shared_ptr<Shader>> optionalShaders;
  // Seconds since the epoch at construction; orders the graph's shader list.
  uint32_t creationStamp;
  // Given by the graph service when the shader is added.
  std::shared_ptr<FeedbackSource> feedbackDestination;

  std::string id() override;
  std::string name() override;
  std::shared_ptr<Settings> settingsRef() override;
  // The frame of the node on the lowest connected input slot.
  std::shared_ptr<ofFbo> inputFrame() override;
  void drawSettings() override {}
  // The "Extra Settings" panel of the built-in effects.
  void drawOptionalSettings() override;
  // The settings of the first video source upstream, else fresh defaults.
  std::shared_ptr<VideoSourceSettings> sourceSettings() override;
  std::shared_ptr<ofFbo> frame() override;
  ConnectableType connectableType() override { return ConnectableTypeShader; }
  virtual void setup() {}
  // Called by a generator source right before it shades its generator.
  virtual void prepareShade() {}
  // Renders frame into canvas.
  virtual void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {}
  // Resets state kept between frames.
  virtual void clear() {}
  virtual std::string shortName() { return name(); }
  // Shade even while the chain's source is paused.
  virtual bool alwaysShade() { return false; }
  // Whether shade() begins by clearing all of the canvas whenever it has an input frame; the
  // graph then leaves the clear to it instead of clearing twice.
  virtual bool shadeClearsCanvas() { return false; }
  // Whether a shade covers the whole canvas with opaque pixels, without blending: the canvas then
  // is the picture exactly as a blended copy of it would be.
  virtual bool shadesOpaque() { return false; }
  virtual ShaderType type() { return ShaderTypeNone; }
  virtual void drawPreview(float divisor);
  virtual void drawPreviewSized(ImVec2 size);
  // The display name with the id as hidden GUI identifier.
  virtual std::string imguiLabel();
  // Feedback and the two mask makers offer a second output on auxOutputSlot.
  virtual bool allowsAuxOutput();

  // The settings JSON with "shaderType", "shaderId", "x" and "y" beside "param" and "osc".
  nlohmann::json serialize();
  // Canvas and scratch at the output resolution.
  void allocateFrames();
  // Lets go of every buffer and texture that rendering makes again, while the node is out of the
  // graph (an undo step may keep it for the rest of the set): canvas, scratch and those of its
  // built-in effects. A kind with buffers of its own lets go of them too; its next shade, or
  // allocateFrames when the node comes back, makes them again.
  void releaseFrames() override;
  void markParametersActive();
  // Sends the 256-value "audio" array to the bound program; any other count sends nothing.
  void setAudioUniform(const std::vector<float> &values);
  void removeAuxConnections();
  // Renders this shader and, depth first, every shader fed from its output 0 into input 0.
  void traverseFrame(std::shared_ptr<ofFbo> input, int depth);
  // Whether the current render pass reached the node: rendered it, or passed it below a paused
  // node, which holds its chain's pictures.
  bool reachedThisPass() const { return renderedPass == currentRenderPass; }
  // Empties the canvas of a node the render walk no longer reaches: a picture it rendered
  // earlier would otherwise stay in it, and in every view of it, for good.
  void clearStalePicture();
  // Runs the enabled built-in effects on the canvas through the scratch buffer.
  void applyOptionalShaders();
  // Fills the built-in effects once, for a node of the graph; an optional effect gets none.
  void populateOptionalShaders();

  // Starts a new render pass of the graph: each shader renders at most once per pass.
  static void beginRenderPass();

private:
  static uint64_t currentRenderPass;
  uint64_t renderedPass = 0;
  // The canvas holds a rendered picture.
  bool holdsPicture = false;
  // Marks the node and the chain below it as reached without rendering them.
  void holdChain();
};
