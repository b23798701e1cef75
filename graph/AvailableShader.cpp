#include "graph/AvailableShader.h"

#include "core/PreviewQueue.h"
#include "core/Uuid.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofGraphics.h"

AvailableShader::AvailableShader(ShaderType type, std::string name)
    : type(type), name(std::move(name)), preview(std::make_shared<ofTexture>()) {
  if (!shaderFactoryRows().count(type) || !glfwGetCurrentContext()) return;
  // Tiles take the texture's name now; its storage waits for the first render, which keeps
  // the first frame of a catalogue of a hundred and more entries from waiting on them.
  picture = std::make_shared<ofFbo>();
  picture->getTexture().reserveName();
  preview = std::make_shared<ofTexture>(picture->getTexture());
  queueRender();
}

void AvailableShader::queueRender() {
  if (renderQueued) return;
  renderQueued = true;
  PreviewQueue::getService()->enqueue([this, entry = std::weak_ptr<int>(alive)] {
    if (entry.lock()) renderPreview();
  });
}

void AvailableShader::renderPreview() {
  renderQueued = false;
  if (!picture) return;
  if (!inputFrame) inputFrame = ShaderChainerService::sourceNodes()->defaultPreviewFrame();
  if (picture->isAllocated()) {
    picture->clear();
  } else {
    picture->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
    *preview = picture->getTexture();
  }
  auto shader = ShaderChainerService::getService()->shaderForType(static_cast<ShaderType>(type), generateUuid(), 0);
  if (!shader) return;
  shader->allocateFrames();
  shader->shade(inputFrame, picture);
  // A throwaway: its parameters must not linger in the registries.
  shader->settings->unregisterParameters();
  picture->begin();
  ofSetColor(0, 0, 0, 128);
  ofDrawRectangle(0, 0, PreviewWidth, PreviewHeight);
  ofSetColor(255);
  picture->end();
}

void AvailableShader::setInputFrame(std::shared_ptr<ofFbo> frame) {
  inputFrame = std::move(frame);
  queueRender();
}
