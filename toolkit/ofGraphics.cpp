/*
 * Draws 2D shapes and textures by turning each call into a short vertex list, which drawVertices
 * uploads and draws at once with either the bound user program or a built-in one. Colour,
 * transform, blending and the stack of pushed targets live in one process-wide state, while GL
 * objects are made per context on first use. The projection is worked out from the innermost
 * pushed target at each draw, so pushing or popping a target changes the coordinate space with no
 * further call. Drawing needs a current context, and a context must still be current when it is
 * reported as destroyed, because its objects are deleted then.
 */
#include "ofGraphics.h"

#include "ofLog.h"
#include "ofShader.h"
#include "ofTexture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
const char *colorFragmentSource = R"(#version 150
uniform vec4 globalColor;
in vec2 texCoord;
out vec4 outputColor;
void main() { outputColor = globalColor; }
)";

const char *textureFragmentSource = R"(#version 150
uniform sampler2D tex0;
uniform vec4 globalColor;
in vec2 texCoord;
out vec4 outputColor;
void main() { outputColor = texture(tex0, texCoord) * globalColor; }
)";

// The buffer supplies only x and y for position; GL fills the missing components with z = 0 and w
// = 1, which the matrix product needs.
const char *colorVertexSource = R"(#version 150
uniform mat4 modelViewProjectionMatrix;
in vec4 position;
in vec4 color;
out vec4 vertexColor;
void main() {
  vertexColor = color;
  gl_Position = modelViewProjectionMatrix * position;
}
)";

const char *vertexColorFragmentSource = R"(#version 150
in vec4 vertexColor;
out vec4 outputColor;
void main() { outputColor = vertexColor; }
)";

// Vertex array objects are not shared between contexts, so each context gets its own
// array, buffer and built-in programs.
struct ContextObjects {
  // Zero means not made yet; contextDestroyed tests each name before deleting it.
  GLuint vao = 0, vbo = 0;
  // Position and colour per vertex, for meshes.
  GLuint colorVao = 0, colorVbo = 0;
  // No attributes, for programs that make their own vertices.
  GLuint emptyVao = 0;
  ofShader colorProgram, textureProgram, vertexColorProgram;
  bool ready = false;
};

// The attribute pointers in currentObjects mirror this layout: four packed floats, with u at byte
// 8. Reordering or adding fields means changing those pointers too.
struct Vertex {
  float x, y, u, v;
};

// The target is the one being pushed, but the other fields hold the caller's state from just
// before the push, which the pop puts back.
struct SavedTarget {
  ofRenderTarget target;
  ofFloatColor color;
  glm::mat4 modelView;
  std::vector<glm::mat4> matrixStack;
};

// Kept for the whole process so that GL objects freed during static destruction still
// find the context bookkeeping.
struct GraphicsState {
  std::map<GLFWwindow *, std::unique_ptr<ContextObjects>> contexts;
  // Kept apart from contexts, because a window that has never drawn is alive yet has no drawing
  // objects.
  std::set<GLFWwindow *> aliveContexts;
  // The last entry is the innermost target; an empty list means drawing goes to the window.
  std::vector<SavedTarget> targets;
  ofFloatColor color{1, 1, 1, 1};
  glm::mat4 modelView{1.0f};
  // Holds only the current target's pushes; ofPushRenderTarget sets the outer ones aside.
  std::vector<glm::mat4> matrixStack;
  ofBlendMode blendMode = OF_BLENDMODE_ALPHA;
  int circleResolution = 20;
  float lineWidth = 1.0f;
  GLuint userProgram = 0;
};

GraphicsState &state() {
  static auto *graphics = new GraphicsState;
  return *graphics;
}

// Returns the current context's objects, building them on the first call in that context, or null
// when no context is current. Callers must check for null.
ContextObjects *currentObjects() {
  GLFWwindow *context = glfwGetCurrentContext();
  if (!context) {
    ofLogError("ofGraphics") << "drawing without an OpenGL context";
    return nullptr;
  }
  // Indexing the map inserts an empty slot for a context not seen before, which the next line
  // fills.
  auto &slot = state().contexts[context];
  if (!slot) slot = std::make_unique<ContextObjects>();
  ContextObjects &objects = *slot;
  if (!objects.ready) {
    // Set before the work starts, so set-up runs once per context whatever its outcome; the draw
    // functions test the program id for 0 afterwards.
    objects.ready = true;
    objects.colorProgram.setupShaderFromSource(ofGetStandardVertexShaderSource(), colorFragmentSource);
    objects.textureProgram.setupShaderFromSource(ofGetStandardVertexShaderSource(), textureFragmentSource);
    glGenVertexArrays(1, &objects.vao);
    glGenBuffers(1, &objects.vbo);
    glBindVertexArray(objects.vao);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vbo);
    glEnableVertexAttribArray(0);
    // The pointer call records whichever buffer is bound at that moment into the bound vertex
    // array, so both must be bound first. Draws then need only the vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void *>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void *>(2 * sizeof(float)));
    objects.vertexColorProgram.setupShaderFromSource(colorVertexSource, vertexColorFragmentSource);
    // The program loader binds only "position" and "texcoord"; "color" goes where the linker put it.
    GLint colorAttribute = glGetAttribLocation(objects.vertexColorProgram.getProgram(), "color");
    glGenVertexArrays(1, &objects.colorVao);
    glGenBuffers(1, &objects.colorVbo);
    glBindVertexArray(objects.colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, objects.colorVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void *>(0));
    // The location is -1 when the program has no active "color" input, and the cast would turn
    // that into a huge invalid index.
    if (colorAttribute >= 0) {
      glEnableVertexAttribArray(GLuint(colorAttribute));
      glVertexAttribPointer(GLuint(colorAttribute), 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                            reinterpret_cast<void *>(2 * sizeof(float)));
    }
    // A core profile refuses to draw without a bound vertex array, even when no attribute is read.
    glGenVertexArrays(1, &objects.emptyVao);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  return &objects;
}

void applyBlending() {
  switch (state().blendMode) {
  case OF_BLENDMODE_DISABLED:
    glDisable(GL_BLEND);
    break;
  case OF_BLENDMODE_ALPHA:
    glEnable(GL_BLEND);
    // With a source alpha of 0.25, the result is a quarter of the new colour plus three quarters
    // of what was there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    break;
  case OF_BLENDMODE_ADD:
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    break;
  }
}

// Binds the program with the current transform, colour and blending.
void useProgram(GLuint program) {
  GraphicsState &s = state();
  glUseProgram(program);
  // The projection stands on the left, so a vertex goes through the model-view transform first and
  // lands in target pixels before it is projected.
  glm::mat4 mvp = ofGetCurrentProjection() * s.modelView;
  // Uniform calls act on the program in use, so glUseProgram has to come first. A program that
  // lacks one of these names gives location -1, which GL ignores, so user shaders may leave either
  // out.
  glUniformMatrix4fv(glGetUniformLocation(program, "modelViewProjectionMatrix"), 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform4f(glGetUniformLocation(program, "globalColor"), s.color.r, s.color.g, s.color.b, s.color.a);
  applyBlending();
}

// A user program takes precedence over both built-ins, so the textured flag matters only when none
// is set. Nothing is drawn without a context, vertices or a program.
void drawVertices(GLenum mode, const std::vector<Vertex> &vertices, bool textured) {
  ContextObjects *objects = currentObjects();
  if (!objects || vertices.empty()) return;
  GraphicsState &s = state();
  GLuint program = s.userProgram ? s.userProgram
                                 : (textured ? objects->textureProgram : objects->colorProgram).getProgram();
  if (!program) return;
  useProgram(program);
  glBindVertexArray(objects->vao);
  glBindBuffer(GL_ARRAY_BUFFER, objects->vbo);
  // Respecifying the whole store on each draw lets the driver hand out fresh memory instead of
  // waiting for earlier draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, GLsizei(vertices.size()));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A user program stays bound, so uniforms its owner sets between draws still reach it.
  if (!s.userProgram) glUseProgram(0);
}

// Without a current context the size stays 0 by 0, which ofGetCurrentProjection raises to 1 by 1.
// The size is in framebuffer pixels, which can differ from window units on scaled displays.
ofRenderTarget windowTarget() {
  ofRenderTarget target;
  if (GLFWwindow *context = glfwGetCurrentContext()) glfwGetFramebufferSize(context, &target.width, &target.height);
  return target;
}

void bindTarget(const ofRenderTarget &target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
}
} // namespace

void ofClear(float r, float g, float b, float a) {
  glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ofClear(const ofColor &color) { ofClear(color.r, color.g, color.b, color.a); }
// Clears to opaque, unlike the float overload, whose alpha defaults to 0.
void ofBackground(int gray) { ofClear(float(gray), float(gray), float(gray), 255.0f); }

void ofSetColor(int r, int g, int b, int a) {
  // Out-of-range input is clamped before scaling: 300 becomes 1, -5 becomes 0 and 51 becomes 0.2.
  auto unit = [](int v) { return std::clamp(v, 0, 255) / 255.0f; };
  state().color = {unit(r), unit(g), unit(b), unit(a)};
}

void ofSetColor(const ofColor &color) { ofSetColor(color.r, color.g, color.b, color.a); }
void ofSetColor(int gray) { ofSetColor(gray, gray, gray, 255); }
ofFloatColor ofGetStyleColor() { return state().color; }
// Stores the components without clamping, so a colour read earlier comes back unchanged.
void ofSetColor(const ofFloatColor &color) { state().color = color; }

void ofDrawRectangle(float x, float y, float w, float h) {
  // The strip order is top left, top right, bottom left, bottom right, giving two triangles that
  // share a diagonal.
  drawVertices(GL_TRIANGLE_STRIP, {{x, y, 0, 0}, {x + w, y, 1, 0}, {x, y + h, 0, 1}, {x + w, y + h, 1, 1}}, false);
}

void ofDrawCircle(float x, float y, float radius) {
  int segments = state().circleResolution;
  std::vector<Vertex> fan{{x, y, 0.5f, 0.5f}};
  for (int i = 0; i <= segments; ++i) {
    // The modulo makes the last rim point use angle 0 again, so it matches the first exactly and
    // the fan closes without a gap. At 20 segments the fan has 22 vertices: the centre and 21 rim
    // points.
    float angle = 2.0f * float(M_PI) * float(i % segments) / float(segments);
    float c = std::cos(angle), s = std::sin(angle);
    fan.push_back({x + radius * c, y + radius * s, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  drawVertices(GL_TRIANGLE_FAN, fan, false);
}

void ofDrawLine(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1, dy = y2 - y1;
  float length = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction, and the divisions below would be by zero.
  if (length <= 0.0f) return;
  float half = state().lineWidth * 0.5f;
  // This is the line's normal scaled to half the width. From (0, 0) to (10, 0) at width 2 it is
  // (0, 1), so the quad spans y from -1 to 1.
  float nx = -dy / length * half, ny = dx / length * half;
  drawVertices(GL_TRIANGLE_STRIP,
               {{x1 + nx, y1 + ny, 0, 0}, {x2 + nx, y2 + ny, 1, 0}, {x1 - nx, y1 - ny, 0, 1}, {x2 - nx, y2 - ny, 1, 1}}, false);
}

void ofDrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  float minX = std::min({x1, x2, x3}), maxX = std::max({x1, x2, x3});
  float minY = std::min({y1, y2, y3}), maxY = std::max({y1, y2, y3});
  // Texture coordinates span the triangle's bounding box; a box with no extent on an axis gives 0
  // there instead of dividing by zero.
  auto u = [&](float x) { return maxX > minX ? (x - minX) / (maxX - minX) : 0.0f; };
  auto v = [&](float y) { return maxY > minY ? (y - minY) / (maxY - minY) : 0.0f; };
  drawVertices(GL_TRIANGLES, {{x1, y1, u(x1), v(y1)}, {x2, y2, u(x2), v(y2)}, {x3, y3, u(x3), v(y3)}}, false);
}

void ofDrawPolyline(const std::vector<glm::vec2> &points, bool closed) {
  size_t n = points.size();
  if (n < 2) return;
  float half = state().lineWidth * 0.5f;
  // Returns a unit vector, or zero for coincident points, so repeated points do not bring NaN into
  // the strip.
  auto direction = [](glm::vec2 from, glm::vec2 to) {
    glm::vec2 d = to - from;
    float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec2(0.0f);
  };
  std::vector<Vertex> strip;
  // A closed line visits its first point again at the end: four points give five steps, and step 4
  // wraps to index 0.
  size_t count = closed ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    bool hasPrevious = closed || i > 0, hasNext = closed || i + 1 < n;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the first
    // point.
    glm::vec2 in = hasPrevious ? direction(points[(i + n - 1) % n], points[i]) : glm::vec2(0.0f);
    glm::vec2 out = hasNext ? direction(points[i], points[(i + 1) % n]) : glm::vec2(0.0f);
    // The sum of two unit directions bisects the turn; at the open ends one of them is zero and
    // the other decides alone.
    glm::vec2 tangent = in + out;
    // When the line doubles straight back the two directions cancel, so one segment's own
    // direction is used.
    if (glm::length(tangent) < 1e-6f) tangent = glm::length(out) > 0.0f ? out : in;
    // Both neighbours coincide with this point, or are absent, so it adds nothing to the strip.
    if (glm::length(tangent) < 1e-6f) continue;
    tangent = glm::normalize(tangent);
    glm::vec2 normal(-tangent.y, tangent.x);
    // The mitre keeps the width across a join; very sharp turns are capped at four widths.
    glm::vec2 side = glm::length(out) > 0.0f ? glm::vec2(-out.y, out.x) : glm::vec2(-in.y, in.x);
    // Dividing by the cosine between mitre and segment normal lengthens the offset at a join. At a
    // right angle it is about 0.707, so a half width of 5 becomes about 7.07; the floor of 0.25
    // stops the offset at 20.
    float cosine = std::max(glm::dot(normal, side), 0.25f);
    glm::vec2 offset = normal * (half / cosine);
    // At least two points were required above, so the divisor is never zero.
    float u = float(k) / float(count - 1);
    strip.push_back({points[i].x + offset.x, points[i].y + offset.y, u, 0});
    strip.push_back({points[i].x - offset.x, points[i].y - offset.y, u, 1});
  }
  if (strip.size() >= 4) drawVertices(GL_TRIANGLE_STRIP, strip, false);
}

void ofDrawVertexIds(GLenum mode, int count) {
  ContextObjects *objects = currentObjects();
  // A user program is required, because the built-ins take their positions from attributes that
  // this call does not supply.
  if (!objects || !state().userProgram || count <= 0) return;
  useProgram(state().userProgram);
  glBindVertexArray(objects->emptyVao);
  glDrawArrays(mode, 0, count);
  glBindVertexArray(0);
}

void ofPushMatrix() { state().matrixStack.push_back(state().modelView); }

void ofPopMatrix() {
  auto &stack = state().matrixStack;
  if (stack.empty()) {
    ofLogWarning("ofGraphics") << "ofPopMatrix() without a matching ofPushMatrix()";
    return;
  }
  state().modelView = stack.back();
  stack.pop_back();
}

// Each transform multiplies on the right, so the latest call acts on vertices first. After
// ofTranslate(100, 0) and ofScale(2, 2), the point (5, 0) lands at (110, 0).
void ofTranslate(float x, float y, float z) { state().modelView = glm::translate(state().modelView, {x, y, z}); }
void ofScale(float x, float y, float z) { state().modelView = glm::scale(state().modelView, {x, y, z}); }
void ofRotateDeg(float degrees) { state().modelView = glm::rotate(state().modelView, glm::radians(degrees), {0, 0, 1}); }
// Three segments is the smallest count that encloses an area, and the floor also keeps
// ofDrawCircle from dividing by zero.
void ofSetCircleResolution(int resolution) { state().circleResolution = std::max(3, resolution); }

int ofGetCircleResolution() { return state().circleResolution; }
void ofSetLineWidth(float width) { state().lineWidth = std::max(0.0f, width); }

void ofEnableBlendMode(ofBlendMode mode) {
  state().blendMode = mode;
  // The mode is stored even without a context, since useProgram applies it again at every draw.
  if (glfwGetCurrentContext()) applyBlending();
}

ofBlendMode ofGetBlendMode() { return state().blendMode; }
void ofEnableAlphaBlending() { ofEnableBlendMode(OF_BLENDMODE_ALPHA); }
void ofDisableAlphaBlending() { ofEnableBlendMode(OF_BLENDMODE_DISABLED); }

// Unlike blending, depth testing is not stored here, so it changes only the context that is
// current now.
void ofEnableDepthTest() { glEnable(GL_DEPTH_TEST); }
void ofDisableDepthTest() { glDisable(GL_DEPTH_TEST); }
void ofDisableArbTex() {}
void ofEnableAntiAliasing() {}
void ofEnableSmoothing() {}

void ofPushRenderTarget(const ofRenderTarget &target) {
  GraphicsState &s = state();
  // The whole matrix stack is saved and then emptied, so an ofPopMatrix inside the target cannot
  // reach the caller's entries. The colour is saved but not reset, so it carries over into the
  // target.
  s.targets.push_back({target, s.color, s.modelView, s.matrixStack});
  s.modelView = glm::mat4(1.0f);
  s.matrixStack.clear();
  bindTarget(target);
}

void ofPopRenderTarget() {
  GraphicsState &s = state();
  if (s.targets.empty()) {
    ofLogWarning("ofGraphics") << "render target popped without a matching push";
    return;
  }
  SavedTarget saved = std::move(s.targets.back());
  s.targets.pop_back();
  s.color = saved.color;
  s.modelView = saved.modelView;
  s.matrixStack = std::move(saved.matrixStack);
  // The entry is already off the list, so this looks up and binds the enclosing target, or the
  // window when none is left.
  bindTarget(ofGetCurrentRenderTarget());
}

ofRenderTarget ofGetCurrentRenderTarget() { return state().targets.empty() ? windowTarget() : state().targets.back().target; }

glm::mat4 ofGetCurrentProjection() {
  ofRenderTarget target = ofGetCurrentRenderTarget();
  // A minimised window can report a zero size, which would make the projection divide by zero.
  float w = float(std::max(target.width, 1)), h = float(std::max(target.height, 1));
  // Frame buffers put y = 0 at the bottom of the viewport, which is the texture's t = 0:
  // mapping the top of the picture there keeps the top row first in memory.
  return target.flipY ? glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f) : glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f);
}

namespace ofGraphicsInternal {
void drawTexture(const ofTexture &texture, float x, float y, float w, float h) {
  drawTextureRegion(texture, x, y, w, h, 0, 0, texture.getWidth(), texture.getHeight());
}

void drawTextureRegion(const ofTexture &texture, float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
  drawTextureRegions(texture, {{x, y, w, h, sx, sy, sw, sh}});
}

void drawTextureRegions(const ofTexture &texture, const std::vector<TextureRegion> &regions) {
  if (!texture.isAllocated() || regions.empty()) return;
  float tw = texture.getWidth(), th = texture.getHeight();
  std::vector<Vertex> triangles;
  // Each region becomes two separate triangles, six vertices, so unconnected quads can share one
  // draw call.
  triangles.reserve(regions.size() * 6);
  for (const TextureRegion &r : regions) {
    // Texels become fractions of the texture: a region starting at 32 and 32 wide, in a texture
    // 128 wide, runs from 0.25 to 0.5.
    float u0 = r.sx / tw, u1 = (r.sx + r.sw) / tw, v0 = r.sy / th, v1 = (r.sy + r.sh) / th;
    // A flipped texture has its top row at t = 1, so both vertical coordinates are mirrored.
    if (texture.getTextureData().flipped) {
      v0 = 1.0f - v0;
      v1 = 1.0f - v1;
    }
    Vertex topLeft{r.x, r.y, u0, v0}, topRight{r.x + r.w, r.y, u1, v0};
    Vertex bottomLeft{r.x, r.y + r.h, u0, v1}, bottomRight{r.x + r.w, r.y + r.h, u1, v1};
    triangles.insert(triangles.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
  }
  // Nothing here sets tex0: a sampler uniform starts at 0 after linking, so unit 0 is where the
  // built-in program reads.
  texture.bind(0);
  drawVertices(GL_TRIANGLES, triangles, true);
  texture.unbind(0);
}

void drawColoredVertices(GLenum mode, const std::vector<float> &vertices) {
  ContextObjects *objects = currentObjects();
  GLuint program = objects ? objects->vertexColorProgram.getProgram() : 0;
  // Six floats make one vertex. A trailing partial one is dropped by the division below, so 20
  // floats draw three vertices.
  if (!program || vertices.size() < 6) return;
  useProgram(program);
  glBindVertexArray(objects->colorVao);
  glBindBuffer(GL_ARRAY_BUFFER, objects->colorVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, GLsizei(vertices.size() / 6));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A program the caller bound stays bound.
  glUseProgram(state().userProgram);
}

// Only records the id; glUseProgram runs later, when something is drawn.
void setUserProgram(GLuint program) { state().userProgram = program; }

void beginWindowFrame() {
  GraphicsState &s = state();
  if (!s.targets.empty()) {
    ofLogWarning("ofGraphics") << s.targets.size() << " render target(s) still pushed at the start of a frame";
    // The outermost entry holds the colour from before the first leftover push, so that is the one
    // to restore.
    s.color = s.targets.front().color;
    s.targets.clear();
  }
  s.modelView = glm::mat4(1.0f);
  s.matrixStack.clear();
  // The target list is empty by now, so this binding agrees with what ofGetCurrentRenderTarget
  // reports.
  bindTarget(windowTarget());
}
GLuint getUserProgram() { return state().userProgram; }

void contextCreated(GLFWwindow *context) { state().aliveContexts.insert(context); }

void contextDestroyed(GLFWwindow *context) {
  GraphicsState &s = state();
  auto found = s.contexts.find(context);
  if (found != s.contexts.end()) {
    ContextObjects &objects = *found->second;
    if (objects.vao) glDeleteVertexArrays(1, &objects.vao);
    if (objects.vbo) glDeleteBuffers(1, &objects.vbo);
    if (objects.colorVao) glDeleteVertexArrays(1, &objects.colorVao);
    if (objects.colorVbo) glDeleteBuffers(1, &objects.colorVbo);
    if (objects.emptyVao) glDeleteVertexArrays(1, &objects.emptyVao);
    // Erasing destroys the built-in programs while the context is still listed as alive, so
    // isContextAlive answers true during their clean-up. The context leaves that list last.
    s.contexts.erase(found);
  }
  ofShaderInternal::contextDestroyed(context);
  s.aliveContexts.erase(context);
}

bool isContextAlive(GLFWwindow *context) { return state().aliveContexts.count(context) > 0; }
} // namespace ofGraphicsInternal
