#include "sources/AvailableVideoSourceShader.h"

#include "app/Uuid.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"

void AvailableVideoSourceShader::generatePreview() {
  auto shader = ShaderChainerService::getService()->shaderForType(shaderTypeForShaderSourceType(shaderSourceType),
                                                                    generateUuid(), 0);
  if (!shader) return;
  auto picture = std::make_shared<ofFbo>();
  auto input = std::make_shared<ofFbo>();
  picture->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
  input->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
  shader->shade(input, picture);
  // A throwaway: its parameters must not linger in the registries.
  shader->settings->unregisterParameters();
  picture->begin();
  ofSetColor(0, 0, 0, 128);
  ofDrawRectangle(0, 0, PreviewWidth, PreviewHeight);
  ofSetColor(255, 255, 255);
  picture->end();
  preview = std::make_shared<ofTexture>(picture->getTexture());
  previewReady = true;
}
