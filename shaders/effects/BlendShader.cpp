/*
 * Layers the connected inputs over input 0 by running the blend program once per input, reading
 * one buffer and writing another. shade puts input 0 on the canvas, lets blendInputs alternate
 * between canvas and scratch, and copies the result back if it ended in scratch. The gallery takes
 * the same path with buffers of its own, once per mode, so it leaves the canvas alone. The preview
 * buffers have to exist before a refresh, and drawSettings shows what the last refresh left in
 * them.
 */
#include "shaders/effects/BlendShader.h"

#include "core/ConfigKeys.h"
#include "core/Formatting.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "widgets/CommonViews.h"

#include <algorithm>

namespace {
void clearFrame(ofFbo &fbo) {
  fbo.begin();
  ofClear(0, 0, 0, 0);
  fbo.end();
}

ImTextureID textureId(const ofFbo &fbo) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fbo.getTexture().getId()));
}
} // namespace

// Leaves a free pin while never hiding a connected one. With slots 0 and 5 in use, the size gives
// 3 but the highest slot gives 6, so there are 6 pins; with all nine in use, the 10 is cut to 9.
int BlendShader::inputCount() {
  int highest = inputs.empty() ? 0 : inputs.rbegin()->first + 1;
  return std::min(MaxInputs, std::max(static_cast<int>(inputs.size()) + 1, highest));
}

void BlendShader::allocatePreviews(const ofFbo &frame) {
  int width = static_cast<int>(frame.getWidth()), height = static_cast<int>(frame.getHeight());
  previewScratch = std::make_shared<ofFbo>();
  previewScratch->allocate(width, height, GL_RGBA);
  clearFrame(*previewScratch);
  previews.clear();
  for (const std::string &name : ConfigKeys::BlendModeNames) {
    auto buffer = std::make_shared<ofFbo>();
    buffer->allocate(width, height, GL_RGBA);
    // A new buffer's pixels are undefined, and the gallery may show it before the first refresh
    // has drawn into it.
    clearFrame(*buffer);
    previews[name] = buffer;
  }
  previewsAllocated = true;
  // Counting restarts here, so new buffers stay blank until the 60th shade after they were made.
  frameCounter = 0;
}

void BlendShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // Remade when the input's size changes, in either direction.
  bool resized = !previewScratch || previewScratch->getWidth() != frame->getWidth() ||
                 previewScratch->getHeight() != frame->getHeight();
  if (!previewsAllocated || resized) allocatePreviews(*frame);

  frameCounter++;
  auto selected = ShaderChainerService::getService()->selectedConnectable;
  // A refresh costs one pass per mode and layer, for example 42 passes for 14 modes and 3 layers,
  // so it runs on every 60th shade and just for the selected node.
  if (frameCounter % 60 == 0 && previewsAllocated && selected && selected->id() == shaderId) renderPreviews(frame);

  clearFrame(*canvas);
  clearFrame(*scratch);
  canvas->begin();
  frame->draw(0, 0);
  canvas->end();
  // After an odd number of passes the finished picture is in scratch and must be copied; after an
  // even number, zero included, the canvas already holds it.
  if (blendInputs(*canvas, *scratch, settings->mode->intValue, true)) {
    canvas->begin();
    scratch->draw(0, 0);
    canvas->end();
  }
}

// Source and destination swap after each pass, because a buffer can't be reliably sampled while it
// is drawn into. Inputs in slots 1, 3 and 4 go base to spare, spare to base, base to spare: three
// passes, so the answer is true.
bool BlendShader::blendInputs(ofFbo &base, ofFbo &spare, int mode, bool sendAmount) {
  int passes = 0;
  for (int slot = 1; slot < MaxInputs; slot++) {
    auto input = inputAt(slot);
    // Empty slots don't count as passes; otherwise the next pass would read the buffer that was
    // not written last.
    if (!input) continue;
    ofFbo &source = passes % 2 ? spare : base;
    ofFbo &destination = passes % 2 ? base : spare;
    blendPass(source, destination, *input, mode, sendAmount);
    passes++;
  }
  return passes % 2 == 1;
}

void BlendShader::blendPass(ofFbo &source, ofFbo &destination, ofFbo &input, int mode, bool sendAmount) {
  destination.begin();
  // The destination still holds an older picture: a translucent result must not show it.
  ofClear(0, 0, 0, 0);
  shader.begin();
  // Uniforms go to the bound program, so they are set between begin and end.
  shader.setUniform1i("mode", mode);
  sendTime();
  sendValue("alpha", settings->alpha);
  if (sendAmount) sendValue("amount", settings->amount);
  shader.setUniform2f("dimensions", destination.getWidth(), destination.getHeight());
  bool flip = settings->flip->boolValue;
  // Flipping exchanges the two textures here and leaves the buffers' roles as they are, so the
  // alternation in blendInputs is unaffected.
  shader.setUniformTexture("tex", flip ? input.getTexture() : source.getTexture(), 4);
  shader.setUniformTexture("tex2", flip ? source.getTexture() : input.getTexture(), 5);
  // This draw supplies the rectangle the program runs over, while the two pictures to blend are
  // read from texture units 4 and 5.
  source.draw(0, 0);
  shader.end();
  destination.end();
}

void BlendShader::releaseFrames() {
  EffectShader::releaseFrames();
  clear();
}

void BlendShader::clear() {
  previews.clear();
  previewScratch = nullptr;
  previewsAllocated = false;
}

void BlendShader::renderPreviews(const std::shared_ptr<ofFbo> &frame) {
  const auto &names = ConfigKeys::BlendModeNames;
  for (int i = 0; i < static_cast<int>(names.size()); i++) {
    // A lookup with find, unlike operator[], adds no empty entry for a name that has no buffer.
    auto found = previews.find(names[size_t(i)]);
    if (found != previews.end()) renderPreview(found->second, i, frame);
  }
}

void BlendShader::renderPreview(const std::shared_ptr<ofFbo> &target, int mode, const std::shared_ptr<ofFbo> &frame) {
  if (!target || !frame || !previewScratch || !previewScratch->isAllocated()) return;
  // The two buffers trade places between passes, so they must match in size or the layers would
  // not line up.
  if (previewScratch->getWidth() != target->getWidth() || previewScratch->getHeight() != target->getHeight()) {
    ofLogWarning("BlendShader") << "Preview optional frame size mismatch.";
    return;
  }
  clearFrame(*target);
  clearFrame(*previewScratch);
  target->begin();
  frame->draw(0, 0);
  target->end();
  // "amount" keeps the value of the last main pass.
  if (blendInputs(*target, *previewScratch, mode, false)) {
    target->begin();
    previewScratch->draw(0, 0);
    target->end();
  }
}

void BlendShader::drawSettings() {
  CommonViews::BlendModeSelector(settings->mode, settings->flip, settings->alpha, settings->alphaOscillator,
                                 settings->amount, nullptr);
  ImGui::Dummy(ImVec2(1, 30));
  // The header is tested first so that it is drawn even while there are no previews.
  if (!ImGui::CollapsingHeader("Blend Previews") || previews.empty()) return;
  float available = ImGui::GetContentRegionAvail().x - 40;
  float tileWidth = available / 3 - 10;
  // Three tiles fit a row while the item spacing is at most 10. With 330 available a tile is 100
  // wide: a spacing of 8 gives 330 / 108, so 3 columns, and a spacing of 12 gives 330 / 112, so 2.
  int columns = std::max(1, static_cast<int>(available / (ImGui::GetStyle().ItemSpacing.x + tileWidth)));
  const auto &names = ConfigKeys::BlendModeNames;
  int tiles = 0;
  for (int i = 0; i < static_cast<int>(names.size()); i++) {
    const std::string &name = names[size_t(i)];
    auto found = previews.find(name);
    if (found == previews.end()) continue;
    auto &buffer = found->second;
    if (buffer && buffer->isAllocated()) {
      // Height over width: a 1920 by 1080 buffer gives 0.5625, so a tile 200 wide has a picture
      // 112.5 high, with 40 more for the name and padding.
      float aspect = buffer->getHeight() > 0 ? buffer->getHeight() / buffer->getWidth() : 1.0f;
      ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
      if (ImGui::BeginChild(formatString("BlendPreview%s%d", name.c_str(), i).c_str(),
                            ImVec2(tileWidth, tileWidth * aspect + 40))) {
        // The system's Dear ImGui takes the button's id from the id stack.
        ImGui::PushID(formatString("blendPreview%s%d", name.c_str(), i).c_str());
        bool clicked = ImGui::ImageButton(textureId(*buffer), ImVec2(tileWidth, tileWidth * aspect),
                                          // Our frame buffers keep their top row at t = 0: upright as they are.
                                          ImVec2(0, 0), ImVec2(1, 1), -1, ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1));
        ImGui::PopID();
        if (clicked)
          settings->mode->setValue(static_cast<float>(i));
        ImGui::Text("%s", name.c_str());
      }
      // Dear ImGui requires EndChild even when BeginChild returned false, so it stays outside the
      // condition.
      ImGui::EndChild();
      ImGui::PopStyleVar();
    } else {
      ImGui::Dummy(ImVec2(tileWidth, tileWidth));
    }
    tiles++;
    if (tiles % columns != 0) ImGui::SameLine();
  }
  ImGui::NewLine();
}
