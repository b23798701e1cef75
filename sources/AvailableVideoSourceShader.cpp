#include "sources/AvailableVideoSourceShader.h"

#include "core/PreviewQueue.h"
#include "core/Uuid.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofGraphics.h"

void AvailableVideoSourceShader::generatePreview() {
  ShaderType type = shaderTypeForShaderSourceType(shaderSourceType);
  if (previewReady || !shaderFactoryRows().count(type)) return;
  // Tiles take the texture's name now; its storage waits for the render.
  auto picture = std::make_shared<ofFbo>();
  picture->getTexture().reserveName();
  preview = std::make_shared<ofTexture>(picture->getTexture());
  previewReady = true;
  // The picture, its texture and the type only: the entry may be replaced before the render runs.
  PreviewQueue::getService()->enqueue([picture, texture = preview, type] {
    picture->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
    *texture = picture->getTexture();
    auto shader = ShaderChainerService::getService()->shaderForType(type, generateUuid(), 0);
    if (!shader) return;
    auto input = std::make_shared<ofFbo>();
    input->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
    shader->shade(input, picture);
    // A throwaway: its parameters must not linger in the registries.
    shader->settings->unregisterParameters();
    picture->begin();
    ofSetColor(0, 0, 0, 128);
    ofDrawRectangle(0, 0, PreviewWidth, PreviewHeight);
    ofSetColor(255, 255, 255);
    picture->end();
  });
}
