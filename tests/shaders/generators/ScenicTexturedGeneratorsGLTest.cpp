/*
 * Checks scenic and textured generators from their settings to the picture they draw. Two tables
 * pin the parameter lists and the uniforms that follow from them; the remaining tests cover saving
 * and reloading, programs compiled per mix of settings, ignored inputs, texture choices, and state
 * left behind in frames, in the drawing style or in a program. Time is set in a shared service
 * before the renders that depend on it. The audio source and the drawing colour are shared as
 * well, so the tests that change them set them back at the end.
 */
#include "audio/AudioSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofGraphics.h"
#include "params/TimeService.h"
#include "shaders/generators/DirtyPlasmaShader.h"
#include "shaders/generators/GyroidsShader.h"
#include "shaders/generators/IsoFractShader.h"
#include "shaders/generators/MotionBlurTextureShader.h"
#include "shaders/generators/MountainsShader.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

class ScenicTexturedGenerators : public GraphGLTest {};

// Makes each generator with its defaults and compares its settings with a row of the table. The
// lists are compared as whole vectors, so a parameter that moves, is renamed or is added fails
// just as a missing one does.
TEST_F(ScenicTexturedGenerators, SettingsHoldTheirNamesListsAndPins) {
  struct Case {
    ShaderType type;
    std::string settingsName;
    std::vector<std::string> list;  // the parameter list, in order
    // Counted apart from the list because a listed parameter need not have an oscillator:
    // Mountains lists 12 and has 8, and Vertex lists 11 and has none.
    size_t oscillators;
    int inputs;
    // Empty when the generator has no audio-reactive parameter.
    std::string audioParameter;
  } cases[] = {
      {ShaderTypeGalaxy, "Galaxy", {"Color Scale", "Star Count", "Moon Phase", "Sky Brightness", "Galaxy Scale", "Camera Speed"}, 6, 1, ""},
      {ShaderTypeMountains, "Mountains",
       {"Background Color", "Alpha", "Height Scale", "Y Translate", "Crinkle", "Stretch", "Slide", "Angle", "Z Distance",
        "Mountain Color", "Valley Color", "Fade"},
       8, 1, ""},
      {ShaderTypeFuji, "Fuji",
       {"cloud1Y", "cloud1X", "cloud2Y", "cloud2X", "speed", "Sun Size", "Snow Level", "Grid Density", "Fuji Steepness",
        "Grid Angle", "Grid Square Size"},
       11, 0, ""},
      {ShaderTypeCloud, "Clouds", {"Speed", "Cloud Scale", "Cloud Dark", "Cloud Light", "Cloud Cover", "Cloud Alpha", "Sky Tint"}, 7, 0, ""},
      {ShaderTypeTriangleMap, "Triangle Land", {"Speed", "Scale"}, 2, 1, ""},
      {ShaderTypeVertex, "Vertex",
       {"Color", "Layer Count", "Net Speed", "Sparkle Intensity", "Line Thickness", "Net Rotation", "Glow Strength",
        "Color Mode", "Pulse Frequency", "Net Scale", "Edge Fade"},
       0, 1, ""},
      {ShaderTypeGyroids, "Gyroids", {"Palette Morph", "Gyroid Complexity", "Surface Distortion", "Max Steps", "AO Intensity", "Fresnel"}, 5, 1, ""},
      {ShaderTypeWarpspeed, "Warpspeed", {"speed"}, 1, 1, ""},
      {ShaderTypeMotionBlurTexture, "MotionBlurTexture", {"texture"}, 0, 1, ""},
      {ShaderTypeCloudyShapes, "CloudyShapes", {"shaderValue", "Speed"}, 2, 1, ""},
      {ShaderTypeCompanions, "Companions", {"Position X", "Position Y"}, 2, 1, ""},
      {ShaderTypeGlassy, "Glassy", {"shaderValue"}, 1, 1, ""},
      {ShaderTypePlasma, "Plasma", {"Speed", "Color", "Alpha", "Gamma", "Beta", "Delta"}, 6, 0, ""},
      {ShaderTypeFractal, "Fractal", {"zoom"}, 1, 0, ""},
      {ShaderTypeGridRun, "Cyber Run", {"Zoom", "Perspective", "Color", "Grid Skew", "Line Wobble", "Fog Position"}, 5, 1, ""},
      {ShaderTypeIsoFract, "Isofractal", {"alpha", "beta", "gamma", "delta"}, 4, 1, "gamma"},
      {ShaderTypeChromeGrill, "ChromeGrill", {"Color", "Warp"}, 2, 1, "Warp"},
      {ShaderTypeCosmos, "Cosmos",
       {"shaderValue", "Warp", "Sun Size", "Sun Color R", "Sun Color G", "Sun Color B", "Sun Spread", "Star Count",
        "Star Scale", "Star Brightness"},
       10, 1, ""},
      {ShaderTypeHeptagons, "Heptagons", {"Color Tint", "Color Threshold"}, 1, 1, ""},
      {ShaderTypeBreathe, "Breathe", {"Zoom", "Warp Speed", "Color Shift"}, 3, 1, ""},
      {ShaderTypePlasmor, "Plasmor", {"Beta", "Gamma"}, 2, 1, ""},
  };
  for (auto &c : cases) {
    auto shader = makeGenerator(c.type);
    std::string name = shaderTypeName(c.type);
    EXPECT_EQ(shader->settings->name, c.settingsName) << name;
    std::vector<std::string> list;
    for (auto &parameter : shader->settings->parameters) list.push_back(parameter->name);
    EXPECT_EQ(list, c.list) << name;
    EXPECT_EQ(shader->settings->oscillators.size(), c.oscillators) << name;
    EXPECT_EQ(shader->inputCount(), c.inputs) << name;
    // This may be null, so the check below turns null into an empty string before comparing it
    // with the table.
    auto audio = shader->settings->audioReactiveParameter;
    EXPECT_EQ(audio ? audio->name : "", c.audioParameter) << name;
  }
}

// Sets at most one parameter per row, shades, and compares what the program then holds. Rows with
// an empty label pin the defaults, and the others pin how a setting is converted or combined on
// its way to the uniform.
TEST_F(ScenicTexturedGenerators, SendTheirParametersAsTheProgramsRead) {
  struct Case {
    ShaderType type;
    std::string label;  // the parameter to set, or empty for the defaults
    float value;
    std::string uniform;
    // Its length also says how many components to read. Companions sets only Position Y, and its
    // two values show the default 0.5 still in front of the new 0.2.
    std::vector<float> expected;
    // True for uniforms the program declares as integers. Fractions are cut off and not rounded:
    // Max Steps at 150.7 arrives as 150.
    bool integer = false;
    // Matters to the rows whose uniform is the clock times a speed: Fuji at speed 2 sends 1.5 * 2
    // = 3, and Clouds at speed 0.5 and time 2 sends 1.
    float time = 1.5f;
  } cases[] = {
      // Mountains' "Slide" starts below zero, and is sent as it is.
      {ShaderTypeMountains, "", 0, "rotateZ", {-0.1f}},
      {ShaderTypeMountains, "Alpha", 0.4f, "color", {0, 0, 0, 0.4f}},
      {ShaderTypeMountains, "Mountain Color", -1, "mountainColor", {1, 1, 1}},
      {ShaderTypeVertex, "", 0, "netSpeed", {0.1f}},
      {ShaderTypeVertex, "Color Mode", 2, "colorMode", {2}, true},
      {ShaderTypeVertex, "", 0, "color", {0, 0, 0}},
      {ShaderTypeGyroids, "", 0, "maxSteps", {100}, true},
      {ShaderTypeGyroids, "Max Steps", 150.7f, "maxSteps", {150}, true},
      {ShaderTypeFuji, "speed", 2, "time", {3}},
      {ShaderTypeFuji, "cloud1X", 0.3f, "cloud1", {0.3f, 0}},
      {ShaderTypeCloud, "Speed", 0.5f, "time", {1}, false, 2},
      {ShaderTypeCloudyShapes, "Speed", 2, "time", {2}, false, 1},
      {ShaderTypeCloudyShapes, "", 0, "shaderValue", {0.5f}},
      {ShaderTypeMotionBlurTexture, "", 0, "shaderValue", {0.5f}},
      {ShaderTypeCore, "", 0, "u_count", {20}},
      {ShaderTypeCompanions, "Position Y", 0.2f, "position", {0.5f, 0.2f}},
      {ShaderTypePlasma, "", 0, "sourceDimensions", {64, 36}},
      {ShaderTypeWarp, "Colormap Type", 3, "colormapType", {3}, true},
      {ShaderTypeWarp, "Colormap Type", 0, "colormapType", {0}, true},
      {ShaderTypeWarp, "Complexity", 4, "complexity", {4}},
      {ShaderTypeGridRun, "", 0, "color", {1, 0.5f, 1}},
      {ShaderTypeCosmos, "", 0, "shaderValue", {0.5f}},
      {ShaderTypeCosmos, "", 0, "u_sunColor", {1, 0.5f, 2.1f}},
      {ShaderTypeHeptagons, "", 0, "color", {0, 0, 0}},
      {ShaderTypeHeptagons, "", 0, "colorThreshold", {0.8f}},
      {ShaderTypeBreathe, "Zoom", 1.7f, "pulseIntensity", {1.7f}},
  };
  for (auto &c : cases) {
    auto shader = makeGenerator(c.type);
    // An empty label matches none of the names, which is how the default rows leave the settings
    // untouched.
    for (auto &parameter : shader->settings->parameters)
      if (parameter->name == c.label) parameter->setValue(c.value);
    TimeService::getService()->time->setValue(c.time);
    auto sent = sentAfterShade(*shader, c.uniform, int(c.expected.size()), c.integer);
    for (size_t i = 0; i < c.expected.size(); i++)
      EXPECT_NEAR(sent[i], c.expected[i], 1e-6) << shaderTypeName(c.type) << " " << c.uniform << "[" << i << "]";
  }
}

TEST_F(ScenicTexturedGenerators, MountainsSlideRangeHoldsItsDefaultAndColoursSurviveASave) {
  auto mountains = std::static_pointer_cast<MountainsShader>(makeGenerator(ShaderTypeMountains, "mountains"));
  auto &slide = *mountains->settings->slide;
  EXPECT_FLOAT_EQ(slide.value, -0.1f);
  // The default of -0.1 must lie inside the range, so the minimum has to reach below zero.
  EXPECT_LE(slide.min, slide.value);
  *mountains->settings->valleyColor->color = {0.2f, 0.4f, 0.6f, 1};
  nlohmann::json saved = mountains->serialize();
  mountains->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<MountainsShader>(makeGenerator(ShaderTypeMountains, "mountains", saved));
  // The changed colour must come back and the untouched one must still be white, which also shows
  // that the two are not mixed up when saved or loaded.
  EXPECT_EQ(*loaded->settings->valleyColor->color, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(*loaded->settings->mountainColor->color, (std::array<float, 4>{1, 1, 1, 1}));
}

// The program in use depends on two switches, complexity above 1 and distortion above 0, giving
// four mixes. The test tells which one is in use from the active uniforms, since a uniform that
// the compiled code doesn't read is not active.
TEST_F(ScenicTexturedGenerators, GyroidsCompilesTheFinestGyroidAndTheDistortionInOnlyWhileTheyShow) {
  auto gyroids = std::static_pointer_cast<GyroidsShader>(makeGenerator(ShaderTypeGyroids, "gyroids"));
  auto &complexity = *gyroids->settings->gyroidComplexity;
  auto &distortion = *gyroids->settings->surfaceDistortion;
  auto input = frameOf(128, 72);
  auto canvas = frameOf(128, 72);
  TimeService::getService()->time->setValue(2);
  // One row per mix of the two switches. 1 and 0 are the values at which a feature is off, so the
  // first row is the plainest program.
  struct Case {
    float complexity, distortion;
    bool finest, distorted;  // what the program in use reads
  } cases[] = {{1, 0, false, false}, {1.5f, 0, true, false}, {1, 0.3f, false, true}, {3, 0.2f, true, true}};
  std::vector<ofPixels> pictures;
  // Renders every mix in order and refills the list from empty, so a second call gives pictures at
  // the same indices as the first.
  auto renderAll = [&] {
    pictures.clear();
    for (auto &c : cases) {
      complexity.setValue(c.complexity);
      distortion.setValue(c.distortion);
      pictures.push_back(renderGenerator(*gyroids, input, canvas));
      auto uniforms = activeUniforms(*gyroids);
      // count() gives 0 or 1 here, so the expected flag is turned into a size to compare with it.
      EXPECT_EQ(uniforms.count("surfaceDistortion"), size_t(c.distorted)) << c.complexity << " " << c.distortion;
      EXPECT_TRUE(uniforms.count("gyroidComplexity"));
      // The complexity must reach whichever program was picked, and not only the one that was
      // compiled first.
      EXPECT_EQ(sentAfterShade(*gyroids, "gyroidComplexity", 1), std::vector<float>{c.complexity});
    }
  };
  renderAll();
  // Each switch shows: the finest gyroid carves the walls, the distortion ripples them.
  for (size_t i = 0; i < pictures.size(); i++)
    for (size_t j = i + 1; j < pictures.size(); j++) EXPECT_FALSE(samePixels(pictures[i], pictures[j])) << i << " " << j;
  // Coming back to a mix renders the same picture from the program compiled the first time.
  auto first = pictures;
  // Taken after the first round, when each mix has been rendered once, so any compilation in the
  // second round shows as a higher count.
  int compiled = ofShader::programsCompiled();
  renderAll();
  EXPECT_EQ(ofShader::programsCompiled(), compiled);
  for (size_t i = 0; i < pictures.size(); i++) EXPECT_TRUE(samePixels(pictures[i], first[i])) << i;
}

TEST_F(ScenicTexturedGenerators, FujiAndCloudsIgnoreTheirInput) {
  auto black = frameOf(128, 72), white = frameOf(128, 72);
  fillFrame(*black, {0, 0, 0, 255});
  fillFrame(*white, {255, 255, 255, 255});
  auto canvas = frameOf(128, 72);
  // Set once for both renders of a generator, so that the input is the only thing that differs
  // between them.
  TimeService::getService()->time->setValue(2);
  for (ShaderType type : {ShaderTypeFuji, ShaderTypeCloud}) {
    auto shader = makeGenerator(type);
    ofPixels onBlack = renderGenerator(*shader, black, canvas);
    ofPixels onWhite = renderGenerator(*shader, white, canvas);
    EXPECT_TRUE(samePixels(onBlack, onWhite)) << shaderTypeName(type);
  }
  // A generator that does read its input, for contrast.
  auto galaxy = makeGenerator(ShaderTypeGalaxy);
  EXPECT_FALSE(samePixels(renderGenerator(*galaxy, black, canvas), renderGenerator(*galaxy, white, canvas)));
}

// Checks the wrap mode that drawing leaves on the input and on the canvas. It belongs to the
// texture and outlasts the draw, so a repeating mode left behind would make a later node that
// samples past the edge pick up the opposite side.
TEST_F(ScenicTexturedGenerators, PlasmaLeavesItsFrameClampedForTheNodesAfterIt) {
  auto plasma = makeGenerator(ShaderTypePlasma);
  auto frame = frameOf(96, 54);
  auto canvas = frameOf(96, 54);
  ofPixels picture = renderGenerator(*plasma, frame, canvas);
  EXPECT_FALSE(flat(picture));
  for (ofFbo *fbo : {frame.get(), canvas.get()}) {
    // Starts at 0, which is not GL_CLAMP_TO_EDGE, so a query that writes nothing can't pass.
    GLint s = 0, t = 0;
    glBindTexture(GL_TEXTURE_2D, fbo->getTexture().getId());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(s, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(t, GL_CLAMP_TO_EDGE);
  }
}

namespace {
// A generator drawing a texture of the catalogue: its default for a new node, a choice by index,
// none at index 0, and the saved choice drawn again after a reload.
template <class TextureShader>
void expectTextureChoice(ShaderType type, const std::string &defaultName) {
  auto shader = std::static_pointer_cast<TextureShader>(makeGenerator(type, "textured"));
  // A reference into this generator's settings, valid to the end because shader is still held
  // after the reloaded one is made.
  auto &names = shader->settings->textureNames;
  // Index 2 is used below, so the catalogue needs at least two textures besides the "No Texture"
  // entry.
  ASSERT_GT(names.size(), 2u);
  EXPECT_EQ(names[0], "No Texture");
  ASSERT_TRUE(shader->texture);
  EXPECT_EQ(shader->texture->name, defaultName);

  shader->selectTexture(0);
  EXPECT_FALSE(shader->texture);
  shader->selectTexture(2);
  ASSERT_TRUE(shader->texture);
  EXPECT_EQ(shader->texture->name, names[2]);

  // The choice is saved from this parameter and read back from it after the reload, so it is set
  // here and not left to selectTexture().
  shader->settings->texture->setValue(2);
  nlohmann::json saved = shader->serialize();
  shader->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<TextureShader>(makeGenerator(type, "textured", saved));
  ASSERT_TRUE(loaded->texture);
  EXPECT_EQ(loaded->texture->name, names[2]);
  EXPECT_EQ(loaded->settings->texture->intValue, 2);
  // The helper runs more than once in a test under the same id, so the last generator's parameters
  // are unregistered too.
  loaded->settings->unregisterParameters();
}
} // namespace

TEST_F(ScenicTexturedGenerators, TextureGeneratorsStartWithTheirDefaultOrTheSavedChoice) {
  expectTextureChoice<DirtyPlasmaShader>(ShaderTypeDirtyPlasma, "Granite");
  expectTextureChoice<MotionBlurTextureShader>(ShaderTypeMotionBlurTexture, "bark1");
  // Motion Blur saves only its choice: "shaderValue" is held outside the lists.
  nlohmann::json saved = makeGenerator(ShaderTypeMotionBlurTexture)->settings->serialize();
  EXPECT_EQ(saved["param"].size(), 1u);
  EXPECT_TRUE(saved["param"].contains("texture"));
  EXPECT_TRUE(saved["osc"].empty());
}

// Follows the generator's own frame through three renders: the first allocates it at 96x54 and
// copies the picture in, the second draws at 128x72 and leaves its size alone, and the third is
// handed that very frame as its canvas.
TEST_F(ScenicTexturedGenerators, IsofractalAsASourceKeepsACopyInItsOwnFrame) {
  auto iso = std::static_pointer_cast<IsoFractShader>(makeGenerator(ShaderTypeIsoFract));
  auto input = frameOf(96, 54);
  auto scratch = frameOf(96, 54);
  ofPixels picture = renderGenerator(*iso, input, scratch);
  // Both the pointer and the allocation are checked before the frame is read, and a failure stops
  // the test.
  ASSERT_TRUE(iso->canvas && iso->canvas->isAllocated());
  EXPECT_EQ(iso->canvas->getWidth(), 96);
  ofPixels copy;
  iso->canvas->readToPixels(copy);
  EXPECT_TRUE(samePixels(picture, copy));

  // A copy never reallocates the frame; in the graph the canvas is the frame and nothing is copied.
  auto larger = frameOf(128, 72);
  renderGenerator(*iso, larger, frameOf(128, 72));
  EXPECT_EQ(iso->canvas->getWidth(), 96);
  // Kept aside so that the check after the render can tell whether the generator swapped its frame
  // for another.
  auto own = iso->canvas;
  renderGenerator(*iso, input, own);
  EXPECT_EQ(iso->canvas, own);
}

TEST_F(ScenicTexturedGenerators, CoreGivesBackTheDrawingColour) {
  auto core = makeGenerator(ShaderTypeCore);
  // A colour far from white, so a generator that left white behind would show up in the green
  // channel, where 200 / 255 is about 0.78.
  ofSetColor(10, 200, 30, 255);
  renderGenerator(*core, frameOf(64, 36), frameOf(64, 36));
  ofFloatColor colour = ofGetStyleColor();
  EXPECT_NEAR(colour.g, 200 / 255.0f, 1e-3);
  EXPECT_NEAR(colour.a, 1.0f, 1e-3);
  // The drawing colour is global, so it goes back to white for whatever draws next.
  ofSetColor(255);
}

namespace {
// A source that does nothing by itself, so its spectrum holds exactly what the test writes into
// it.
struct SilentSource : AudioSource {
  AudioSourceType type() override { return AudioSourceTypeFile; }
  void setup() override {}
  void teardown() override {}
};
} // namespace

TEST_F(ScenicTexturedGenerators, DancingSquaresSendTheSpectrumOnlyWhenThereIsOne) {
  auto squares = makeGenerator(ShaderTypeDancingSquares);
  EXPECT_TRUE(squares->settings->parameters.empty());
  auto &service = *AudioSourceService::getService();
  // Kept so that the shared service gets its selection back in the last line.
  auto previous = service.selectedAudioSource;
  service.selectedAudioSource = nullptr;
  // Uniforms start at zero when a program is linked, so 0 here means that nothing was sent without
  // a source. One element, audio[3], stands for the array.
  EXPECT_EQ(sentAfterShade(*squares, "audio[3]", 1)[0], 0.0f);

  auto source = std::make_shared<SilentSource>();
  service.selectedAudioSource = source;
  source->analysis.spectrum.assign(256, 0.5f);
  EXPECT_EQ(sentAfterShade(*squares, "audio[3]", 1)[0], 0.5f);
  // A spectrum still filling leaves what the program last received.
  source->analysis.spectrum.assign(10, 0.9f);
  // Ten values would cover index 3, so sending the short spectrum would show 0.9 here. The 0.5
  // from the full 256 values must still be there.
  EXPECT_EQ(sentAfterShade(*squares, "audio[3]", 1)[0], 0.5f);
  service.selectedAudioSource = previous;
}
