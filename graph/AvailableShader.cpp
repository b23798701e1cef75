#include "graph/AvailableShader.h"

#include "app/Uuid.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "sources/VideoSourceService.h"

AvailableShader::AvailableShader(ShaderType type, std::string name)
    : type(type), name(std::move(name)), preview(std::make_shared<ofTexture>()),
      inputFrame(VideoSourceService::getService()->defaultPreviewFrame()) {
  renderPreview();
}

void AvailableShader::renderPreview() {
  auto target = std::make_shared<ofFbo>();
  target->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
  target->begin();
  ofClear(0, 0, 0, 0);
  target->end();
  auto shader = ShaderChainerService::getService()->shaderForType(static_cast<ShaderType>(type), generateUuid(), 0);
  if (shader) {
    shader->allocateFrames();
    shader->setup();
    shader->shade(inputFrame, target);
  } else if (inputFrame) {
    // No class for the type yet: the tile shows its input.
    target->begin();
    inputFrame->draw(0, 0, PreviewWidth, PreviewHeight);
    target->end();
  }
  target->begin();
  ofSetColor(0, 0, 0, 128);
  ofDrawRectangle(0, 0, PreviewWidth, PreviewHeight);
  target->end();
  preview = std::make_shared<ofTexture>(target->getTexture());
}

void AvailableShader::setInputFrame(std::shared_ptr<ofFbo> frame) {
  inputFrame = std::move(frame);
  renderPreview();
}
