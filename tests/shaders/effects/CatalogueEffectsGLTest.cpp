/*
 * Holds the effect classes to a table of what a new node declares and sends, then checks the
 * behaviour of single effects by their pixels, uniforms and panels. The table test shades each
 * effect once and reads the uniforms back from the linked GL program, so it sees what really
 * arrived there. A second sweep takes its types from the service's lists and the factory, renders
 * them into a float canvas and sends their settings through JSON. The fixture sets the shared
 * clock to a fixed time before each test, and tests that need another time set it themselves.
 */
#include "core/TextureService.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "params/TimeService.h"
#include "shaders/effects/CannyShader.h"
#include "shaders/effects/ColorPassShader.h"
#include "shaders/effects/CrosshatchShader.h"
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/FishEyeShader.h"
#include "shaders/effects/SobelShader.h"
#include "shaders/effects/TripleShader.h"
#include "support/Services.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include <imgui.h>

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The clock value the fixture sets and the time() entries of the table expect.
constexpr float Time = 2.5f;
// Float copies of the frame size, because the "dimensions" uniform is compared as floats.
constexpr float W = GraphGLTest::Width, H = GraphGLTest::Height;

// One uniform a program may declare. Integers and texture units are stored as floats too, so that
// a single comparison serves all types.
struct Uniform {
  const char *name;
  GLenum type;
  // What a new node sends; empty where the value is not fixed.
  std::vector<float> value;
};

// For a sampler the value is the texture unit it reads from, not a texture id. Most programs here
// take their input on unit 4, while Tile and Kaleidoscope pass 0.
Uniform tex(int unit = 4) { return {"tex", GL_SAMPLER_2D, {float(unit)}}; }
Uniform tex2() { return {"tex2", GL_SAMPLER_2D, {8}}; }
Uniform dims() { return {"dimensions", GL_FLOAT_VEC2, {W, H}}; }
Uniform time() { return {"time", GL_FLOAT, {Time}}; }
Uniform f(const char *name, float v) { return {name, GL_FLOAT, {v}}; }
Uniform i(const char *name, int v) { return {name, GL_INT, {float(v)}}; }

// What each class declares and sends, from a new node.
struct Contract {
  ShaderType type;
  // The display name held by the settings, which can differ from the type's: ShaderTypeBlur has
  // "Retro Blur".
  const char *settingsName;
  // Names in the order the settings hold them; a changed order fails the test as much as a changed
  // name.
  std::vector<std::string> parameters;
  // Can be lower than the number of Parameters: Slider has two Parameters and one oscillator.
  size_t oscillators;
  // Name of the Parameter that follows the audio, or "" where the settings have none.
  const char *primary;
  // The uniforms the program may use. Their order is free, as they are looked up by name. A
  // Parameter without a uniform, such as Triple's "drawOriginal", does not appear here.
  std::vector<Uniform> uniforms;
  int inputs = 1;
};

// Built on the first call and kept until the program ends, so callers may hold pointers into it.
// To add an effect, add a row with its default values as the program receives them, which are not
// always the Parameter's own: Color Steps has a speed of 1 and sends 10 - 1 = 9.
const std::vector<Contract> &contracts() {
  static const std::vector<Contract> table = {
      // Basic effects that shade by hand. Color Steps sends its speed as a period: 10 minus the value.
      {ShaderTypeBlur, "Retro Blur", {"Amount"}, 1, "Amount", {tex(), dims(), f("radius", 0.01f), time()}},
      {ShaderTypeSixteenBit,
       "16bit",
       {"Pixel Factor"},
       1,
       "Pixel Factor",
       {tex(), f("pixelFactor", 150), time(), dims()}},
      {ShaderTypeColorStepper,
       "ColorStepper",
       {"Speed", "Smoothness", "Amount"},
       3,
       "",
       {tex(), f("speed", 9), f("smoothness", 0.5f), f("amount", 1), time(), dims()}},
      // Two-input mixers; without a second input they read the first as "tex2".
      {ShaderTypeColorSwap,
       "ColorSwap",
       {"Main RGB", "Aux RGB", "Blend"},
       1,
       "",
       {tex(), tex2(), i("mainRGB", 0), i("auxRGB", 0), time(), f("blend", 0.5f), dims()},
       2},
      {ShaderTypeSlidingFrame,
       "Sliding Frame",
       {"Speed", "Line Width", "Angle", "Position"},
       4,
       "",
       {tex(), tex2(), time(), f("lineWidth", 10), f("speed", 0), f("angle", 0), f("position", 300), dims()},
       2},
      {ShaderTypeStaticFrame,
       "Static Frame",
       {"Position", "Line Width", "Angle"},
       3,
       "",
       {tex(), tex2(), time(), f("lineWidth", 10), f("dividerPosition", 0.5f), f("angle", 0), dims()},
       2},
      {ShaderTypeCircleMix,
       "CircleMix",
       {"radius", "warp", "feather"},
       3,
       "",
       {tex(), {"tex2", GL_SAMPLER_2D, {5}}, f("radius", 0.5f), f("warp", 1), f("feather", 0.1f), time(), dims()},
       2},
      {ShaderTypeWobble, "Wobble", {"Speed", "Amount"}, 2, "", {tex(), dims(), time(), f("speed", 1), f("amount", 1)}},
      {ShaderTypeSlider, "Slider", {"Speed", "Vertical"}, 1, "", {tex(), time(), f("speed", 0.1f), i("vertical", 0)}},
      {ShaderTypeLiquid,
       "Liquid",
       {"Intensity", "Flow Speed", "Turbulence"},
       3,
       "",
       {tex(), time(), dims(), f("intensity", 0.2f), f("flowSpeed", 0.8f), f("turbulence", 1)}},
      {ShaderTypeSwirl, "Swirl", {"Amount"}, 1, "", {tex(), f("amount", 0.5f), time(), dims()}},
      {ShaderTypeFishEye, "Fish Eye", {"Amount"}, 1, "", {tex(), time(), f("amount", 0.5f), dims()}},
      {ShaderTypeTile,
       "Tile",
       {"repeat", "mirror", "spacing"},
       1,
       "",
       {dims(), f("repeat", 4), f("spacing", 5), i("mirror", 0), tex(0)}},
      {ShaderTypeKaleidoscope,
       "Kaleidoscope",
       {"Sides", "Frame Shift", "Rotation"},
       3,
       "",
       {dims(), f("sides", 4), f("shift", 0.25f), f("rotation", 1), tex(0)}},
      {ShaderTypeTriple,
       "Triple",
       {"scale", "xShift", "yShift", "drawOriginal", "drawLeft", "drawRight", "drawCenter", "Blend Mode"},
       3,
       "",
       {tex(), f("scale", 1), f("xShift", 0.4f), f("yShift", 0), i("drawLeft", 1), i("blendMode", 1), i("drawRight", 1),
        i("drawCenter", 0), time(), dims()}},
      {ShaderTypeAscii, "ASCII", {"Size"}, 1, "Size", {tex(), f("size", 1), dims()}},
      {ShaderTypeDither, "Dither", {"shape"}, 1, "", {tex(), f("shape", 0), time(), dims()}},
      {ShaderTypeHalfTone,
       "Half Tone",
       {"Speed", "Radius"},
       2,
       "",
       {tex(), time(), dims(), f("speed", 0), f("radius", 0)}},
      {ShaderTypeCrosshatch,
       "Crosshatch",
       {"Amount", "texture", "Outline Exponent Base", "Hatch Angle Quad Factor", "Hatch Sharpness", "Paper Color R",
        "Paper Color G", "Paper Color B", "Noise Wiggle Amount"},
       8,
       "Amount",
       {tex(),
        {"rand", GL_SAMPLER_2D, {8}},
        time(),
        f("amount", 1),
        dims(),
        f("outlineStyleExponentBase", 1.3f),
        f("hatchAngleQuadraticFactor", 0.08f),
        f("hatchSharpness", 1),
        {"paperBaseColor", GL_FLOAT_VEC3, {0.95f, 0.95f, 0.92f}},
        f("noiseWiggleAmount", 10)}},
      {ShaderTypeCubify, "Cubify", {"Cube Size"}, 1, "Cube Size", {tex(), f("cubeSize", 1), time(), dims()}},
      {ShaderTypeOneBitDither,
       "OneBitDither",
       {"Scale", "Light Color", "Dark Color"},
       1,
       "Scale",
       {tex(),
        f("scale", 1),
        {"lightColor", GL_FLOAT_VEC4, {0.5f, 0.8f, 0.65f, 1}},
        {"darkColor", GL_FLOAT_VEC4, {0.2f, 0.3f, 0.4f, 1}},
        time(),
        dims()}},
      {ShaderTypeComicbook, "Comicbook", {}, 0, "", {tex(), time(), dims()}},
      {ShaderTypeRGBShift,
       "RGBShift",
       {"speed", "amount"},
       2,
       "amount",
       {tex(), dims(), time(), f("speed", 1), f("amount", 1)}},
      {ShaderTypeRainbowRotator,
       "Color Spin",
       {"Frequency", "Height"},
       2,
       "",
       {tex(), time(), dims(), f("frequency", 1), f("height", 1)}},
      {ShaderTypeSobel,
       "Sobel",
       {"Tolerance", "Width"},
       2,
       "Tolerance",
       {tex(), time(), f("tolerance", 1), f("width", 1), dims()}},
      {ShaderTypeColorPass,
       "Color Pass",
       {"Low Hue", "High Hue", "Draw Miss"},
       2,
       "",
       {tex(), time(), dims(), f("hue1", 0), f("hue2", 0.5f), i("invert", 0), i("drawMiss", 0)}},
      {ShaderTypeCanny,
       "Canny",
       {"Background Color", "Edge Color", "Min Threshold", "Max Threshold"},
       0,
       "",
       {tex(),
        {"backgroundColor", GL_FLOAT_VEC4, {0, 0, 0, 1}},
        {"edgeColor", GL_FLOAT_VEC4, {1, 1, 1, 1}},
        time(),
        f("minThresh", 0.1f),
        f("maxThresh", 0.6f),
        dims()}},
      {ShaderTypeStellar, "Stellar", {"shaderValue"}, 1, "", {tex(), f("shaderValue", 0.5f), time(), dims()}},
      {ShaderTypeStrangeScreen,
       "StrangeScreen",
       {"shaderValue"},
       1,
       "",
       {tex(), f("shaderValue", 0.5f), {"time", GL_FLOAT, {}}, dims()}},
      {ShaderTypeStrawberryWine,
       "StrawberryWine",
       {"shaderValue", "Color Desaturation", "Channel Mix", "Red Intensity"},
       4,
       "",
       {tex(), f("shaderValue", 0.5f), f("colorDesaturation", 0.5f), f("channelMix", 0.5f), f("redIntensity", 1),
        time(), dims()}},
      {ShaderTypeCircleBlur,
       "CircleBlur",
       {"shaderValue", "Blur Radius", "Channel Separation", "Threshold", "Rotation", "Spiral", "Hue Shift",
        "Chromatic Strength"},
       8,
       "",
       {tex(), f("shaderValue", 0.5f), f("blurRadius", 0.05f), f("channelSeparation", 1), f("threshold", 0.35f),
        f("rotation", 0), f("spiral", 0), f("hueShift", 0), f("chromaticStrength", 1), time(), dims()}},
      // Glitch effects. A second texture is "tex2" on unit 8, also while none is chosen.
      {ShaderTypeGlitch,
       "Glitch",
       {"amount", "Block Size", "Aberration", "Speed"},
       4,
       "amount",
       {tex(), time(), f("amount", 0.5f), f("blockSize", 0.5f), f("aberrationAmount", 1), f("speed", 1), dims()}},
      {ShaderTypeGlitchRGB,
       "GlitchRGB",
       {"Amplitude", "Speed", "Texture"},
       2,
       "",
       {tex(), tex2(), f("amplitude", 0.1f), f("speed", 0.1f), time(), dims()}},
      {ShaderTypePixelPlay,
       "PixelPlay",
       {"Displace Factor", "Amount"},
       2,
       "Amount",
       {tex(), f("displaceFactor", 0.5f), time(), f("amount", 0.5f), dims()}},
      {ShaderTypeGlitchDigital,
       "GlitchDigital",
       {"texture", "amount", "threshold"},
       2,
       "",
       {tex(), tex2(), f("shaderValue", 0.5f), time(), f("amount", 0.5f), f("threshold", 0.5f), dims()}},
      {ShaderTypeGlitchAudio,
       "GlitchAudio",
       {"shaderValue", "Noise Scale", "Noise X Offset", "Noise Y Offset", "Audio Threshold", "Displacement Exponent",
        "Displacement Scale", "Noise Offset R", "Noise Offset G", "Noise Offset B"},
       10,
       "",
       {tex(), f("shaderValue", 0.5f), time(), dims(), f("noiseScale", 2.2f), f("noiseXOffset", 0),
        f("noiseYOffset", 0), f("audioThreshold", 0.4f), f("displacementExponent", 8), f("displacementScale", 0.01f),
        f("noiseOffsetR", 0), f("noiseOffsetG", 10), f("noiseOffsetB", 20), {"audio[0]", GL_FLOAT, {}}}},
      {ShaderTypeWeb, "Web", {"Amount"}, 1, "Amount", {tex(), f("amount", 1), time(), dims()}},
      {ShaderTypeScratchy,
       "Scratchy",
       {"amount", "direction"},
       1,
       "",
       {tex(), f("amount", 0.1f), i("direction", 0), time(), dims()}},
      {ShaderTypeAutotangent,
       "Autotangent",
       {"Brightness", "Color"},
       1,
       "",
       {tex(), f("brightness", 0.2f), time(), dims(), {"color", GL_FLOAT_VEC3, {1, 1, 1}}}},
      // Retro screens; the VHS row is its first program.
      {ShaderTypeVHS,
       "VHS",
       {"Hsync Jitter", "Chroma Emphasis", "Noise Intensity", "Noise Frequency", "Cross Color Intensity",
        "Blur Intensity", "Jitter Intensity", "Jitter Frequency", "Kernel Bias"},
       9,
       "",
       {tex(), time(), dims(), f("chromaEmphasis", 0.5f), f("noiseIntensity", 1), f("noiseFrequency", 1),
        f("crossColorIntensity", 1)}},
      {ShaderTypeOldTV, "OldTV", {}, 0, "", {tex(), time(), dims()}},
      {ShaderTypeRetroPC,
       "RetroPC",
       {"shaderValue", "gamma", "pixelSize", "ditherAmount"},
       4,
       "",
       {tex(), f("shaderValue", 0.5f), f("gamma", 1), f("pixelSize", 4), f("ditherAmount", 1), time(), dims()}},
      {ShaderTypeGameboy,
       "Gameboy",
       {"Texture", "Scale", "Color"},
       1,
       "Scale",
       {tex(), tex2(), i("mode", 1), time(), f("scale", 1), dims()}},
  };
  return table;
}

// Reads a uniform's current value back from a linked program. The name must be one the program
// uses: for a location of -1 GL records an error and the zeros stay in the result.
std::vector<float> uniformValue(GLuint program, const char *name, GLenum type) {
  GLint location = glGetUniformLocation(program, name);
  // GL writes as many numbers as the uniform has components, so the buffer has to be sized by type
  // first. Float, int and sampler all take one.
  int count = type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : type == GL_FLOAT_VEC4 ? 4 : 1;
  std::vector<float> values(count);
  // Samplers hold a unit number and are read as integers, like ints.
  if (type == GL_INT || type == GL_SAMPLER_2D) {
    GLint v = 0;
    glGetUniformiv(program, location, &v);
    values[0] = float(v);
  } else {
    glGetUniformfv(program, location, values.data());
  }
  return values;
}

// Gives the values the effect sent in its latest shade, since uniforms stay in the program after
// the draw.
std::vector<float> uniformOf(Shader &shader, const char *name, GLenum type = GL_FLOAT) {
  return uniformValue(shader.shader.getProgram(), name, type);
}

// Merges the six lists and keeps the types the factory has a row for. The set drops a type that
// appears in two lists and puts the rest in enum order.
std::vector<ShaderType> catalogueTypesWithAClass() {
  std::set<ShaderType> types;
  for (auto *list :
       {&ShaderChainerService::BasicTypes, &ShaderChainerService::MixTypes, &ShaderChainerService::FilterTypes,
        &ShaderChainerService::TransformTypes, &ShaderChainerService::MaskTypes, &ShaderChainerService::GlitchTypes})
    for (ShaderType type : *list)
      if (shaderFactoryRows().count(type))
        types.insert(type);
  return {types.begin(), types.end()};
}

// Flattens a panel to one string per row. Title rows have no Parameter to name and get the prefix
// "title ". A row that edits two Parameters yields only the first name, so Color Pass lists "Low
// Hue" but not "High Hue".
std::vector<std::string> rowLabels(EffectShader &effect) {
  std::vector<std::string> labels;
  for (auto &row : effect.panelRows())
    labels.push_back(row.kind == PanelRow::Title ? "title " + row.text : row.parameter->name);
  return labels;
}
} // namespace

class CatalogueEffects : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    // Uniforms are compared with the table by value, so the clock must stand still at a known
    // time.
    TimeService::getService()->time->value = Time;
  }
};

// Checks the table in both directions: the program may use no uniform that its row leaves out, and
// the row's uniforms must be in use by the program. The second direction leaves out samplers,
// "time" and "dimensions", which a program may ignore, and "invert", which no Parameter of Color
// Pass feeds.
TEST_F(CatalogueEffects, EachClassDeclaresAndSendsItsContract) {
  auto input = patternFrame();
  for (const Contract &contract : contracts()) {
    // Adds the effect's name to each failure in this pass; most of the checks below do not print
    // it themselves.
    SCOPED_TRACE(shaderTypeName(contract.type));
    auto shader = makeEffect(contract.type);
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->type(), contract.type);
    EXPECT_EQ(shader->inputCount(), contract.inputs);
    auto &settings = *shader->settings;
    EXPECT_EQ(settings.name, contract.settingsName);
    std::vector<std::string> labels;
    for (auto &parameter : settings.parameters)
      labels.push_back(parameter->name);
    EXPECT_EQ(labels, contract.parameters);
    EXPECT_EQ(settings.oscillators.size(), contract.oscillators);
    // Not every effect has an audio Parameter, and a null one counts as "".
    EXPECT_EQ(settings.audioReactiveParameter ? settings.audioReactiveParameter->name : "", contract.primary);

    // Shading is what sends the uniforms, so it has to come before any value is read back.
    shadeOnce(*shader, input);
    ASSERT_TRUE(shader->shader.isLoaded());
    GLuint program = shader->shader.getProgram();
    // Points into the static table, which outlives the test.
    std::map<std::string, const Uniform *> expected;
    for (auto &uniform : contract.uniforms)
      expected[uniform.name] = &uniform;
    // The program takes nothing outside the contract, each with the contract's type.
    for (auto &[name, type] : activeUniforms(program)) {
      // The toolkit sets these two in every program.
      if (name == "modelViewProjectionMatrix" || name == "globalColor") continue;
      // Has to stop the test here: the lookup on the next line would insert a null pointer for an
      // unknown name and then follow it.
      ASSERT_TRUE(expected.count(name)) << name;
      EXPECT_EQ(type, expected[name]->type) << name;
    }
    // The values of a new node; each of these is one the program uses.
    for (auto &uniform : contract.uniforms) {
      // GL drops a uniform the program does not use and reports -1 for it. That is allowed here;
      // the last loop decides which uniforms may be absent.
      if (uniform.value.empty() || glGetUniformLocation(program, uniform.name) < 0)
        continue;
      auto value = uniformValue(program, uniform.name, uniform.type);
      // Equal sizes keep the index in the loop below inside both vectors.
      ASSERT_EQ(value.size(), uniform.value.size()) << uniform.name;
      for (size_t k = 0; k < value.size(); k++)
        EXPECT_NEAR(value[k], uniform.value[k], 1e-5) << uniform.name;
    }
    // Every Parameter feeding the program reaches it.
    for (auto &uniform : contract.uniforms)
      if (uniform.type != GL_SAMPLER_2D && std::string(uniform.name) != "time" &&
          std::string(uniform.name) != "dimensions" && std::string(uniform.name) != "invert")
        EXPECT_GE(glGetUniformLocation(program, uniform.name), 0) << uniform.name << " unused";
  }
}

// Every catalogue type with a class: built from the factory, it renders the pattern into a float
// canvas without a GL error or a NaN, starts at its defaults and comes back from its JSON.
TEST_F(CatalogueEffects, EveryCatalogueEffectRendersAndRoundTrips) {
  auto input = patternFrame();
  auto floatCanvas = std::make_shared<ofFbo>();
  // A float canvas stores NaN and infinity as they are. An 8-bit one would turn them into ordinary
  // colours and hide them from the check below.
  floatCanvas->allocate(Width, Height, GL_RGBA32F);
  auto types = catalogueTypesWithAClass();
  // Guards against lists or a factory that shrink unnoticed, which would leave the loop with
  // little to test.
  ASSERT_GE(types.size(), 35u);
  // glGetError returns one recorded error per call, so this empties what earlier work left behind.
  // Otherwise the first effect would be blamed for it.
  while (glGetError() != GL_NO_ERROR) {
  }
  for (ShaderType type : types) {
    SCOPED_TRACE(shaderTypeName(type));
    auto shader = makeEffect(type);
    ASSERT_TRUE(shader);
    // Every program compiles and links; only the effects that draw without one have no path.
    if (auto effect = std::dynamic_pointer_cast<EffectShader>(shader); effect && !effect->programPath.empty())
      EXPECT_TRUE(shader->shader.isLoaded()) << shader->shader.getLastError();
    // A catalogue index ("texture", "Texture") follows the catalogue rather than its range.
    auto listed = shader->settings->parameters;
    // Only the copied list gets shorter. Its entries still point to the node's own Parameters, so
    // the changes made through it further down reach the settings that are saved.
    std::erase_if(listed, [](auto &parameter) { return parameter->name == "texture" || parameter->name == "Texture"; });
    for (auto &parameter : listed)
      // Luma Mask's "Draw Input" starts on, though its default is off.
      if (parameter->name != "Draw Input")
        EXPECT_EQ(parameter->value, parameter->defaultValue) << parameter->name;

    // All types share this canvas, so the picture of the previous effect is wiped first.
    fillFrame(*floatCanvas, Clear);
    shader->shade(input, floatCanvas);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Four floats for each pixel: red, green, blue and alpha.
    std::vector<float> pixels(Width * Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, floatCanvas->getId());
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_FLOAT, pixels.data());
    // Puts the read binding back on the default framebuffer for the next effect.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Counted rather than checked one by one, so a broken effect gives one failure instead of
    // thousands.
    int bad = 0;
    for (float v : pixels)
      bad += !std::isfinite(v);
    EXPECT_EQ(bad, 0);

    // Values off their defaults survive a save and a load into a new node.
    for (auto &parameter : listed)
      parameter->setValue(parameter->min + (parameter->max - parameter->min) * 0.75f);
    // By now the listed Parameters sit three quarters up their ranges; one from 0 to 2 holds 1.5.
    // A load that did nothing would leave the defaults and show up in the comparison.
    nlohmann::json saved = shader->serialize();
    // Counts the texture choices as well, which were left out of the list above but must still be
    // saved.
    ASSERT_EQ(saved["param"].size(), shader->settings->parameters.size());
    auto loaded = makeEffect(type, saved);
    ASSERT_TRUE(loaded);
    // The loop below indexes both lists with one counter, so a difference in length must end the
    // test first.
    ASSERT_EQ(loaded->settings->parameters.size(), shader->settings->parameters.size());
    for (size_t k = 0; k < loaded->settings->parameters.size(); k++)
      EXPECT_EQ(loaded->settings->parameters[k]->value, shader->settings->parameters[k]->value)
          << loaded->settings->parameters[k]->name;
    // Saving the loaded node again must give as many entries as before, so loading neither loses
    // nor doubles any.
    EXPECT_EQ(loaded->serialize()["param"].size(), saved["param"].size());
  }
}

TEST_F(CatalogueEffects, FishEyeNeverSendsOne) {
  auto fishEye = makeEffect<FishEyeShader>(ShaderTypeFishEye);
  auto input = patternFrame();
  // Both 1.0 and 0.9995 lie above the cap and are sent as 0.999, while 0.7 goes through unchanged.
  // The first entry is spelled as a pair so that the type of the list can be deduced.
  for (auto [amount, sent] : {std::pair{1.0f, 0.999f}, {0.9995f, 0.999f}, {0.7f, 0.7f}}) {
    fishEye->settings->amount->setValue(amount);
    shadeOnce(*fishEye, input);
    EXPECT_FLOAT_EQ(uniformOf(*fishEye, "amount")[0], sent) << amount;
  }
}

TEST_F(CatalogueEffects, EdgeDetectorsFindNoEdgesInAFlatPicture) {
  // No channel is 0 or 255, so a result of black or blue cannot be the input passed through.
  auto flat = flatFrame({90, 140, 200, 255});
  auto sobel = makeEffect<SobelShader>(ShaderTypeSobel);
  auto canny = makeEffect<CannyShader>(ShaderTypeCanny);
  *canny->settings->background->color = {0, 0, 1, 1};
  shadeOnce(*sobel, flat);
  shadeOnce(*canny, flat);
  // The first and last points are corners, where an edge filter reads beyond the picture. Those
  // reads must not look like an edge.
  for (auto [x, y] : {std::pair{0, 0}, {31, 15}, {63, 31}}) {
    EXPECT_TRUE(near(readPixel(*sobel->canvas, x, y), {0, 0, 0, 255}));
    EXPECT_TRUE(near(readPixel(*canny->canvas, x, y), Blue));
  }
  // The pattern's quadrant borders are edges to both.
  auto input = patternFrame();
  shadeOnce(*sobel, input);
  shadeOnce(*canny, input);
  // Just right of the border between red and green. The two channels are added because the edge
  // may show in either of them.
  Rgba sobelEdge = readPixel(*sobel->canvas, Width / 2, 5);
  EXPECT_GT(sobelEdge[0] + sobelEdge[1], 200);
  bool cannyEdge = false;
  // Canny's line is thin and may fall on either side of the border, so one near-white pixel among
  // these four columns is enough.
  for (int x = Width / 2 - 2; x <= Width / 2 + 1; x++)
    cannyEdge |= near(readPixel(*canny->canvas, x, 5), White, 60);
  EXPECT_TRUE(cannyEdge);
}

TEST_F(CatalogueEffects, ColorPassKeepsOnlyItsHueBand) {
  auto pass = makeEffect<ColorPassShader>(ShaderTypeColorPass);
  auto input = patternFrame();
  // One point well inside each quadrant of the pattern.
  const std::pair<int, int> red{5, 5}, green{60, 5}, blue{5, 28}, white{60, 28};
  // A new node passes hues 0 to 0.5: red and green, not blue; white has no hue.
  shadeOnce(*pass, input);
  EXPECT_TRUE(near(readPixel(*pass->canvas, red.first, red.second), Red));
  EXPECT_TRUE(near(readPixel(*pass->canvas, green.first, green.second), Green));
  EXPECT_EQ(readPixel(*pass->canvas, blue.first, blue.second), Clear);
  EXPECT_EQ(readPixel(*pass->canvas, white.first, white.second), Clear);

  // On a scale of 0 to 1 red has hue 0, green 0.33 and blue 0.67, so the band from 0.6 to 0.7
  // keeps blue alone.
  pass->settings->lowHue->setValue(0.6f);
  pass->settings->highHue->setValue(0.7f);
  pass->settings->drawMiss->setBoolValue(true);
  shadeOnce(*pass, input);
  EXPECT_TRUE(near(readPixel(*pass->canvas, blue.first, blue.second), Blue));
  // Red is now outside the band. With "Draw Miss" on it comes out grey and opaque, where the first
  // shade left missed pixels clear.
  Rgba grey = readPixel(*pass->canvas, red.first, red.second);
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[3], 255);
  // Check boxes reach the program as the integers 0 and 1.
  EXPECT_EQ(uniformOf(*pass, "drawMiss", GL_INT)[0], 1);
  EXPECT_EQ(uniformOf(*pass, "invert", GL_INT)[0], 0);
}

TEST_F(CatalogueEffects, TripleWithDrawOriginalShowsTheInput) {
  auto triple = makeEffect<TripleShader>(ShaderTypeTriple);
  auto input = patternFrame();
  auto &s = *triple->settings;
  // Scale, shift and blend mode are all moved off their defaults, so the input can only appear
  // unchanged if "drawOriginal" overrides them.
  s.scale->setValue(2.7f);
  s.xShift->setValue(-1.3f);
  s.blendMode->setIntValue(5);
  s.drawCenter->setBoolValue(true);
  s.drawOriginal->setBoolValue(true);
  shadeOnce(*triple, input);
  for (auto [x, y, colour] : {std::tuple{5, 5, Red}, {60, 5, Green}, {5, 28, Blue}, {60, 28, White}})
    EXPECT_TRUE(near(readPixel(*triple->canvas, x, y), colour)) << x << "," << y;

  // The same settings without the original must change the picture; otherwise the check above
  // would prove nothing.
  s.drawOriginal->setBoolValue(false);
  shadeOnce(*triple, input);
  EXPECT_FALSE(near(readPixel(*triple->canvas, 5, 5), Red));
}

// Tile and Kaleidoscope wrap in their programs: the upstream picture, which other nodes read
// too, keeps clamping at its edges.
TEST_F(CatalogueEffects, TilingEffectsLeaveTheInputWrapModeAlone) {
  auto input = patternFrame();
  for (ShaderType type : {ShaderTypeTile, ShaderTypeKaleidoscope}) {
    auto effect = makeEffect(type);
    shadeOnce(*effect, input);
    // The wrap mode belongs to the texture, not to the draw. If an effect set it to repeat, it
    // would stay that way for whoever reads the picture next.
    GLint wrap[2];
    glBindTexture(GL_TEXTURE_2D, input->getTexture().getId());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap[1]);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(wrap[0], GL_CLAMP_TO_EDGE) << shaderTypeName(type);
    EXPECT_EQ(wrap[1], GL_CLAMP_TO_EDGE) << shaderTypeName(type);
  }
  // Four tiles across without gaps: the red quadrant comes back in every tile's top left.
  auto tile = makeEffect(ShaderTypeTile);
  tile->settings->findParameter("spacing")->setValue(0);
  // Four repeats over 64 pixels make tiles 16 wide, each starting with 8 red columns. The x values
  // below are 2 pixels into each tile.
  tile->settings->findParameter("repeat")->setValue(4);
  shadeOnce(*tile, input);
  for (int x : {2, 18, 34, 50})
    EXPECT_TRUE(near(readPixel(*tile->canvas, x, 1), Red)) << x;
}

TEST_F(CatalogueEffects, StrangeScreenRunsOnTheApplicationClock) {
  auto input = patternFrame();
  // Set far above the bound of 1000 used below, so the two clocks cannot be mistaken for each
  // other. Stellar serves as the control that follows the service's clock. This is also why the
  // table gives no fixed "time" for StrangeScreen.
  TimeService::getService()->time->value = 1234.5f;
  auto stellar = makeEffect(ShaderTypeStellar);
  auto strange = makeEffect(ShaderTypeStrangeScreen);
  shadeOnce(*stellar, input);
  shadeOnce(*strange, input);
  EXPECT_FLOAT_EQ(uniformOf(*stellar, "time")[0], 1234.5f);
  EXPECT_LT(uniformOf(*strange, "time")[0], 1000.0f);
}

TEST_F(CatalogueEffects, CrosshatchDrawsOnTheChosenPaper) {
  auto names = TextureService::getService()->textureNames();
  auto bark = std::find(names.begin(), names.end(), CrosshatchShader::DefaultTexture);
  // The index computed from this iterator is only valid if the default texture was found.
  ASSERT_NE(bark, names.end());
  ASSERT_GE(names.size(), 2u);
  int barkIndex = int(bark - names.begin());
  // Some valid index other than the default's: 1 if the default comes first, else 0.
  int otherIndex = barkIndex == 0 ? 1 : 0;

  // A new node draws on the default paper and its selector shows it.
  auto hatch = makeEffect<CrosshatchShader>(ShaderTypeCrosshatch);
  EXPECT_EQ(hatch->settings->textureOptions, names);
  EXPECT_EQ(hatch->settings->texture->intValue, barkIndex);
  ASSERT_TRUE(hatch->texture);
  EXPECT_EQ(hatch->texture->name, CrosshatchShader::DefaultTexture);

  // A pick changes the paper at once; an index outside the catalogue picks its first entry.
  hatch->settings->texture->setIntValue(otherIndex);
  // Applies the index set on the Parameter to the node's texture.
  hatch->chooseTexture();
  EXPECT_EQ(hatch->texture->name, names[otherIndex]);
  // The first index past the end: with five names the valid ones are 0 to 4, and 5 falls back to
  // 0. The Parameter is corrected too, so the selector and the paper agree.
  hatch->settings->texture->setIntValue(int(names.size()));
  hatch->chooseTexture();
  EXPECT_EQ(hatch->texture->name, names[0]);
  EXPECT_EQ(hatch->settings->texture->intValue, 0);

  // A saved choice comes back with the node.
  hatch->settings->texture->setIntValue(otherIndex);
  // The choice is saved from the Parameter, so chooseTexture() is not called before the node is
  // serialized.
  auto loaded = makeEffect<CrosshatchShader>(ShaderTypeCrosshatch, hatch->serialize());
  ASSERT_TRUE(loaded->texture);
  EXPECT_EQ(loaded->texture->name, names[otherIndex]);
  // So does one loaded into a node that exists already.
  hatch->settings->texture->setIntValue(barkIndex);
  hatch->settings->load(loaded->serialize());
  // No chooseTexture() here either: after a load and one shade the node must have the new paper by
  // itself.
  shadeOnce(*hatch, patternFrame());
  EXPECT_EQ(hatch->texture->name, names[otherIndex]);
  // The paper is sent as "rand" on unit 8, away from the input's unit 4.
  EXPECT_EQ(uniformOf(*hatch, "rand", GL_SAMPLER_2D)[0], 8);
}

TEST_F(CatalogueEffects, PanelsListTheirRowsAndDraw) {
  // Rows are listed from top to bottom as rowLabels() gives them, which need not be the order of
  // the Parameters in the settings.
  struct Case {
    ShaderType type;
    std::vector<std::string> rows;
  } cases[] = {
      {ShaderTypeRainbowRotator, {"Height", "Frequency"}},
      {ShaderTypeTile, {"mirror", "repeat", "spacing"}},
      {ShaderTypeKaleidoscope, {"Frame Shift", "Sides", "Rotation"}},
      {ShaderTypeTriple,
       {"scale", "xShift", "yShift", "drawOriginal", "drawLeft", "drawCenter", "drawRight", "Blend Mode"}},
      {ShaderTypeColorPass, {"Low Hue", "Draw Miss"}},
      {ShaderTypeStellar, {}},
      {ShaderTypeComicbook, {}},
      {ShaderTypeStrangeScreen, {"title StrangeScreen", "shaderValue"}},
      {ShaderTypeCircleBlur,
       {"title CircleBlur", "Blur Radius", "Channel Separation", "Threshold", "Rotation", "Spiral", "Hue Shift",
        "Chromatic Strength"}},
      {ShaderTypeGlitch, {"amount", "Block Size", "Aberration", "Speed"}},
      {ShaderTypeGlitchRGB, {"Amplitude", "Speed", "Texture"}},
      {ShaderTypeGlitchDigital, {"amount", "threshold", "texture"}},
      {ShaderTypeGlitchAudio,
       {"Noise Scale", "Noise X Offset", "Noise Y Offset", "Audio Threshold", "Displacement Exponent",
        "Displacement Scale", "Noise Offset R", "Noise Offset G", "Noise Offset B"}},
      {ShaderTypeScratchy, {"amount", "direction"}},
      {ShaderTypeAutotangent, {"Brightness", "Color"}},
      {ShaderTypeOldTV, {}},
      {ShaderTypeRetroPC, {"title RetroPC", "gamma", "pixelSize", "ditherAmount"}},
      {ShaderTypeGameboy, {"Color", "Scale", "Texture"}},
      {ShaderTypeRotate, {"Scale", "Rotate", "Auto-Rotate", "Center", "Vertical Flip", "Horizontal Flip"}},
      {ShaderTypeSnowfall, {"flakesCount", "descentSpeed", "size"}},
      {ShaderTypeBounce, {"Speed", "Scale"}},
      {ShaderTypeCirclePath, {"Speed", "Radius", "Scale"}},
      {ShaderTypeCrosshatch,
       {"texture", "Amount", "Outline Exponent Base", "Hatch Angle Quad Factor", "Hatch Sharpness", "Paper Color R",
        "Paper Color G", "Paper Color B", "Noise Wiggle Amount"}},
      {ShaderTypeMask, {"Blend", "Swap"}},
      {ShaderTypeTextureMask, {"texture", "blend"}},
      {ShaderTypeLumaMaskMaker, {"Lower", "Draw Input", "Invert"}},
      {ShaderTypeColorKeyMaskMaker, {"Tolerance", "Draw Match", "Draw Miss", "Color"}},
      {ShaderTypeMix, {"Mix Amount"}},
      {ShaderTypeOverlay, {"Flip", "Alpha"}},
      {ShaderTypeColorSwap, {"Main RGB", "Aux RGB", "Blend"}},
      {ShaderTypeSlidingFrame, {"Position", "Speed", "Angle", "Line Width"}},
      {ShaderTypeStaticFrame, {"Position", "Line Width", "Angle"}},
      {ShaderTypeCircleMix, {"title CircleMix", "radius", "warp", "feather"}},
      {ShaderTypeStage, {"title Stage", "X", "Scale", "Rotation", "Alpha"}},
  };
  for (auto &c : cases) {
    auto effect = makeEffect<EffectShader>(c.type);
    ASSERT_TRUE(effect);
    EXPECT_EQ(rowLabels(*effect), c.rows) << shaderTypeName(c.type);
  }
  auto kaleidoscope = makeEffect<EffectShader>(ShaderTypeKaleidoscope);
  // Row 1 is "Sides". It is edited in whole numbers and its row offers no oscillator, although the
  // contract counts three oscillators for this effect.
  EXPECT_EQ(kaleidoscope->panelRows()[1].kind, PanelRow::Int);
  EXPECT_FALSE(kaleidoscope->panelRows()[1].oscillator);
  auto colorPass = makeEffect<EffectShader>(ShaderTypeColorPass);
  // A range row holds its lower Parameter in the usual place and the second one in "upper", which
  // rowLabels() does not show.
  EXPECT_EQ(colorPass->panelRows()[0].kind, PanelRow::Range);
  EXPECT_EQ(colorPass->panelRows()[0].upper->name, "High Hue");
  auto stage = makeEffect<EffectShader>(ShaderTypeStage);
  // Row 0 is the title, so the position row that pairs X with Y is at index 1.
  EXPECT_EQ(stage->panelRows()[1].kind, PanelRow::Position);
  EXPECT_EQ(stage->panelRows()[1].upper->name, "Y");

  // Every panel draws in a GUI frame.
  GuiDriver gui;
  gui.frame([] {
    for (ShaderType type : catalogueTypesWithAClass()) {
      auto shader = makeEffect(type);
      // Panels share labels such as "Speed" and "Amount". ImGui derives a widget's id from its
      // label and the id stack, so each panel needs its own scope within the one frame.
      ImGui::PushID(type);
      shader->drawSettings();
      ImGui::PopID();
    }
  });
  // Some vertices must have come out of the frame, so the panels were not just skipped.
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
}

// The Color Pass range slider edits "Low Hue" with its lower handle and "High Hue" with its upper one.
TEST_F(CatalogueEffects, ColorPassRangeSliderEditsBothHues) {
  auto pass = makeEffect<ColorPassShader>(ShaderTypeColorPass);
  auto &low = *pass->settings->lowHue, &high = *pass->settings->highHue;
  GuiDriver gui;
  // The slider is the panel's first row.
  ImVec2 min, max;
  // Draws the row alone to learn where it sits. The variables keep the rectangle of the second
  // frame. The clicks below draw the full panel, which works because this row comes first in it.
  gui.frames(2, [&] {
    drawPanelRow(pass->panelRows()[0]);
    min = ImGui::GetItemRectMin();
    max = ImGui::GetItemRectMax();
  });
  auto draw = [&] { pass->drawSettings(); };
  float grab = ImGui::GetStyle().GrabMinSize;
  // Turns a slider value from 0 to 1 into a screen point. The centre of the handle stays 2 pixels
  // plus half a handle away from both ends: for a row from x 0 to 200 and a handle of 12 it moves
  // between 8 and 192, so 0.9 is at 173.6.
  auto at = [&](float t) {
    float from = min.x + 2 + grab / 2, to = max.x - 2 - grab / 2;
    return ImVec2(from + t * (to - from), (min.y + max.y) / 2);
  };
  // The handles start at 0 and 0.5. A click at 0.9 is nearer to the upper one, and only that one
  // may move.
  gui.click(at(0.9f), draw);
  EXPECT_EQ(low.value, 0.0f);
  EXPECT_NEAR(high.value, 0.9f, 0.01f);
  // Now 0.2 from the lower handle and 0.7 from the upper one, so the lower one moves and the upper
  // stays at 0.9.
  gui.click(at(0.2f), draw);
  EXPECT_NEAR(low.value, 0.2f, 0.01f);
  EXPECT_NEAR(high.value, 0.9f, 0.01f);
}
