#include "app/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofUtils.h"
#include "params/TimeService.h"
#include "shaders/generators/DirtyPlasmaShader.h"
#include "shaders/generators/OctahedronShader.h"
#include "shaders/generators/RingsShader.h"
#include "shaders/generators/SimpleBarsShader.h"
#include "shaders/generators/SimpleShapeShader.h"
#include "shaders/generators/SpiralShader.h"
#include "support/GraphGLTest.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace {
std::shared_ptr<Shader> make(ShaderType type, const std::string &id = "generator", nlohmann::json json = 0) {
  return ShaderChainerService::getService()->shaderForType(type, id, json);
}

std::shared_ptr<ofFbo> frameOf(int width, int height) {
  auto fbo = std::make_shared<ofFbo>();
  fbo->allocate(width, height, GL_RGBA);
  return fbo;
}

// The render pass's way: an opaque black canvas, then one shade.
ofPixels render(Shader &shader, std::shared_ptr<ofFbo> input, std::shared_ptr<ofFbo> canvas) {
  fillFrame(*canvas, {0, 0, 0, 255});
  shader.shade(input, canvas);
  ofPixels pixels;
  canvas->readToPixels(pixels);
  return pixels;
}

bool flat(const ofPixels &pixels) {
  for (size_t i = 4; i < pixels.size(); i++)
    if (pixels.getData()[i] != pixels.getData()[i % 4]) return false;
  return true;
}

Rgba at(const ofPixels &pixels, int x, int y) {
  return {pixels.at(x, y, 0), pixels.at(x, y, 1), pixels.at(x, y, 2), pixels.at(x, y, 3)};
}

// The active uniforms of the loaded program by name, with their GL types.
std::map<std::string, GLenum> activeUniforms(Shader &shader) {
  std::map<std::string, GLenum> result;
  GLuint program = shader.shader.getProgram();
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; i++) {
    char name[128];
    GLint size;
    GLenum type;
    glGetActiveUniform(program, i, sizeof(name), nullptr, &size, &type, name);
    result[name] = type;
  }
  return result;
}

const std::map<std::string, GLenum> StandardUniforms = {
    {"tex", GL_SAMPLER_2D}, {"shaderValue", GL_FLOAT}, {"time", GL_FLOAT}, {"dimensions", GL_FLOAT_VEC2}};

// Generators drawn by a program, with the uniforms their program must declare and use.
const std::map<ShaderType, std::map<std::string, GLenum>> ProgramUniforms = {
    {ShaderTypeOctahedron,
     {{"tex", GL_SAMPLER_2D}, {"time", GL_FLOAT}, {"enableBackground", GL_INT}, {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeSpiral,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"size", GL_FLOAT},
      {"speed", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"mainColor", GL_FLOAT_VEC3},
      {"secondaryColor", GL_FLOAT_VEC3}}},
    {ShaderTypeBackground, StandardUniforms},    {ShaderTypeWavy, StandardUniforms},
    {ShaderTypeCloudyTunnel, StandardUniforms},  {ShaderTypeFireflies, StandardUniforms},
    {ShaderTypeGodRay, StandardUniforms},        {ShaderTypeGlowBeat, StandardUniforms},
    {ShaderTypeSpectrumClash, StandardUniforms}, {ShaderTypeDiffusion, StandardUniforms},
    {ShaderTypeLava, StandardUniforms},
    {ShaderTypeRubiks, {{"tex", GL_SAMPLER_2D}, {"time", GL_FLOAT}, {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeDisco,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"scaleX", GL_FLOAT},
      {"scaleY", GL_FLOAT},
      {"timeScale", GL_FLOAT},
      {"border", GL_FLOAT}}},
    {ShaderTypeTissue,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"modulationSpeed", GL_FLOAT},
      {"distortionAmount", GL_FLOAT},
      {"waveIntensity", GL_FLOAT},
      {"cycles", GL_INT}}},
    {ShaderTypePerplexion,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"speed", GL_FLOAT},
      {"alpha", GL_FLOAT},
      {"beta", GL_FLOAT},
      {"gamma", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeTwistedTrip,
     {{"tex", GL_SAMPLER_2D},
      {"speed", GL_FLOAT},
      {"patternDensity", GL_FLOAT},
      {"twistAmount", GL_FLOAT},
      {"colorShift", GL_FLOAT},
      {"patternScale", GL_FLOAT},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeSmokeRing,
     {{"tex", GL_SAMPLER_2D},
      {"radius", GL_FLOAT},
      {"colorFactor", GL_FLOAT},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeReflector,
     {{"tex", GL_SAMPLER_2D},
      {"poly_u", GL_FLOAT},
      {"poly_v", GL_FLOAT},
      {"poly_w", GL_FLOAT},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeTwistedCubes,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"shape", GL_FLOAT},
      {"spacing", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeUnknownPleasures,
     {{"tex", GL_SAMPLER_2D},
      {"height", GL_FLOAT},
      {"lineDensity", GL_FLOAT},
      {"noiseIntensity", GL_FLOAT},
      {"waveFrequency", GL_FLOAT},
      {"timeScale", GL_FLOAT},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeMist,
     {{"tex", GL_SAMPLER_2D},
      {"mainColor", GL_FLOAT_VEC3},
      {"secondaryColor", GL_FLOAT_VEC3},
      {"v_time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeAerogel, {{"tex", GL_SAMPLER_2D}, {"time", GL_FLOAT}, {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeAccretion, StandardUniforms},
    {ShaderTypeSynthwave, StandardUniforms},
    {ShaderTypeDiffractor,
     {{"tex", GL_SAMPLER_2D},
      {"spacing", GL_FLOAT},
      {"speed", GL_FLOAT},
      {"scale", GL_FLOAT},
      {"count", GL_INT},
      {"scramble", GL_FLOAT},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"red", GL_FLOAT},
      {"green", GL_FLOAT},
      {"blue", GL_FLOAT}}},
    {ShaderTypeSynthfly,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"planeDistance", GL_FLOAT},
      {"maxPlanes", GL_FLOAT},
      {"fadeStart", GL_FLOAT},
      {"alphaCutoff", GL_FLOAT},
      {"octaveScale", GL_FLOAT},
      {"freqScale", GL_FLOAT},
      {"channelHeight", GL_FLOAT},
      {"sunScale", GL_FLOAT}}},
    {ShaderTypeRings,
     {{"tex", GL_SAMPLER_2D},
      {"dimensions", GL_FLOAT_VEC2},
      {"time", GL_FLOAT},
      {"ringSize", GL_FLOAT},
      {"ringCount", GL_INT},
      {"color", GL_FLOAT_VEC3}}},
    {ShaderTypeMelt,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"spread", GL_FLOAT},
      {"cycles", GL_FLOAT},
      {"speed", GL_FLOAT},
      {"smoothness", GL_FLOAT},
      {"offset", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypePsycurves,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"rotationAngle", GL_FLOAT},
      {"patternDensity", GL_FLOAT},
      {"colorCycle", GL_FLOAT_VEC3},
      {"timeScale", GL_FLOAT}}},
    {ShaderTypeCurlySquares,
     {{"tex", GL_SAMPLER_2D},
      {"color", GL_FLOAT_VEC3},
      {"time", GL_FLOAT},
      {"size", GL_FLOAT},
      {"alpha", GL_FLOAT},
      {"beta", GL_FLOAT},
      {"gamma", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeSwirlingSoul,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"size", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2},
      {"center", GL_FLOAT_VEC2}}},
    {ShaderTypeHilbert,
     {{"tex", GL_SAMPLER_2D}, {"color", GL_FLOAT}, {"time", GL_FLOAT}, {"dimensions", GL_FLOAT_VEC2}}},
    {ShaderTypeDirtyPlasma,
     {{"tex", GL_SAMPLER_2D},
      {"time", GL_FLOAT},
      {"speed", GL_FLOAT},
      {"redMultiplier", GL_FLOAT},
      {"greenMultiplier", GL_FLOAT},
      {"blueMultiplier", GL_FLOAT},
      {"dimensions", GL_FLOAT_VEC2}}},
};

// Generators that run on application time rather than the TimeService clock.
const std::set<ShaderType> ApplicationTime = {ShaderTypeCloudyTunnel, ShaderTypeFireflies, ShaderTypeMist,
                                              ShaderTypeAerogel};
} // namespace

class Generators : public GraphGLTest {};

TEST_F(Generators, ProgramsDeclareEveryUniformWithItsType) {
  for (auto &[type, expected] : ProgramUniforms) {
    auto shader = make(type);
    ASSERT_TRUE(shader) << type;
    ASSERT_TRUE(shader->shader.isLoaded()) << shaderTypeName(type) << ": " << shader->shader.getLastError();
    auto uniforms = activeUniforms(*shader);
    for (auto &[name, glType] : expected) {
      ASSERT_TRUE(uniforms.count(name)) << shaderTypeName(type) << " does not use \"" << name << "\"";
      EXPECT_EQ(uniforms[name], glType) << shaderTypeName(type) << " " << name;
    }
  }
}

TEST_F(Generators, MoveWithTimeAndAreNotFlat) {
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  for (auto &[type, expected] : ProgramUniforms) {
    auto shader = make(type);
    std::string name = shaderTypeName(type);
    TimeService::getService()->time->setValue(0);
    ofPixels first = render(*shader, input, canvas);
    if (ApplicationTime.count(type)) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TimeService::getService()->time->setValue(1.5f);
    ofPixels second = render(*shader, input, canvas);
    if (type == ShaderTypeDiffusion) {
      // It draws nothing: the canvas stays as the caller cleared it.
      EXPECT_TRUE(flat(second));
      EXPECT_EQ(at(second, 100, 100), (Rgba{0, 0, 0, 255}));
      continue;
    }
    EXPECT_FALSE(flat(first)) << name;
    EXPECT_FALSE(flat(second)) << name;
    EXPECT_NE(std::vector<uint8_t>(first.getData(), first.getData() + first.size()),
              std::vector<uint8_t>(second.getData(), second.getData() + second.size()))
        << name << " does not move";
  }
}

TEST_F(Generators, ApplicationTimeGeneratorsIgnoreTheStoppedClock) {
  auto input = frameOf(128, 72);
  auto canvas = frameOf(128, 72);
  TimeService::getService()->time->setValue(3);
  for (ShaderType type : {ShaderTypeCloudyTunnel, ShaderTypeMist, ShaderTypeAerogel, ShaderTypeWavy}) {
    auto shader = make(type);
    ofPixels first = render(*shader, input, canvas);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ofPixels second = render(*shader, input, canvas);
    bool moved = std::vector<uint8_t>(first.getData(), first.getData() + first.size()) !=
                 std::vector<uint8_t>(second.getData(), second.getData() + second.size());
    EXPECT_EQ(moved, ApplicationTime.count(type) == 1) << shaderTypeName(type);
  }
}

TEST_F(Generators, OctahedronFloatsOnTransparencyUnlessTheBackgroundIsOn) {
  auto shader = std::static_pointer_cast<OctahedronShader>(make(ShaderTypeOctahedron));
  EXPECT_TRUE(shader->settings->oscillators.empty());
  auto input = frameOf(256, 144);
  auto canvas = frameOf(256, 144);
  ofPixels plain = render(*shader, input, canvas);
  EXPECT_EQ(at(plain, 2, 2)[3], 0);
  EXPECT_EQ(at(plain, 128, 72)[3], 255);
  shader->settings->enableBackground->setValue(1);
  ofPixels backed = render(*shader, input, canvas);
  EXPECT_EQ(at(backed, 2, 2)[3], 255);
}

TEST_F(Generators, SimpleShapeDrawsItsStrokedShapes) {
  auto shape = std::static_pointer_cast<SimpleShapeShader>(make(ShaderTypeSimpleShape));
  auto input = frameOf(1280, 720);
  auto canvas = frameOf(1280, 720);
  // A square of side 160 in orange with a black one of side 150 inside, centred, on black.
  ofPixels square = render(*shape, input, canvas);
  const Rgba orange = {255, 127, 0, 255}, black = {0, 0, 0, 255};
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
  ofPixels circle = render(*shape, input, canvas);
  EXPECT_TRUE(near(at(circle, 640 + 23, 360), Blue));
  EXPECT_TRUE(near(at(circle, 640 + 27, 360), black));
  EXPECT_TRUE(near(at(circle, 640 + 17, 360 + 17), Blue));
  EXPECT_TRUE(near(at(circle, 640 + 19, 360 + 19), black));

  // An unknown shape leaves only the background.
  shape->settings->shape->setValue(3);
  EXPECT_TRUE(flat(render(*shape, input, canvas)));
}

TEST_F(Generators, SimpleShapeAutoRotatesFiftyDegreesASecondOfApplicationTime) {
  auto shape = std::static_pointer_cast<SimpleShapeShader>(make(ShaderTypeSimpleShape));
  shape->settings->autoRotate->setValue(1);
  shape->settings->strokeWidth->setValue(0);
  *shape->settings->fillColor->color = {1, 1, 1, 1};
  auto input = frameOf(400, 400);
  auto canvas = frameOf(400, 400);
  // A 150-pixel square: a point 90 pixels right of its centre lies outside it unturned, inside
  // it while it is turned between 34 and 56 degrees.
  ofResetElapsedTimeCounter();
  ofPixels early = render(*shape, input, canvas);
  EXPECT_TRUE(near(at(early, 200 + 90, 200), {0, 0, 0, 255}));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ofPixels later = render(*shape, input, canvas);
  EXPECT_TRUE(near(at(later, 200 + 90, 200), White));
  EXPECT_TRUE(near(at(later, 200, 200), White));
}

TEST_F(Generators, SimpleBarsDrawsItsBars) {
  auto bars = std::static_pointer_cast<SimpleBarsShader>(make(ShaderTypeSimpleBars));
  auto input = frameOf(1280, 720);
  auto canvas = frameOf(1280, 720);
  const Rgba green = {25, 127, 51, 255}, clear = {0, 0, 0, 0};
  // Ten horizontal bars 25 high at y = 360 + 45 k for k = -5 to 4, on transparency.
  ofPixels horizontal = render(*bars, input, canvas);
  for (int k = -5; k <= 4; k++) {
    int top = 360 + 45 * k;
    EXPECT_TRUE(near(at(horizontal, 0, top), green)) << k;
    EXPECT_TRUE(near(at(horizontal, 1279, top + 24), green)) << k;
    EXPECT_TRUE(near(at(horizontal, 640, top + 25), clear)) << k;
    EXPECT_TRUE(near(at(horizontal, 640, top - 1), clear)) << k;
  }
  EXPECT_TRUE(near(at(horizontal, 640, 600), clear));

  // Three vertical bars at x = W/2 - 45, W/2 and W/2 + 45.
  bars->settings->orientation->setValue(1);
  bars->settings->barCount->setValue(3);
  ofPixels vertical = render(*bars, input, canvas);
  for (int x : {595, 640, 685}) {
    EXPECT_TRUE(near(at(vertical, x, 0), green)) << x;
    EXPECT_TRUE(near(at(vertical, x + 24, 719), green)) << x;
    EXPECT_TRUE(near(at(vertical, x + 25, 360), clear)) << x;
  }
  EXPECT_TRUE(near(at(vertical, 594, 360), clear));

  bars->settings->barCount->setValue(0.5f);
  EXPECT_TRUE(flat(render(*bars, input, canvas)));
}

TEST_F(Generators, SavedAndLoadedComeBackWithTheirValuesAndIds) {
  for (auto &[type, expected] : ProgramUniforms) {
    auto shader = make(type, "saved");
    for (auto &parameter : shader->settings->parameters) parameter->setValue(parameter->max);
    nlohmann::json saved = shader->serialize();
    shader->settings->unregisterParameters();
    auto loaded = make(type, "saved", saved);
    EXPECT_EQ(loaded->type(), type);
    ASSERT_EQ(loaded->settings->parameters.size(), shader->settings->parameters.size());
    for (size_t i = 0; i < loaded->settings->parameters.size(); i++) {
      auto &before = shader->settings->parameters[i];
      auto &after = loaded->settings->parameters[i];
      EXPECT_EQ(after->value, before->value) << shaderTypeName(type) << " " << before->name;
      EXPECT_EQ(after->paramId, before->paramId) << shaderTypeName(type) << " " << before->name;
    }
  }
}

TEST_F(Generators, SpiralSendsScaledTimeAndKeepsItsColoursOutOfTheSave) {
  auto spiral = std::static_pointer_cast<SpiralShader>(make(ShaderTypeSpiral));
  nlohmann::json saved = spiral->settings->serialize();
  EXPECT_FALSE(saved["param"].contains("Main Color"));
  EXPECT_TRUE(saved["param"].contains("Speed"));
  EXPECT_EQ((*spiral->settings->mainColor->color), (std::array<float, 4>{1, 1, 1, 1}));

  spiral->settings->speed->setValue(2);
  TimeService::getService()->time->setValue(0.75f);
  auto input = frameOf(64, 36);
  auto canvas = frameOf(64, 36);
  canvas->begin();
  spiral->shader.begin();
  spiral->shade(input, canvas);
  GLfloat time = 0, speed = 0;
  glGetUniformfv(spiral->shader.getProgram(), spiral->shader.getUniformLocation("time"), &time);
  glGetUniformfv(spiral->shader.getProgram(), spiral->shader.getUniformLocation("speed"), &speed);
  spiral->shader.end();
  canvas->end();
  EXPECT_FLOAT_EQ(time, 1.5f);
  EXPECT_FLOAT_EQ(speed, 1.0f);
}

TEST_F(Generators, RandomizeOscillatorsShowsThemAndRunsSomeSlowly) {
  auto bars = std::static_pointer_cast<SimpleBarsShader>(make(ShaderTypeSimpleBars));
  LayoutStateService::getService()->selectedLibraryTab = 0;
  for (int round = 0; round < 5; round++) bars->randomizeOscillators();
  EXPECT_EQ(LayoutStateService::getService()->selectedLibraryTab, 1);
  for (auto &oscillator : bars->settings->oscillators) {
    auto waveform = std::static_pointer_cast<WaveformOscillator>(oscillator);
    if (waveform->enabled->boolValue) EXPECT_LT(waveform->frequencyParam->value, 5.0f);
  }

  bars->randomizeBars();
  EXPECT_GE(bars->settings->barCount->value, 1.0f);
  EXPECT_EQ(bars->settings->barCount->intValue, static_cast<int>(bars->settings->barCount->value));
  EXPECT_EQ((*bars->settings->fillColor->color)[3], 1.0f);
}

namespace {
// The value of a uniform after one shade, read back from the program.
std::vector<float> sentAfterShade(Shader &shader, const std::string &name, int components, bool integer = false) {
  auto input = frameOf(64, 36);
  auto canvas = frameOf(64, 36);
  shader.shade(input, canvas);
  GLuint program = shader.shader.getProgram();
  glUseProgram(program);
  GLint location = glGetUniformLocation(program, name.c_str());
  std::vector<float> result(components);
  if (integer) {
    GLint value = 0;
    glGetUniformiv(program, location, &value);
    result[0] = float(value);
  } else {
    glGetUniformfv(program, location, result.data());
  }
  glUseProgram(0);
  return result;
}
} // namespace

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
    auto shader = make(c.type);
    for (auto &parameter : shader->settings->parameters)
      if (parameter->name == c.label) parameter->setValue(c.value);
    auto sent = sentAfterShade(*shader, c.uniform, int(c.expected.size()), c.integer);
    for (size_t i = 0; i < c.expected.size(); i++)
      EXPECT_NEAR(sent[i], c.expected[i], 1e-6) << shaderTypeName(c.type) << " " << c.uniform << "[" << i << "]";
  }
}

TEST_F(Generators, PsychedelicSettingsKeepWhatTheyShouldAcrossASave) {
  // Rings: the colour is not saved, so a reloaded node is yellow again.
  auto rings = std::static_pointer_cast<RingsShader>(make(ShaderTypeRings, "rings"));
  EXPECT_EQ(rings->inputCount(), 0);
  rings->settings->ringSize->setValue(7);
  *rings->settings->color->color = {0, 0, 1, 1};
  nlohmann::json saved = rings->serialize();
  rings->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<RingsShader>(make(ShaderTypeRings, "rings", saved));
  EXPECT_FLOAT_EQ(loaded->settings->ringSize->value, 7);
  EXPECT_EQ(*loaded->settings->color->color, (std::array<float, 4>{1, 1, 0, 1}));

  auto melt = make(ShaderTypeMelt);
  EXPECT_EQ(melt->shortName(), "Melt");
  EXPECT_EQ(melt->name(), "Melter");
  EXPECT_EQ(melt->inputCount(), 0);
  EXPECT_EQ(melt->settings->audioReactiveParameter->name, "Spread");

  // Curly's panel offers the "Size" oscillator, so it is listed and saved with the node.
  auto curly = make(ShaderTypeCurlySquares);
  ASSERT_EQ(curly->settings->oscillators.size(), 1u);
  EXPECT_EQ(curly->settings->oscillators[0]->parameter->name, "Size");

  auto aerogel = make(ShaderTypeAerogel)->settings->serialize();
  EXPECT_TRUE(aerogel["param"].empty());
  EXPECT_TRUE(aerogel["osc"].empty());
}

TEST_F(Generators, DirtyPlasmaStartsWithGraniteOrItsSavedTextureAndCanDropIt) {
  auto plasma = std::static_pointer_cast<DirtyPlasmaShader>(make(ShaderTypeDirtyPlasma, "plasma"));
  auto &names = plasma->settings->textureNames;
  ASSERT_GT(names.size(), 2u);
  EXPECT_EQ(names[0], "No Texture");
  ASSERT_TRUE(plasma->texture);
  EXPECT_EQ(plasma->texture->name, "Granite");

  plasma->selectTexture(2);
  ASSERT_TRUE(plasma->texture);
  EXPECT_EQ(plasma->texture->name, names[2]);
  plasma->selectTexture(0);
  EXPECT_FALSE(plasma->texture);

  // A saved choice is applied when the node is loaded again.
  plasma->settings->texture->setValue(2);
  nlohmann::json saved = plasma->serialize();
  plasma->settings->unregisterParameters();
  auto loaded = std::static_pointer_cast<DirtyPlasmaShader>(make(ShaderTypeDirtyPlasma, "plasma", saved));
  ASSERT_TRUE(loaded->texture);
  EXPECT_EQ(loaded->texture->name, names[2]);
}
