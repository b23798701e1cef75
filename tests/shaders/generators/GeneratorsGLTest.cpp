/*
 * Checks the generators on a real GL context: their programs' uniforms, their pictures, their
 * panel-independent settings and what survives a save. Most tests make a generator, set its
 * parameters, render it into a small canvas and probe pixels or read uniforms back. Two clocks
 * drive the pictures, the TimeService value that a test sets and the application time that
 * DrivenClock advances, and a test has to move the one its generator runs on. The tables of
 * expected uniforms double as the lists of generators to loop over.
 */
#include "core/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofUtils.h"
#include "params/TimeService.h"
#include "shaders/generators/OctahedronShader.h"
#include "shaders/generators/RingsShader.h"
#include "shaders/generators/SimpleBarsShader.h"
#include "shaders/generators/SimpleShapeShader.h"
#include "shaders/generators/SpiralShader.h"
#include "shaders/generators/TwistedCubesShader.h"
#include "support/DrivenClock.h"
#include "support/GeneratorProbes.h"
#include "support/GeneratorTables.h"
#include "support/GraphGLTest.h"
#include "support/ShaderChecks.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
// Generators that run on application time rather than the TimeService clock.
const std::set<ShaderType> ApplicationTime = {ShaderTypeCloudyTunnel, ShaderTypeFireflies, ShaderTypeMist,
                                              ShaderTypeAerogel, ShaderTypeCompanions};
} // namespace

class Generators : public GraphGLTest {};

// Every generator table: each program is loaded and uses its uniforms with their types.
TEST_F(Generators, ProgramsDeclareEveryUniformWithItsType) {
  for (auto &[type, expected] : ProgramUniforms) {
    auto shader = makeGenerator(type);
    // A missing shader or program ends the test at once, as the lines after it query that program.
    ASSERT_TRUE(shader) << type;
    ASSERT_TRUE(shader->shader.isLoaded()) << shaderTypeName(type) << ": " << shader->shader.getLastError();
    // GL lists only the uniforms a program really uses, so one that is declared but has no effect
    // on the output can be missing from this map.
    auto uniforms = activeUniforms(*shader);
    for (auto &[name, glType] : expected) {
      // Checked before the lookup below, because indexing a map with a missing name would insert
      // an entry.
      ASSERT_TRUE(uniforms.count(name)) << shaderTypeName(type) << " does not use \"" << name << "\"";
      EXPECT_EQ(uniforms[name], glType) << shaderTypeName(type) << " " << name;
    }
  }
  expectProgramUniforms(AudioUniforms);
  expectProgramUniforms(ParticleUniforms);
  EXPECT_FALSE(makeGenerator(ShaderTypeAudioGraph)->shader.isLoaded()) << "Audio Graph draws without a program";
  EXPECT_TRUE(makeGenerator(ShaderTypeFullHouse)->shader.isLoaded()) << "loaded, though Full House draws without it";
}

// The plain and the particle generators: not flat, and on the clock's later time a different picture.
TEST_F(Generators, MoveWithTimeAndAreNotFlat) {
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  DrivenClock clock;
  std::vector<ShaderType> types;
  for (auto &[type, expected] : ProgramUniforms) types.push_back(type);
  for (auto &[type, expected] : ParticleUniforms) types.push_back(type);
  for (ShaderType type : types) {
    auto shader = makeGenerator(type);
    std::string name = shaderTypeName(type);
    // Both clocks move between the two renders, the TimeService from 0.5 to 2 and the application
    // time by 0.3 seconds, so the same check fits generators on either one.
    TimeService::getService()->time->setValue(0.5f);
    ofPixels first = renderGenerator(*shader, input, canvas);
    clock.advance(0.3);
    TimeService::getService()->time->setValue(2.0f);
    ofPixels second = renderGenerator(*shader, input, canvas);
    if (type == ShaderTypeDiffusion) {
      // It draws nothing: the canvas stays as the caller cleared it.
      EXPECT_TRUE(flat(second));
      EXPECT_EQ(at(second, 100, 100), (Rgba{0, 0, 0, 255}));
      // Its picture never changes, so the checks for content and movement below do not apply.
      continue;
    }
    EXPECT_FALSE(flat(first)) << name;
    EXPECT_FALSE(flat(second)) << name;
    EXPECT_FALSE(samePixels(first, second)) << name << " does not move";
  }
}

// A generator that says it shades opaque has its canvas taken as the frame without a copy: every
// pixel must then be opaque, over a transparent canvas and a half-transparent input.
TEST_F(Generators, ThoseThatShadeOpaqueCoverTheCanvasWithOpaquePixels) {
  auto input = gradientFrame(256, 144);
  auto canvas = frameOf(256, 144);
  // Counts the generators that were really checked; without it the test would pass with nothing
  // tested if none shaded opaque.
  int opaque = 0;
  for (auto &[type, expected] : ProgramUniforms) {
    auto shader = makeGenerator(type);
    if (!shader->shadesOpaque()) continue;
    ++opaque;
    glFinish();
    fillFrame(*canvas, Clear);
    shader->shade(input, canvas);
    ofPixels pixels;
    canvas->readToPixels(pixels);
    int seeThrough = 0;
    // Byte 3 is the alpha of the first RGBA pixel, and steps of 4 reach the alpha of each later
    // one.
    for (size_t i = 3; i < pixels.size(); i += 4) seeThrough += pixels.getData()[i] != 255;
    EXPECT_EQ(seeThrough, 0) << shaderTypeName(type);
  }
  EXPECT_GT(opaque, 0);
}

// Vortex Cubes draws its cubes at every moment: a ray that starts inside a cube shows one flat
// colour most of the time and only now and then a picture.
TEST_F(Generators, VortexCubesDrawsItsCubesAtEveryMoment) {
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  DrivenClock clock;
  auto shader = makeGenerator(ShaderTypeTwistedCubes);
  ASSERT_TRUE(shader);
  // The moments are spread unevenly over eleven seconds, so that a view that is flat only part of
  // the time is likely to be caught.
  for (float time : {0.5f, 2.25f, 4.0f, 7.0f, 11.5f}) {
    TimeService::getService()->time->setValue(time);
    clock.advance(0.3);
    EXPECT_FALSE(flat(renderGenerator(*shader, input, canvas))) << "at " << time << " s";
  }
}

// The share of pixels that differ between two pictures of one size.
static double differingShare(const ofPixels &a, const ofPixels &b) {
  // Compares four bytes at a time, so a pixel counts once however many of its channels differ.
  // Both pictures need the same size, since b is read over the length of a. At 256 by 144 there
  // are 147456 bytes, or 36864 pixels, so a share of 0.002 allows 73 stray pixels and 0.1 means at
  // least 3687.
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    differing += !std::equal(a.getData() + i, a.getData() + i + 4, b.getData() + i);
  return 4.0 * differing / a.size();
}

TEST_F(Generators, VortexCubesLeavesTheSphereOutOfTheProgramOnlyAtSharpCubes) {
  auto shader = std::static_pointer_cast<TwistedCubesShader>(makeGenerator(ShaderTypeTwistedCubes));
  auto &shape = *shader->settings->shape;
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  TimeService::getService()->time->setValue(3.1f);
  ofPixels sharp = renderGenerator(*shader, input, canvas);
  // The settings start at sharp cubes, for which the program is built without the sphere term and
  // so has no "shape" uniform.
  EXPECT_EQ(activeUniforms(*shader).count("shape"), 0u);
  // The program with the sphere term draws the same sharp cubes, but for the rounding of its
  // blend, which can tip a stray pixel's march by a step.
  shader->shader.loadWithDefines("shaders/TwistedCubes", {});
  EXPECT_LT(differingShare(renderGenerator(*shader, input, canvas), sharp), 0.002);
  // Below, the sphere rounds them.
  shape.setValue(0.9f);
  // Rendering at 0.9 has to bring in the program that reads "shape", and at least a tenth of the
  // picture must visibly change.
  ofPixels rounded = renderGenerator(*shader, input, canvas);
  EXPECT_EQ(activeUniforms(*shader).count("shape"), 1u);
  EXPECT_GT(differingShare(rounded, sharp), 0.1);
  // Counted once both variants have been compiled, so going back to 1 has to find the first
  // program again rather than compile a third time. That matters while someone drags the slider
  // across its end.
  int compiled = ofShader::programsCompiled();
  shape.setValue(1);
  EXPECT_TRUE(samePixels(renderGenerator(*shader, input, canvas), sharp));
  EXPECT_EQ(ofShader::programsCompiled(), compiled);
}

TEST_F(Generators, ApplicationTimeGeneratorsIgnoreTheStoppedClock) {
  auto input = frameOf(128, 72);
  auto canvas = frameOf(128, 72);
  // This clock stays at 3 for the whole test and only the application time advances. Wavy is the
  // counterexample: it is not in the set, so its two pictures have to be equal.
  TimeService::getService()->time->setValue(3);
  DrivenClock clock;
  for (ShaderType type :
       {ShaderTypeCloudyTunnel, ShaderTypeMist, ShaderTypeAerogel, ShaderTypeCompanions, ShaderTypeWavy}) {
    auto shader = makeGenerator(type);
    ofPixels first = renderGenerator(*shader, input, canvas);
    clock.advance(0.2);
    ofPixels second = renderGenerator(*shader, input, canvas);
    bool moved = !samePixels(first, second);
    // Tests both directions with one comparison: types in the set must move, others must stand
    // still.
    EXPECT_EQ(moved, ApplicationTime.count(type) == 1) << shaderTypeName(type);
  }
}

TEST_F(Generators, OctahedronFloatsOnTransparencyUnlessTheBackgroundIsOn) {
  auto shader = std::static_pointer_cast<OctahedronShader>(makeGenerator(ShaderTypeOctahedron));
  EXPECT_TRUE(shader->settings->oscillators.empty());
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  ofPixels plain = renderGenerator(*shader, input, canvas);
  // The corner pixel is background and (128, 72) is the middle of the frame, where the solid is
  // drawn. Only the corner's alpha depends on the background setting.
  EXPECT_EQ(at(plain, 2, 2)[3], 0);
  EXPECT_EQ(at(plain, 128, 72)[3], 255);
  shader->settings->enableBackground->setValue(1);
  ofPixels backed = renderGenerator(*shader, input, canvas);
  EXPECT_EQ(at(backed, 2, 2)[3], 255);
}

TEST_F(Generators, SimpleShapeDrawsItsStrokedShapes) {
  auto shape = std::static_pointer_cast<SimpleShapeShader>(makeGenerator(ShaderTypeSimpleShape));
  auto input = frameOf(1280, 720);
  auto canvas = frameOf(1280, 720);
  // A square of side 160 in orange with a black one of side 150 inside, centred, on black.
  ofPixels square = renderGenerator(*shape, input, canvas);
  const Rgba orange = {255, 127, 0, 255}, black = {0, 0, 0, 255};
  // Around the centre (640, 360) the outer square spans x from 560 to 720 and the inner one from
  // 565 to 715, so 561 and 564 fall on the orange rim while 559 and 566 lie on either side of it.
  // Vertically the outer square runs from 280 to 440. The probes keep a pixel or so away from the
  // edges, where rounding decides.
  struct Probe {
    int x, y;
    Rgba colour;
  } probes[] = {{559, 360, black},  {561, 360, orange}, {564, 360, orange}, {566, 360, black},
                {640, 360, black},  {718, 360, orange}, {721, 360, black},  {640, 281, orange},
                {640, 438, orange}, {640, 441, black},  {562, 282, orange}, {10, 10, black}};
  for (auto &probe : probes)
    EXPECT_TRUE(near(at(square, probe.x, probe.y), probe.colour)) << probe.x << "," << probe.y;

  // A circle of radius 25 in the fill colour, without stroke.
  shape->settings->shape->setValue(2);
  shape->settings->scale->setValue(1);
  shape->settings->strokeWidth->setValue(0);
  *shape->settings->fillColor->color = {0, 0, 1, 1};
  ofPixels circle = renderGenerator(*shape, input, canvas);
  // The diagonal probes tell a circle from a square: (17, 17) is 24.0 pixels from the centre and
  // inside the radius of 25, while (19, 19) is 26.9 away and outside.
  EXPECT_TRUE(near(at(circle, 640 + 23, 360), Blue));
  EXPECT_TRUE(near(at(circle, 640 + 27, 360), black));
  EXPECT_TRUE(near(at(circle, 640 + 17, 360 + 17), Blue));
  EXPECT_TRUE(near(at(circle, 640 + 19, 360 + 19), black));

  // An unknown shape leaves only the background.
  shape->settings->shape->setValue(3);
  EXPECT_TRUE(flat(renderGenerator(*shape, input, canvas)));
}

TEST_F(Generators, SimpleShapeAutoRotatesFiftyDegreesASecondOfApplicationTime) {
  auto shape = std::static_pointer_cast<SimpleShapeShader>(makeGenerator(ShaderTypeSimpleShape));
  shape->settings->autoRotate->setValue(1);
  shape->settings->strokeWidth->setValue(0);
  *shape->settings->fillColor->color = {1, 1, 1, 1};
  auto input = frameOf(400, 400);
  auto canvas = frameOf(400, 400);
  // A 150-pixel square: a point 90 pixels right of its centre lies outside it unturned, inside
  // it while it is turned between 34 and 56 degrees.
  DrivenClock clock;
  // Auto rotation follows the elapsed time, so it has to restart for the first render to show the
  // square almost unturned.
  ofResetElapsedTimeCounter();
  ofPixels early = renderGenerator(*shape, input, canvas);
  EXPECT_TRUE(near(at(early, 200 + 90, 200), {0, 0, 0, 255}));
  // 0.8 seconds at 50 degrees a second is 40 degrees, well inside the range above. The square's
  // half side is 75, and at that angle the point lies 90 * cos 40 = 69 and 90 * sin 40 = 58 from
  // the centre along the square's own axes.
  clock.advance(0.8);
  ofPixels later = renderGenerator(*shape, input, canvas);
  EXPECT_TRUE(near(at(later, 200 + 90, 200), White));
  EXPECT_TRUE(near(at(later, 200, 200), White));
}

TEST_F(Generators, SimpleBarsDrawsItsBars) {
  auto bars = std::static_pointer_cast<SimpleBarsShader>(makeGenerator(ShaderTypeSimpleBars));
  auto input = frameOf(1280, 720);
  auto canvas = frameOf(1280, 720);
  const Rgba green = {25, 127, 51, 255}, clear = {0, 0, 0, 0};
  // Ten horizontal bars 25 high at y = 360 + 45 k for k = -5 to 4, on transparency.
  ofPixels horizontal = renderGenerator(*bars, input, canvas);
  // The first bar starts at row 135 and the last at row 540. Each covers rows top to top + 24, so
  // the rows just before and after it have to be clear; the probes at x = 0 and x = 1279 show that
  // it spans the full width.
  for (int k = -5; k <= 4; k++) {
    int top = 360 + 45 * k;
    EXPECT_TRUE(near(at(horizontal, 0, top), green)) << k;
    EXPECT_TRUE(near(at(horizontal, 1279, top + 24), green)) << k;
    EXPECT_TRUE(near(at(horizontal, 640, top + 25), clear)) << k;
    EXPECT_TRUE(near(at(horizontal, 640, top - 1), clear)) << k;
  }
  // An eleventh bar would cover rows 585 to 609, so row 600 shows that the count stops at ten.
  EXPECT_TRUE(near(at(horizontal, 640, 600), clear));

  // Three vertical bars at x = W/2 - 45, W/2 and W/2 + 45.
  bars->settings->orientation->setValue(1);
  bars->settings->barCount->setValue(3);
  ofPixels vertical = renderGenerator(*bars, input, canvas);
  // The frame is 1280 wide, which puts the bars at 595, 640 and 685, each 25 columns wide. Rows 0
  // and 719 show that they run the full height.
  for (int x : {595, 640, 685}) {
    EXPECT_TRUE(near(at(vertical, x, 0), green)) << x;
    EXPECT_TRUE(near(at(vertical, x + 24, 719), green)) << x;
    EXPECT_TRUE(near(at(vertical, x + 25, 360), clear)) << x;
  }
  EXPECT_TRUE(near(at(vertical, 594, 360), clear));

  // As a whole number 0.5 is 0, so no bar is drawn and the frame stays clear.
  bars->settings->barCount->setValue(0.5f);
  EXPECT_TRUE(flat(renderGenerator(*bars, input, canvas)));
}

TEST_F(Generators, LoadedCountsThatDriveLoopsAreHeldToTheirRanges) {
  // A workspace's shader section as a damaged or hostile file might hold it.
  nlohmann::json section = {
      {"bars",
       {{"shaderType", ShaderTypeSimpleBars}, {"param", {{"Bar Count", {{"value", 1e9}, {"intValue", 1e9}}}}}, {"osc", nlohmann::json::object()}}},
      {"house", {{"shaderType", ShaderTypeFullHouse}, {"param", {{"Length", {{"value", 1e12}}}}}, {"osc", nlohmann::json::object()}}}};
  auto chainer = ShaderChainerService::getService();
  // Loading has to clamp the value and the integer twin alike, since the file gives both and
  // either could drive a loop: 1e9 bars become 100 and a length of 1e12 becomes 300.
  chainer->loadConfig(section);
  auto bars = std::static_pointer_cast<SimpleBarsShader>(chainer->shaderForId("bars"));
  auto house = chainer->shaderForId("house");
  ASSERT_TRUE(bars && house);
  // These checks are fatal on purpose: if a count were not held to its range, the renders below
  // would loop over it for an extremely long time.
  ASSERT_EQ(bars->settings->barCount->value, 100.0f);
  ASSERT_EQ(bars->settings->barCount->intValue, 100);
  ASSERT_EQ(house->settings->findParameter("Length")->value, 300.0f);
  // Both render as at their largest setting.
  auto input = frameOf(1000, 1000), canvas = frameOf(1000, 1000);
  EXPECT_FALSE(flat(renderGenerator(*bars, input, canvas)));
  EXPECT_FALSE(flat(renderGenerator(*house, input, canvas)));
}

// Every generator table, and the two generators that draw without their program.
TEST_F(Generators, SavedAndLoadedComeBackWithTheirValuesAndIds) {
  for (auto &[type, expected] : ProgramUniforms) expectSavedAndLoaded(type);
  for (auto &[type, expected] : AudioUniforms) expectSavedAndLoaded(type);
  for (auto &[type, expected] : ParticleUniforms) expectSavedAndLoaded(type);
  // These two draw without their program, so the loops over the uniform tables do not reach them.
  expectSavedAndLoaded(ShaderTypeAudioGraph);
  expectSavedAndLoaded(ShaderTypeFullHouse);
}

TEST_F(Generators, SpiralSendsScaledTimeAndKeepsItsColoursOutOfTheSave) {
  auto spiral = std::static_pointer_cast<SpiralShader>(makeGenerator(ShaderTypeSpiral));
  // The speed is written to the save but the main colour is left out, so a loaded spiral starts
  // from its default, opaque white.
  nlohmann::json saved = spiral->settings->serialize();
  EXPECT_FALSE(saved["param"].contains("Main Color"));
  EXPECT_TRUE(saved["param"].contains("Speed"));
  EXPECT_EQ((*spiral->settings->mainColor->color), (std::array<float, 4>{1, 1, 1, 1}));

  spiral->settings->speed->setValue(2);
  TimeService::getService()->time->setValue(0.75f);
  auto input = frameOf(64, 36);
  auto canvas = frameOf(64, 36);
  // The test binds the canvas and the program itself around shade(), then reads the uniforms
  // straight from GL.
  canvas->begin();
  spiral->shader.begin();
  spiral->shade(input, canvas);
  GLfloat time = 0, speed = 0;
  glGetUniformfv(spiral->shader.getProgram(), spiral->shader.getUniformLocation("time"), &time);
  glGetUniformfv(spiral->shader.getProgram(), spiral->shader.getUniformLocation("speed"), &speed);
  spiral->shader.end();
  canvas->end();
  // The speed setting is folded into the time, 0.75 * 2 = 1.5, while the program's own "speed"
  // uniform reads 1 rather than 2.
  EXPECT_FLOAT_EQ(time, 1.5f);
  EXPECT_FLOAT_EQ(speed, 1.0f);
}

TEST_F(Generators, RandomizeOscillatorsShowsThemAndRunsSomeSlowly) {
  auto bars = std::static_pointer_cast<SimpleBarsShader>(makeGenerator(ShaderTypeSimpleBars));
  // Starts on another tab, so that the 1 expected below can only come from randomizing.
  LayoutStateService::getService()->libraryTab = 0;
  // The outcome is random, so several rounds give more chances for some oscillators to be enabled;
  // only the state after the last round is checked, and a disabled oscillator may have any
  // frequency.
  for (int round = 0; round < 5; round++) bars->randomizeOscillators();
  EXPECT_EQ(LayoutStateService::getService()->libraryTab, 1);
  for (auto &oscillator : bars->settings->oscillators) {
    auto waveform = std::static_pointer_cast<WaveformOscillator>(oscillator);
    if (waveform->enabled->boolValue) EXPECT_LT(waveform->frequencyParam->value, 5.0f);
  }

  bars->randomizeBars();
  // However the dice fall there is at least one bar, the integer twin follows the value, and the
  // fill colour stays opaque.
  EXPECT_GE(bars->settings->barCount->value, 1.0f);
  EXPECT_EQ(bars->settings->barCount->intValue, static_cast<int>(bars->settings->barCount->value));
  EXPECT_EQ((*bars->settings->fillColor->color)[3], 1.0f);
}

// Each case sets at most one parameter and names what the uniform must then hold, which is often a
// converted value. A rotation of 180 degrees arrives as pi, a smoothness of 0.6 as 1 - 0.6 = 0.4,
// and an X of -1 moves the centre from 1 to 0 while Y stays at 1. "Count" arrives as an integer,
// whereas "Max Planes" keeps its fraction of 30.5.
TEST_F(Generators, PsychedelicGeneratorsSendTheirParametersAsTheProgramsRead) {
  struct Case {
    ShaderType type;
    std::string label;  // the parameter to set, or empty for the defaults
    float value;
    std::string uniform;
    std::vector<float> expected;
    bool integer;
  } cases[] = {
      {ShaderTypeRings, "", 0, "ringCount", {10}, true},
      {ShaderTypeRings, "", 0, "color", {1, 1, 0}, false},
      {ShaderTypePsycurves, "Rotation Angle", 180, "rotationAngle", {3.1415927f}, false},
      {ShaderTypeMelt, "Smoothness", 0.6f, "smoothness", {0.4f}, false},
      {ShaderTypeCurlySquares, "Delta", 0.3f, "alpha", {0.3f}, false},
      {ShaderTypeCurlySquares, "", 0, "color", {0, 0, 0}, false},
      {ShaderTypeMist, "", 0, "mainColor", {0.9f, 0.8f, 0.6f}, false},
      {ShaderTypeMist, "", 0, "secondaryColor", {0.1f, 0.1f, 0.2f}, false},
      {ShaderTypeDiffractor, "Count", 7, "count", {7}, true},
      {ShaderTypeSynthfly, "Max Planes", 30.5f, "maxPlanes", {30.5f}, false},
      {ShaderTypeSwirlingSoul, "X", -1, "center", {0, 1}, false},
      {ShaderTypeSwirlingSoul, "Y", 1, "center", {1, 2}, false},
      {ShaderTypeHilbert, "shaderValue", 1.5f, "color", {1.5f}, false},
  };
  for (auto &c : cases) {
    auto shader = makeGenerator(c.type);
    for (auto &parameter : shader->settings->parameters)
      if (parameter->name == c.label) parameter->setValue(c.value);
    // The length of the expected list decides how many components are read back, so a colour
    // compares three values and a plain number one.
    auto sent = sentAfterShade(*shader, c.uniform, int(c.expected.size()), c.integer);
    for (size_t i = 0; i < c.expected.size(); i++)
      EXPECT_NEAR(sent[i], c.expected[i], 1e-6) << shaderTypeName(c.type) << " " << c.uniform << "[" << i << "]";
  }
}

TEST_F(Generators, PsychedelicSettingsKeepWhatTheyShouldAcrossASave) {
  // Rings: the colour is not saved, so a reloaded node is yellow again.
  auto rings = std::static_pointer_cast<RingsShader>(makeGenerator(ShaderTypeRings, "rings"));
  EXPECT_EQ(rings->inputCount(), 0);
  rings->settings->ringSize->setValue(7);
  *rings->settings->color->color = {0, 0, 1, 1};
  nlohmann::json saved = rings->serialize();
  // Both nodes use the id "rings", so the first one's parameters are unregistered before the
  // second is made under the same id.
  rings->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<RingsShader>(makeGenerator(ShaderTypeRings, "rings", saved));
  // The ring size of 7 survives the save, whereas the blue set above gives way to the default
  // yellow.
  EXPECT_FLOAT_EQ(loaded->settings->ringSize->value, 7);
  EXPECT_EQ(*loaded->settings->color->color, (std::array<float, 4>{1, 1, 0, 1}));

  auto melt = makeGenerator(ShaderTypeMelt);
  // The short name and the full name differ for this node, so both are pinned.
  EXPECT_EQ(melt->shortName(), "Melt");
  EXPECT_EQ(melt->name(), "Melter");
  EXPECT_EQ(melt->inputCount(), 0);
  EXPECT_EQ(melt->settings->audioReactiveParameter->name, "Spread");

  // Curly's panel offers the "Size" oscillator, so it is listed and saved with the node.
  auto curly = makeGenerator(ShaderTypeCurlySquares);
  ASSERT_EQ(curly->settings->oscillators.size(), 1u);
  EXPECT_EQ(curly->settings->oscillators[0]->parameter->name, "Size");

  auto aerogel = makeGenerator(ShaderTypeAerogel)->settings->serialize();
  // Aerogel has no parameters or oscillators to save, yet both sections are still expected to be
  // empty.
  EXPECT_TRUE(aerogel["param"].empty());
  EXPECT_TRUE(aerogel["osc"].empty());
}
