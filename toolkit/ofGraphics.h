#pragma once
#include "ofColor.h"
#include "ofGLHeaders.h"
#include <glm/glm.hpp>

class ofTexture;

void ofClear(float r, float g, float b, float a = 0.0f);
void ofClear(const ofColor &color);
void ofBackground(int gray);
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(const ofColor &color);
void ofSetColor(int gray);
ofFloatColor ofGetStyleColor();

// Filled shapes in the current colour (or through the bound ofShader), in pixel coordinates
// of the current target with (0, 0) at its top left. Texture coordinates span 0..1 over a rectangle.
void ofDrawRectangle(float x, float y, float w, float h);
void ofDrawCircle(float x, float y, float radius);
void ofDrawLine(float x1, float y1, float x2, float y2);
void ofDrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3);

void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
void ofEnableDepthTest();
void ofDisableDepthTest();
// Every texture uses normalised coordinates; these exist so set-up code reads as intended.
void ofDisableArbTex();
void ofEnableAntiAliasing();
void ofEnableSmoothing();

// The current drawing target: the window's framebuffer, or the innermost ofFbo::begin.
struct ofRenderTarget {
  GLuint framebuffer = 0;
  int width = 0, height = 0;
  bool flipY = false;  // frame buffers keep the top row at t = 0
};
void ofPushRenderTarget(const ofRenderTarget &target);
void ofPopRenderTarget();
ofRenderTarget ofGetCurrentRenderTarget();
glm::mat4 ofGetCurrentProjection();

namespace ofGraphicsInternal {
// Draws a textured quad at (x, y, w, h) with the bound program, or the built-in texture program.
void drawTexture(const ofTexture &texture, float x, float y, float w, float h);
}
