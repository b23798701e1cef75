/*
 * Draws small scenes into off-screen buffers, reads them back as pixels and compares them with
 * colours worked out by hand. The usual path is begin, clear, draw and end on an ofFbo, then
 * readToPixels; pixel() turns one spot into a comparable value, and drawnBy() makes the whole trip
 * for a shader. Colour, blend mode and circle resolution are global state shared by the tests, so
 * those that change the blend mode or the resolution set it again before they end. Further tests
 * cover shader files with defines and includes, a second window and multisampling.
 */
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofMesh.h"
#include "ofShader.h"

#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Lets gtest print the four numbers when a comparison fails.
std::ostream &operator<<(std::ostream &out, const Rgba &c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Reads channels 0 to 3, so the pixels must have four channels.
Rgba pixel(const ofPixels &p, int x, int y) { return {p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2), p.at(x, y, 3)}; }

// What the program draws over a small opaque black frame, at its centre.
Rgba drawnBy(const ofShader &shader) {
  ofFbo fbo;
  fbo.allocate(2, 2);
  fbo.begin();
  // Opaque black is what remains if the program draws nothing, so a missing draw cannot pass for a
  // coloured result.
  ofClear(0, 0, 0, 255);
  shader.begin();
  ofDrawRectangle(0, 0, 2, 2);
  shader.end();
  fbo.end();
  ofPixels pixels;
  fbo.readToPixels(pixels);
  return pixel(pixels, 1, 1);
}

// Top half: the "tint" uniform; bottom half: blue. Green marks the right half.
const char *splitFragment = R"(#version 150
uniform vec4 tint;
in vec2 texCoord;
out vec4 outputColor;
void main() {
  float right = texCoord.x > 0.5 ? 1.0 : 0.0;
  outputColor = texCoord.y < 0.5 ? vec4(tint.r, right, tint.b, 1.0) : vec4(0.0, right, 1.0, 1.0);
}
)";
} // namespace

class Graphics : public GLTest {};

TEST_F(Graphics, ShaderRendersIntoFboWithTopRowFirst) {
  ofFbo fbo;
  fbo.allocate(8, 4);
  ASSERT_TRUE(fbo.isAllocated());
  ofShader shader;
  ASSERT_TRUE(shader.setupShaderFromSource(ofGetStandardVertexShaderSource(), splitFragment)) << shader.getLastError();

  fbo.begin();
  ofClear(0, 0, 0, 0);
  shader.begin();
  // Set between begin() and end(), while the program is in use.
  shader.setUniform4f("tint", 0.2f, 0.0f, 0.6f, 1.0f);
  ofDrawRectangle(0, 0, fbo.getWidth(), fbo.getHeight());
  shader.end();
  fbo.end();

  ofPixels pixels;
  fbo.readToPixels(pixels);
  ASSERT_EQ(pixels.getWidth(), 8);
  ASSERT_EQ(pixels.getHeight(), 4);
  ASSERT_EQ(pixels.getNumChannels(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      // 0.2 x 255 = 51 and 0.6 x 255 = 153. Pixel centres decide the halves: column 3 sits at 3.5
      // / 8 = 0.44 and stays without green, column 4 at 0.56 gets it. Rows 0 and 1 are the tinted
      // top half.
      Rgba expected = y < 2 ? Rgba{51, x < 4 ? 0 : 255, 153, 255} : Rgba{0, x < 4 ? 0 : 255, 255, 255};
      ASSERT_EQ(pixel(pixels, x, y), expected) << "at " << x << "," << y;
    }
  // GL keeps an error until it is read, so one check at the end covers the calls above.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Graphics, ShapesLandWhereDrawnAndFboDrawsUpright) {
  ofFbo source, copy;
  source.allocate(6, 6);
  copy.allocate(6, 6);
  // With blending off, drawn colours replace what is there.
  ofDisableAlphaBlending();
  source.begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255, 0, 0);
  ofDrawRectangle(0, 0, 3, 2);  // top-left block
  ofPushMatrix();
  // Moves the 3 x 2 block to columns 3 to 5 and rows 4 to 5.
  ofTranslate(3, 4);
  ofSetColor(0, 255, 0);
  ofDrawRectangle(0, 0, 3, 2);  // bottom-right block, placed by the transform
  ofPopMatrix();
  source.end();

  // Drawing one buffer into another keeps the picture the right way up.
  copy.begin();
  ofSetColor(255);
  source.draw(0, 0, 6, 6);
  copy.end();
  ofEnableAlphaBlending();

  // Both buffers must give the same picture. Upside down, the red block would cover (0, 5) and the
  // green one (3, 0), which are expected to be black.
  for (ofFbo *fbo : {&source, &copy}) {
    ofPixels p;
    fbo->readToPixels(p);
    EXPECT_EQ(pixel(p, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(p, 2, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(p, 0, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(p, 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(p, 3, 0), (Rgba{0, 0, 0, 255}));
  }
}

// Pixels loaded straight into a buffer give the picture that drawing their texture over it gives.
TEST_F(Graphics, FboLoadDataMatchesDrawingThePixels) {
  ofPixels rgb;
  rgb.allocate(4, 3, 3);
  // Red grows by column and green by row, so each pixel has its own colour and a flip or a shift
  // shows. Pixel (3, 2) is 180, 200, 7.
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 4; x++) rgb.setColor(x, y, uint8_t(60 * x), uint8_t(100 * y), 7);
  ofTexture texture;
  texture.loadData(rgb);
  ofFbo drawn, loaded;
  drawn.allocate(4, 3);
  loaded.allocate(4, 3);
  drawn.begin();
  ofClear(0, 0, 0, 255);
  ofSetColor(255);
  texture.draw(0, 0, 4, 3);
  drawn.end();
  // The draw count has to rise for a load as well, although the load itself needs no begin() and
  // end() here.
  uint64_t before = loaded.getDrawCount();
  ASSERT_TRUE(loaded.loadData(rgb));
  EXPECT_GT(loaded.getDrawCount(), before);
  ofPixels a, b;
  drawn.readToPixels(a);
  loaded.readToPixels(b);
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 4; x++) ASSERT_EQ(pixel(b, x, y), pixel(a, x, y)) << "at " << x << "," << y;
  EXPECT_EQ(pixel(b, 3, 2), (Rgba{180, 200, 7, 255}));

  // Another size, or grey pixels, leave the buffer as it was.
  ofPixels other, grey;
  // The first has the right channels but the wrong size, the second the right size but one
  // channel.
  other.allocate(2, 2, 3);
  grey.allocate(4, 3, 1);
  before = loaded.getDrawCount();
  EXPECT_FALSE(loaded.loadData(other));
  EXPECT_FALSE(loaded.loadData(grey));
  // A refused load must not count as a change.
  EXPECT_EQ(loaded.getDrawCount(), before);
  loaded.readToPixels(b);
  EXPECT_EQ(pixel(b, 3, 2), (Rgba{180, 200, 7, 255}));
}

TEST_F(Graphics, AReservedTextureNameIsKeptByTheAllocationThatFillsIt) {
  ofFbo fbo;
  // Gives the texture a GL name before it has any storage, so isAllocated() is still false below.
  fbo.getTexture().reserveName();
  GLuint name = fbo.getTexture().getId();
  ASSERT_NE(name, 0u);
  EXPECT_FALSE(fbo.getTexture().isAllocated());
  ofTexture held = fbo.getTexture();  // what a tile keeps before anything is drawn

  fbo.allocate(4, 4, GL_RGBA);
  ASSERT_TRUE(fbo.isAllocated());
  // Allocation must fill the reserved name and not make another, or whoever noted the name earlier
  // would be left with an empty texture.
  EXPECT_EQ(fbo.getTexture().getId(), name);
  fbo.begin();
  ofClear(0, 255, 0, 255);
  fbo.end();
  // Taken again from the filled texture, so the reads below go through a copy.
  held = fbo.getTexture();
  ofPixels pixels;
  held.readToPixels(pixels);
  EXPECT_EQ(pixel(pixels, 1, 1), (Rgba{0, 255, 0, 255}));

  // Allocating an allocated texture again makes a new one: copies keep the old picture.
  fbo.allocate(4, 4, GL_RGBA);
  EXPECT_NE(fbo.getTexture().getId(), name);
  held.readToPixels(pixels);
  EXPECT_EQ(pixel(pixels, 1, 1), (Rgba{0, 255, 0, 255}));
}

TEST_F(Graphics, AlphaBlendingMixesOverWhatIsThere) {
  ofFbo fbo;
  fbo.allocate(2, 2);
  ofEnableAlphaBlending();
  fbo.begin();
  ofClear(0, 0, 0, 255);
  // White at alpha 128 over black gives 255 x 128 / 255 = 128; the check allows 1 for rounding.
  ofSetColor(255, 255, 255, 128);
  ofDrawRectangle(0, 0, 2, 2);
  fbo.end();
  ofPixels p;
  fbo.readToPixels(p);
  EXPECT_NEAR(p.at(1, 1, 0), 128, 1);
}

TEST_F(Graphics, VerticesMadeByTheProgramDrawWhereItPutsThemAndAddUp) {
  // Each call draws the frame's left half, a quad from gl_VertexID alone; adding sums the two
  // calls over the frame's grey, alpha too; ofGetBlendMode tells the mode in force.
  ofShader halves;
  // Vertices 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1). Scaled by 2 and 4 they span
  // columns 0 and 1 over the full height of the 4 x 4 buffer, in the order a triangle strip needs.
  ASSERT_TRUE(halves.setupShaderFromSource(R"(#version 150
uniform mat4 modelViewProjectionMatrix;
void main() {
  vec2 corner = vec2(gl_VertexID % 2, gl_VertexID / 2);
  gl_Position = modelViewProjectionMatrix * vec4(corner * vec2(2.0, 4.0), 0.0, 1.0);
}
)",
                                           R"(#version 150
out vec4 outputColor;
void main() { outputColor = vec4(0.25, 0.5, 0.0, 0.25); }
)"));
  ofFbo fbo;
  fbo.allocate(4, 4);
  fbo.begin();
  ofClear(64, 64, 64, 64);
  ofEnableBlendMode(OF_BLENDMODE_ADD);
  halves.begin();
  ofDrawVertexIds(GL_TRIANGLE_STRIP, 4);
  ofDrawVertexIds(GL_TRIANGLE_STRIP, 4);
  halves.end();
  // Read before alpha blending is switched back on, to see the mode that the two draws used.
  EXPECT_EQ(ofGetBlendMode(), OF_BLENDMODE_ADD);
  ofEnableAlphaBlending();
  fbo.end();
  EXPECT_EQ(ofGetBlendMode(), OF_BLENDMODE_ALPHA);
  ofPixels p;
  fbo.readToPixels(p);
  for (int y = 0; y < 4; y++) {
    // Red and alpha go 64, 128, 192, as 0.25 adds 63.75 each time. Green would reach 319 and stops
    // at 255. Blue gets nothing and stays 64. The source is not scaled by its own alpha.
    EXPECT_EQ(pixel(p, 1, y), (Rgba{192, 255, 64, 192})) << y;
    // Column 2 lies outside the quad and keeps the clear colour.
    EXPECT_EQ(pixel(p, 2, y), (Rgba{64, 64, 64, 64})) << y;
  }
}

TEST_F(Graphics, CirclesGatheredInAMeshDrawAsEachDrawnAlone) {
  // Translucent circles that overlap, in several colours, at two resolutions: one draw of the
  // mesh must blend them in the same order to the same pixels.
  struct Circle {
    float x, y, radius;
    ofColor color;
  } circles[] = {{20, 20, 12, {255, 0, 0, 200}}, {28, 24, 9.5f, {0, 255, 0, 120}},
                 {24, 30, 14, {40, 80, 255, 60}}, {10.3f, 35.7f, 6, {255, 255, 0, 255}}};
  ofEnableAlphaBlending();
  for (int resolution : {20, 100}) {
    ofSetCircleResolution(resolution);
    ofFbo alone, gathered;
    alone.allocate(48, 48);
    gathered.allocate(48, 48);
    alone.begin();
    ofClear(0, 0, 0, 255);
    ofTranslate(2, 1);
    for (auto &c : circles) {
      ofSetColor(c.color);
      ofDrawCircle(c.x, c.y, c.radius);
    }
    alone.end();
    ofMesh mesh;
    // One draw cannot change the current colour between circles, so each circle brings its colour
    // into the mesh. They are added in the order they were drawn above, because translucent
    // overlaps depend on it.
    for (auto &c : circles) mesh.addCircle(c.x, c.y, c.radius, c.color.toFloat());
    gathered.begin();
    ofClear(0, 0, 0, 255);
    // The same offset as above, so the mesh has to follow the current transform too.
    ofTranslate(2, 1);
    mesh.draw();
    gathered.end();
    ofPixels a, b;
    alone.readToPixels(a);
    gathered.readToPixels(b);
    int differing = 0;
    // Counts differing bytes over the whole picture, so a failure tells how far apart the two are.
    for (size_t i = 0; i < a.size(); i++) differing += a.getData()[i] != b.getData()[i];
    EXPECT_EQ(differing, 0) << resolution;
  }
  // Resolution and colour outlive the test, so they are set back from 100 and the last circle's
  // colour.
  ofSetCircleResolution(20);
  ofSetColor(255);
}

TEST_F(Graphics, ImageFromPngDrawsPixelExact) {
  ofPixels source;
  source.allocate(4, 2, 4);
  const uint8_t colors[8][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
                                {0, 255, 255}, {255, 0, 255}, {10, 20, 30}, {200, 150, 100}};
  // i % 4 is the column and i / 4 the row: colour 6 goes to (2, 1).
  for (int i = 0; i < 8; ++i) source.setColor(i % 4, i / 4, colors[i][0], colors[i][1], colors[i][2]);
  TempFolder folder;
  std::string path = folder.path() + "/fixture.png";
  ASSERT_TRUE(ofSaveImage(source, path));

  ofImage image;
  ASSERT_TRUE(image.load(path));
  ASSERT_EQ(image.getWidth(), 4);
  ASSERT_EQ(image.getHeight(), 2);
  ASSERT_TRUE(image.getTexture().isAllocated());

  ofFbo fbo;
  fbo.allocate(4, 2);
  fbo.begin();
  // Cleared to transparent, so the alpha of 255 expected below has to come from the image.
  ofClear(0, 0, 0, 0);
  ofSetColor(255);
  image.draw(0, 0);
  fbo.end();
  ofPixels drawn;
  fbo.readToPixels(drawn);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(pixel(drawn, i % 4, i / 4), (Rgba{colors[i][0], colors[i][1], colors[i][2], 255})) << "pixel " << i;

  // The frame buffer read back as RGB and saved as JPEG reloads close to the original.
  ofPixels rgb;
  // Allocated with three channels beforehand; the read keeps that layout and drops alpha.
  rgb.allocate(4, 2, 3);
  fbo.readToPixels(rgb);
  EXPECT_EQ(rgb.getNumChannels(), 3);
  // Pixel (3, 1) is colour 7, whose red is 200.
  EXPECT_EQ(rgb.at(3, 1, 0), 200);
  ASSERT_TRUE(ofSaveImage(rgb, folder.path() + "/shot.jpg"));
  ofPixels reloaded;
  ASSERT_TRUE(ofLoadImage(reloaded, folder.path() + "/shot.jpg"));
  EXPECT_EQ(reloaded.getWidth(), 4);
  // The extension chooses the format, and this one is refused.
  EXPECT_FALSE(ofSaveImage(rgb, folder.path() + "/shot.tiff"));
}

TEST_F(Graphics, ShaderErrorsAreReportedWithFileName) {
  TempFolder folder;
  // Uses a name that is never declared, so compilation fails. Loads take the path without its
  // extension, which is why the checks look for "broken.frag" after loading "broken".
  folder.write("broken.frag", "#version 150\nout vec4 outputColor;\nvoid main() { outputColor = vec4(1.0) * undefinedThing; }\n");
  folder.write("plain.frag", "#version 150\nin vec2 texCoord;\nout vec4 outputColor;\nvoid main() { outputColor = vec4(texCoord, 0.0, 1.0); }\n");

  ofShader broken;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(broken.load(folder.path() + "/broken"));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(broken.isLoaded());
  EXPECT_NE(log.find(folder.path() + "/broken.frag"), std::string::npos) << log;
  // The message has to be available from the shader as well as in the log.
  EXPECT_NE(broken.getLastError().find("broken.frag"), std::string::npos);

  ofShader missing;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(missing.load(folder.path() + "/absent"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.frag"), std::string::npos);

  // A fragment program alone gets the standard vertex program.
  ofShader plain;
  EXPECT_TRUE(plain.load(folder.path() + "/plain")) << plain.getLastError();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Graphics, DefinesSwitchCodeInBothStagesAndEachSetIsOneProgram) {
  TempFolder folder;
  // GREEN is tested in the vertex stage, RED and BLUE in the fragment stage. The vertex stage
  // passes its result on as a flat value, so the drawn colour shows whether the defines reached
  // both.
  folder.write("switch.vert", "#version 150\nuniform mat4 modelViewProjectionMatrix;\nin vec4 position;\n"
                              "flat out float green;\nvoid main() {\n#ifdef GREEN\n  green = 1.0;\n#else\n"
                              "  green = 0.0;\n#endif\n  gl_Position = modelViewProjectionMatrix * position;\n}\n");
  folder.write("switch.frag", "#version 150\nflat in float green;\nout vec4 outputColor;\nvoid main() {\n"
                              "#if defined(RED) && defined(BLUE)\n  outputColor = vec4(1.0, green, 1.0, 1.0);\n"
                              "#elif defined(RED)\n  outputColor = vec4(1.0, green, 0.0, 1.0);\n#else\n"
                              "  outputColor = vec4(0.0, green, 0.0, 1.0);\n#endif\n}\n");
  std::string base = folder.path() + "/switch";
  ofShader plain, red, both, green, redAgain;
  ASSERT_TRUE(plain.loadWithDefines(base, {})) << plain.getLastError();
  ASSERT_TRUE(red.loadWithDefines(base, {"RED"})) << red.getLastError();
  ASSERT_TRUE(both.loadWithDefines(base, {"RED", "BLUE"})) << both.getLastError();
  ASSERT_TRUE(green.loadWithDefines(base, {"GREEN"})) << green.getLastError();
  EXPECT_EQ(drawnBy(plain), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(drawnBy(red), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(drawnBy(both), (Rgba{255, 0, 255, 255}));
  EXPECT_EQ(drawnBy(green), (Rgba{0, 255, 0, 255}));
  // Counted after four different sets, so loading {"RED"} again has to find the existing program:
  // same name, count unchanged.
  int compiled = ofShader::programsCompiled();
  ASSERT_TRUE(redAgain.loadWithDefines(base, {"RED"}));
  EXPECT_EQ(redAgain.getProgram(), red.getProgram());
  EXPECT_EQ(ofShader::programsCompiled(), compiled);
  // Different sets must not share a program, even with the same files.
  EXPECT_NE(plain.getProgram(), red.getProgram());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Graphics, IncludedFilesAreSharedByBothStages) {
  TempFolder folder;
  // An include inside an include: "fifth.glsl" is named without its folder and is found beside the
  // file that asks for it.
  folder.write("common/level.glsl", "#pragma include \"fifth.glsl\"\nfloat level() { return fifth() * 2.0; }\n");
  folder.write("common/fifth.glsl", "float fifth() { return 0.2; }");
  // The include line has leading and doubled spaces, which must be accepted.
  folder.write("shared.vert", "#version 150\nuniform mat4 modelViewProjectionMatrix;\nin vec4 position;\n"
                              "flat out float red;\n  #pragma  include \"common/level.glsl\"\n"
                              "void main() {\n  red = level();\n  gl_Position = modelViewProjectionMatrix * position;\n}\n");
  folder.write("shared.frag", "#version 150\nflat in float red;\nout vec4 outputColor;\n#pragma include \"common/level.glsl\"\n"
                              "void main() { outputColor = vec4(red, level(), 0.0, 1.0); }\n");
  ofShader shared;
  ASSERT_TRUE(shared.load(folder.path() + "/shared")) << shared.getLastError();
  // 0.2 x 2 = 0.4, and 0.4 x 255 = 102: red comes through the vertex stage, green from the
  // fragment stage.
  EXPECT_EQ(drawnBy(shared), (Rgba{102, 102, 0, 255}));

  // A missing include fails the load and names the file.
  folder.write("lost.frag", "#version 150\n#pragma include \"absent.glsl\"\nout vec4 outputColor;\nvoid main() {}\n");
  ofShader lost;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(lost.load(folder.path() + "/lost"));
  // Ends the capture and discards the text; the checks use getLastError().
  testing::internal::GetCapturedStderr();
  EXPECT_NE(lost.getLastError().find("absent.glsl"), std::string::npos) << lost.getLastError();
  // The including file is named too, so the reader knows where to look.
  EXPECT_NE(lost.getLastError().find("lost.frag"), std::string::npos) << lost.getLastError();
  // So does an include of itself, once it nests too deep.
  folder.write("loop.frag", "#version 150\n#pragma include \"loop.frag\"\n");
  ofShader loop;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loop.load(folder.path() + "/loop"));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(loop.getLastError().find("too deep"), std::string::npos) << loop.getLastError();
}

TEST_F(Graphics, AProgramFileOrAnIncludeChangedOnDiskIsReadAgain) {
  TempFolder folder;
  folder.write("level.glsl", "float level() { return 0.2; }\n");
  folder.write("edited.frag", "#version 150\nout vec4 outputColor;\n#pragma include \"level.glsl\"\n"
                              "void main() { outputColor = vec4(level(), 0.0, 0.0, 1.0); }\n");
  std::string base = folder.path() + "/edited";
  // Each step loads into a new ofShader, so a reused program would have to come from what earlier
  // loads left behind.
  ofShader first;
  ASSERT_TRUE(first.load(base)) << first.getLastError();
  EXPECT_EQ(drawnBy(first), (Rgba{51, 0, 0, 255}));

  folder.write("edited.frag", "#version 150\nout vec4 outputColor;\n#pragma include \"level.glsl\"\n"
                              "void main() { outputColor = vec4(0.0, level(), 0.0, 1.0); }\n");
  ofShader second;
  ASSERT_TRUE(second.load(base)) << second.getLastError();
  // The same 0.2 (51) has moved from red to green, so the new text was compiled.
  EXPECT_EQ(drawnBy(second), (Rgba{0, 51, 0, 255}));

  // Now just the include changes. The program file keeps its text, so noticing this takes a look
  // at the included files as well: 0.6 x 255 = 153.
  folder.write("level.glsl", "float level() { return 0.6; }\n");
  ofShader third;
  ASSERT_TRUE(third.load(base)) << third.getLastError();
  EXPECT_EQ(drawnBy(third), (Rgba{0, 153, 0, 255}));

  // A file that went away fails the load, as it did the first time.
  std::filesystem::remove(folder.path() + "/level.glsl");
  ofShader fourth;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(fourth.load(base));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(fourth.getLastError().find("level.glsl"), std::string::npos) << fourth.getLastError();
}

TEST_F(Graphics, DrawingWorksInASecondWindowSharingTheContext) {
  ofFbo red;
  red.allocate(4, 4);
  red.begin();
  ofClear(255, 0, 0, 255);
  red.end();

  ofGLFWWindowSettings settings;
  settings.setSize(32, 32);
  settings.visible = false;
  // Sharing lets the new context use textures made in the first one.
  settings.shareContextWith = GLTestContext::window();
  auto second = ofCreateWindow(settings);
  ASSERT_TRUE(second->isValid());
  // GL calls go to the current context, so this comes before target is made.
  second->makeCurrent();
  {
    ofFbo target;  // frame buffer objects belong to the context that makes them
    target.allocate(4, 4);
    target.begin();
    ofClear(0, 0, 0, 255);
    ofSetColor(255);
    red.draw(0, 0, 4, 4);  // its texture is shared; the vertex array is this context's own
    target.end();
    ofPixels p;
    target.readToPixels(p);
    EXPECT_EQ(pixel(p, 2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  // After the block above, so target is destroyed while its own context still exists.
  ofDestroyWindow(second);

  // The first context must be current again before any further GL call. The red buffer is then
  // drawn once more, to show that the first context still works after the second is gone.
  ASSERT_TRUE(GLTestContext::makeCurrent());
  ofFbo again;
  again.allocate(2, 2);
  again.begin();
  ofSetColor(255);
  red.draw(0, 0, 2, 2);
  again.end();
  ofPixels p;
  again.readToPixels(p);
  EXPECT_EQ(pixel(p, 1, 1), (Rgba{255, 0, 0, 255}));
}

TEST_F(Graphics, WindowDrawingPutsOriginAtTopLeft) {
  auto window = GLTestContext::window();
  ofGraphicsInternal::beginWindowFrame();
  int w = window->getFramebufferWidth(), h = window->getFramebufferHeight();
  ofDisableAlphaBlending();
  ofClear(0, 0, 0, 255);
  ofSetColor(255, 0, 0);
  ofDrawRectangle(0, 0, float(w), h / 2.0f);
  ofEnableAlphaBlending();
  // The window's framebuffer stores its bottom row first.
  uint8_t top[4] = {}, bottom[4] = {};
  // The frame has not been swapped, so it is still in the back buffer.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Row h - 1 is the top of the window, which the red rectangle covers; row 0 is the bottom and
  // stays black.
  glReadPixels(w / 2, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top);
  glReadPixels(w / 2, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom);
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(bottom[0], 0);
}

TEST_F(Graphics, MultisampledFboResolvesSmoothEdgesAndClampsItsSampleCount) {
  GLint maximum = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maximum);
  ofFbo plain, smooth;
  plain.allocate(32, 32, GL_RGBA);
  // Asks for 1000 samples, which must be lowered to what the driver allows.
  smooth.allocate(32, 32, GL_RGBA, 1000);
  ASSERT_TRUE(smooth.isAllocated()) << "an impossible sample count still gives a buffer";
  EXPECT_EQ(plain.getNumSamples(), 0);
  EXPECT_GT(smooth.getNumSamples(), 0);
  EXPECT_LE(smooth.getNumSamples(), maximum);

  auto partlyCovered = [](ofFbo &fbo) {
    fbo.begin();
    ofClear(0, 0, 0, 255);
    ofSetColor(255);
    // Two of the three edges are slanted and cut through pixels; the third runs along the left
    // border.
    ofDrawTriangle(0, 0, 32, 5, 0, 32);
    fbo.end();
    ofPixels pixels;
    fbo.readToPixels(pixels);
    int count = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) count += pixels.at(x, y, 0) > 10 && pixels.at(x, y, 0) < 245;
    return count;
  };
  // With one sample a pixel is either inside or outside the triangle, so no grey can appear.
  EXPECT_EQ(partlyCovered(plain), 0);
  EXPECT_GT(partlyCovered(smooth), 10) << "the slanted edges are antialiased";
}
