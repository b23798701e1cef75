#pragma once
#include "ofColor.h"
#include "ofGLHeaders.h"
#include <glm/glm.hpp>
#include <vector>

class ofTexture;

// Colour components are 0..255, as for ofSetColor. Clearing affects the current target.
void ofClear(float r, float g, float b, float a = 0.0f);
void ofClear(const ofColor &color);
void ofBackground(int gray);
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(const ofColor &color);
void ofSetColor(int gray);
ofFloatColor ofGetStyleColor();
// Puts back a colour read with ofGetStyleColor exactly.
void ofSetColor(const ofFloatColor &color);

// Filled shapes in the current colour (or through the bound ofShader), in pixel coordinates
// of the current target with (0, 0) at its top left. Texture coordinates span 0..1 over a rectangle.
void ofDrawRectangle(float x, float y, float w, float h);
void ofDrawCircle(float x, float y, float radius);
void ofDrawLine(float x1, float y1, float x2, float y2);
void ofDrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
// A connected line through the points at the current line width, drawn as one triangle strip
// with mitred joins (limited at sharp turns); closed joins the last point to the first.
void ofDrawPolyline(const std::vector<glm::vec2> &points, bool closed);
// count vertices without vertex attributes, through the bound ofShader, which makes each one from
// gl_VertexID (for shapes worked out on the GPU, such as a grid of cells).
void ofDrawVertexIds(GLenum mode, int count);

// Model-view transforms applied to everything drawn afterwards; each target starts at identity.
void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0.0f);
void ofScale(float x, float y, float z = 1.0f);
void ofRotateDeg(float degrees);  // about the z axis
void ofSetCircleResolution(int resolution);
int ofGetCircleResolution();
// Lines are drawn as quads, so any width works in a core profile.
void ofSetLineWidth(float width);

// Blending is applied at each draw, so the setting holds in every window's context. Adding
// sums what is drawn onto what is there, alpha too.
enum ofBlendMode { OF_BLENDMODE_DISABLED, OF_BLENDMODE_ALPHA, OF_BLENDMODE_ADD };
void ofEnableBlendMode(ofBlendMode mode);
ofBlendMode ofGetBlendMode();
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
void ofEnableDepthTest();
void ofDisableDepthTest();
// Every texture uses normalised coordinates and a core context multisamples when its
// framebuffer has samples; these exist so set-up code reads as intended.
void ofDisableArbTex();
void ofEnableAntiAliasing();
void ofEnableSmoothing();

// The current drawing target: the window's framebuffer, or the innermost ofFbo::begin.
struct ofRenderTarget {
  GLuint framebuffer = 0;
  int width = 0, height = 0;
  bool flipY = false;  // frame buffers keep the top row at t = 0
};
// Pushing binds the target and its viewport and saves colour and transforms; popping restores them.
void ofPushRenderTarget(const ofRenderTarget &target);
void ofPopRenderTarget();
ofRenderTarget ofGetCurrentRenderTarget();
glm::mat4 ofGetCurrentProjection();

namespace ofGraphicsInternal {
// Draws a textured quad at (x, y, w, h) with the bound program, or the built-in texture program.
// The texture is bound to unit 0.
void drawTexture(const ofTexture &texture, float x, float y, float w, float h);
// As drawTexture, showing only the sub-rectangle (sx, sy, sw, sh) of the texture, in texels.
void drawTextureRegion(const ofTexture &texture, float x, float y, float w, float h, float sx, float sy, float sw, float sh);
// Many regions of one texture in a single draw: each is x, y, w, h on the target and sx, sy, sw, sh in texels.
struct TextureRegion {
  float x, y, w, h, sx, sy, sw, sh;
};
void drawTextureRegions(const ofTexture &texture, const std::vector<TextureRegion> &regions);
// Draws vertices given as x, y, r, g, b, a (colours 0..1) with the built-in per-vertex colour
// program, in the current transform; the current colour does not apply.
void drawColoredVertices(GLenum mode, const std::vector<float> &vertices);
// The program that ofShader::begin bound (0 when none); drawing uses it instead of the built-ins.
void setUserProgram(GLuint program);
// Called by the run loop before a window's frame: binds its framebuffer and viewport,
// resets the transforms and drops targets a previous frame left pushed.
void beginWindowFrame();
GLuint getUserProgram();
// Vertex arrays, buffers and built-in programs are kept per GL context. The window layer
// reports each context it makes and, with it current, each one it is about to destroy.
void contextCreated(GLFWwindow *context);
void contextDestroyed(GLFWwindow *context);
bool isContextAlive(GLFWwindow *context);
} // namespace ofGraphicsInternal
