/*
 * Checks shader sources from their numeric code through to their rendered frame and saved JSON. An
 * expected table pins what each code maps to, and the tests then follow sources through
 * construction, rendering, resizing, saving and restoring. Some sources are constructed directly
 * and registered through addSource, others come from the service's factory, which is stricter
 * about the codes it takes. The service and the parameter registry are shared state, so the ids
 * chosen in a test matter.
 */
#include "core/LayoutStateService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "params/ParameterService.h"
#include "params/VideoSourceSettings.h"
#include "shaders/generators/LavaShader.h"
#include "sources/EmptyShader.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "support/DrivenClock.h"
#include "support/GeneratorProbes.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>

namespace {
// A place of -1 marks a code that the catalogue does not list. Nine rows have it, which leaves 76
// of the 85 with a place, from 0 to 75.
struct Row {
  int code, shaderType;
  const char *name, *category;
  int place;
};

// Code, ShaderType, display name, catalogue category and place in the catalogue's order.
const Row Table[] = {
    {0, 46, "Frequency Visualizer", "Audio Reactive", 58},
    {1, 44, "Curly", "Psychedelic", 3},
    {2, 43, "Plasma Two", "Textured", 47},
    {3, 42, "Dancing Squares", "Psychedelic", 4},
    {4, 37, "Tissue", "Psychedelic", 19},
    {5, 36, "Psycurves", "Psychedelic", 11},
    {6, 32, "Triangle Land", "Scenic", 34},
    {7, 30, "Disco", "Psychedelic", 7},
    {8, 29, "Octahedron", "Shapes & Solids", 72},
    {9, 23, "Rubiks", "Psychedelic", 14},
    {10, 20, "Mountains", "Scenic", 33},
    {11, 0, "Select Shader", "Particles", -1},
    {12, 24, "Plasma", "Textured", 46},
    {13, 26, "Fractal", "Textured", 42},
    {14, 25, "Fuji", "Scenic", 27},
    {15, 27, "Clouds", "Scenic", 22},
    {16, 28, "Melter", "Psychedelic", 8},
    {17, 15, "Rings", "Psychedelic", 13},
    {18, 16, "Waveform", "Audio Reactive", 61},
    {19, 17, "Bumper", "Audio Reactive", 54},
    {20, 18, "Mountains", "Audio Reactive", 59},
    {21, 19, "Galaxy", "Scenic", 28},
    {22, 47, "Warp", "Textured", 49},
    {23, 48, "Hilbert", "Psychedelic", -1},
    {24, 50, "Color Overlay", "Shapes & Solids", 70},
    {25, 57, "Vertex", "Scenic", 35},
    {26, 64, "Limbo", "Scenic", 31},
    {27, 0, "Select Shader", "Unknown", -1},
    {28, 66, "Smoke Ring", "Psychedelic", 15},
    {29, 67, "Swirling Soul", "Psychedelic", 16},
    {30, 69, "Gyroids", "Scenic", 30},
    {31, 72, "Cyber Run", "Textured", 40},
    {32, 79, "Full House", "Particles", 67},
    {33, 81, "Reflector", "Psychedelic", 12},
    {34, 82, "Warpspeed", "Scenic", 36},
    {35, 83, "Core", "Scenic", 25},
    {36, 84, "Vortex Cubes", "Psychedelic", 21},
    {37, 85, "Twister", "Psychedelic", 20},
    {38, 88, "DirtyPlasma", "Psychedelic", 6},
    {39, 91, "Isofractal", "Textured", 44},
    {40, 93, "Motion Blur", "Scenic", 32},
    {41, 96, "Glowing Rings", "Particles", 68},
    {42, 97, "Mist", "Psychedelic", 9},
    {43, 98, "Fibers", "Textured", 41},
    {44, 99, "Chrome Grill", "Textured", 38},
    {45, 100, "Glitch Audio", "Unknown", -1},
    {46, 103, "Cosmos", "Textured", 39},
    {47, 104, "Floating Sparks", "Particles", 66},
    {48, 105, "Blocks", "Audio Reactive", 53},
    {49, 106, "Cloudy Shapes", "Scenic", 23},
    {50, 107, "Space Rings", "Particles", 69},
    {51, 108, "Britpop", "Psychedelic", 2},
    {52, 109, "Fractal", "Audio Reactive", 57},
    {53, 110, "Flicker Audio", "Audio Reactive", 56},
    {54, 111, "Disco Audio", "Audio Reactive", 55},
    {55, 112, "ColorWheel", "Particles", 63},
    {56, 113, "Perplexion", "Psychedelic", 10},
    {57, 114, "Octagrams", "Textured", 45},
    {58, 115, "Heptagons", "Textured", 43},
    {59, 116, "Breathe", "Textured", 37},
    {60, 117, "Aerogel", "Psychedelic", 1},
    {61, 119, "Diffractor", "Psychedelic", 5},
    {62, 121, "Plasmor", "Textured", 48},
    {63, 122, "Colored Drops", "Particles", 64},
    {64, 123, "Simple Shape", "Shapes & Solids", 74},
    {65, 126, "Simple Bars", "Shapes & Solids", 73},
    {66, 127, "Spiral", "Shapes & Solids", 75},
    {67, 132, "Companions", "Scenic", 24},
    {68, 134, "PixelAudioParty", "Audio Reactive", 60},
    {69, 135, "CloudyTunnel", "Unknown", -1},
    {70, 136, "Fireflies", "Unknown", -1},
    {71, 138, "Accretion", "Psychedelic", 0},
    {72, 139, "Flaming", "Scenic", 26},
    {73, 140, "GlowBeat", "Unknown", -1},
    {74, 141, "Synthwave", "Psychedelic", 18},
    {75, 144, "Glassy", "Scenic", 29},
    {76, 0, "Select Shader", "Unknown", -1},
    {77, 146, "Synthfly", "Psychedelic", 17},
    {78, 147, "ElectricEels", "Particles", 65},
    {79, 148, "Bubbles", "Particles", 62},
    {80, 150, "AudioBall", "Audio Reactive", 50},
    {81, 152, "AudioGlowBars", "Audio Reactive", 51},
    {82, 153, "Lava", "Shapes & Solids", 71},
    {83, 154, "AudioOscillator", "Audio Reactive", -1},
    {84, 155, "AudioGraph", "Audio Reactive", 52},
};

// Constructs the source directly instead of asking the service's factory, so codes that the
// factory refuses can still be registered and rendered. The same id names the source and its entry
// in the service.
std::shared_ptr<ShaderSource> addSource(const std::string &id, ShaderSourceType code) {
  auto source = std::make_shared<ShaderSource>(id, code);
  VideoSourceService::getService()->addVideoSource(source, id, 0);
  return source;
}
} // namespace

class ShaderSources : public GraphGLTest {};

TEST_F(ShaderSources, EveryCodeMapsToItsGeneratorNameCategoryAndPlace) {
  // The loop visits just the rows that are present, so the size check is what catches a row
  // dropped from the table.
  ASSERT_EQ(std::size(Table), 85u);
  for (const Row &row : Table) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(shaderTypeForShaderSourceType(row.code), row.shaderType);
    EXPECT_EQ(shaderSourceTypeName(row.code), row.name);
    EXPECT_STREQ(shaderSourceRow(row.code).category, row.category);
    EXPECT_EQ(shaderSourceRow(row.code).place, row.place);

    ShaderSource source("source", row.code);
    EXPECT_EQ(source.name(), row.name);
    EXPECT_EQ(source.type, VideoSourceTypeShader);
    // True when the shader factory has a row for this type. The special codes are tested before
    // it, because the mapped type alone does not decide: code 45 maps to type 100 and is still
    // expected to have no shader.
    bool classBuilt = shaderFactoryRows().count(row.shaderType) > 0;
    if (row.code == ShaderSourceTypeEmpty) {
      // The empty code does get a shader object, a pass-through with settings of its own, unlike
      // the three codes below whose shader pointer is null.
      ASSERT_TRUE(std::dynamic_pointer_cast<EmptyShader>(source.shader));
      EXPECT_EQ(source.shader->settings->name, "Select Shader");
    } else if (row.code == 27 || row.code == 45 || row.code == 76) {
      EXPECT_FALSE(source.shader);
    } else if (classBuilt) {
      ASSERT_TRUE(source.shader);
      EXPECT_EQ(source.shader->type(), row.shaderType);
      // The shader has an id of its own, not the source's.
      EXPECT_NE(source.shader->shaderId, "source");
    }
  }
}

TEST_F(ShaderSources, CodesWithoutAGeneratorRunAndSaveWithoutOne) {
  // 27, 45 and 76 are rows of the table without a generator; -1 and 99 lie outside its range of 0
  // to 84.
  for (int code : {27, 45, 76, -1, 99}) {
    SCOPED_TRACE(code);
    auto source = addSource("empty-" + std::to_string(code), code);
    EXPECT_FALSE(source->shader);
    renderFrame();
    // Without a generator the frame stays fully transparent, whereas a source with one starts out
    // opaque black.
    EXPECT_EQ(readPixel(*source->fbo, 5, 5), (Rgba{0, 0, 0, 0}));
    nlohmann::json saved = source->serialize();
    // The code is saved as it was given, even when it is out of range, and "shader" is still an
    // object though there is no shader to fill it.
    EXPECT_EQ(saved["shaderSourceType"], code);
    EXPECT_TRUE(saved["shader"].is_object());
    source->drawSettings();
  }
}

TEST_F(ShaderSources, RenderTheGeneratorIntoTheFrameEachFrame) {
  auto source = addSource("lava", 82);
  ASSERT_TRUE(std::dynamic_pointer_cast<LavaShader>(source->shader));
  EXPECT_EQ(source->fbo->getWidth(), Width);
  // Straight after setup the frame is opaque black.
  EXPECT_EQ(readPixel(*source->fbo, 5, 5), (Rgba{0, 0, 0, 255}));
  renderFrame();
  // Opaque black is what setup leaves behind, so any other colour at the centre shows that the
  // generator has drawn.
  Rgba first = readPixel(*source->fbo, Width / 2, Height / 2);
  EXPECT_EQ(first[3], 255);
  EXPECT_NE(first, (Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(source->shader->settings->parameters[0]->active);

  // A new output size sets the source up again before it renders.
  LayoutStateService::getService()->resolutionSize = ImVec2(32, 16);
  // saveFrame is called directly here, so the resize is seen to happen inside it; frame and canvas
  // must both follow the new size.
  source->saveFrame();
  EXPECT_EQ(source->fbo->getWidth(), 32);
  EXPECT_EQ(source->canvas->getHeight(), 16);
}

TEST_F(ShaderSources, AnOpaqueGeneratorsCanvasBecomesTheFrameWithTheBuiltInEffectsOnce) {
  // Aerogel shades opaque: its canvas and the frame trade places rather than the canvas being
  // copied. Each frame is still the generator's picture of the last one, with the built-in effects
  // applied once, whichever buffer holds it.
  DrivenClock clock;
  auto source = addSource("aerogel", 60);
  ASSERT_TRUE(source->shader->shadesOpaque());
  // Must come before the loop, which looks for the HSB effect in the list that this fills.
  source->populateOptionalShaders();
  std::shared_ptr<Shader> hsb;
  for (auto &effect : source->optionalShaders.shaders)
    if (effect->type() == ShaderTypeHSB) hsb = effect;
  ASSERT_TRUE(hsb);
  // These two stand apart from the source and compute the expected picture: the generator first,
  // then at most one pass of the HSB effect.
  auto aerogel = makeGenerator(ShaderTypeAerogel, "reference");
  auto darker = makeGenerator(ShaderTypeHSB, "reference-hsb");
  // Three frames for each setting let the two buffers trade places more than once, so both serve
  // as the frame. The pass without the effect runs first, and the frame it leaves is the input of
  // the pass with it.
  for (bool effect : {false, true})
    for (int frame = 0; frame < 3; frame++) {
      SCOPED_TRACE(std::string(effect ? "with" : "without") + " the effect, frame " + std::to_string(frame));
      // The source's effect and the reference effect need the same Brightness, or the two pictures
      // would differ for a reason that has nothing to do with the buffers.
      hsb->settings->findParameter("Brightness")->setValue(effect ? 0.5f : 1.0f);
      darker->settings->findParameter("Brightness")->setValue(effect ? 0.5f : 1.0f);
      hsb->enabled = effect;
      ofPixels last;
      // Read before renderFrame replaces it: the generator works from its last frame, so the
      // reference has to start from the very same pixels.
      source->fbo->readToPixels(last);
      auto input = frameOf(Width, Height);
      input->loadData(last);
      ofPixels picture = renderGenerator(*aerogel, input, frameOf(Width, Height));
      if (effect) {
        // The effect takes the generator's finished picture as its input, so that picture is
        // loaded over the last frame, which is no longer needed.
        input->loadData(picture);
        picture = renderGenerator(*darker, input, frameOf(Width, Height));
      }
      renderFrame();
      ofPixels shown;
      source->fbo->readToPixels(shown);
      // Two blank pictures would also match, so the frame must show something before the
      // comparison means anything.
      EXPECT_FALSE(flat(shown));
      EXPECT_TRUE(samePixels(shown, picture));
    }
}

TEST_F(ShaderSources, SelectShaderShowsTheSourcesOwnLastFrame) {
  auto source = addSource("select", ShaderSourceTypeEmpty);
  // The colour is painted straight into the source's frame. It can be there after saveFrame only
  // if the frame was fed back in as the shader's input.
  fillFrame(*source->fbo, {10, 200, 30, 255});
  source->saveFrame();
  EXPECT_TRUE(near(readPixel(*source->fbo, 3, 3), {10, 200, 30, 255}));
}

TEST_F(ShaderSources, SaveAndLoadKeepTheCodeAndTheGeneratorsParameters) {
  // Two sources with the same code show that settings belong to the source: writing 0.9 to the
  // first must leave the second at its default of 0.5.
  auto first = addSource("first", 82);
  auto second = addSource("second", 82);
  EXPECT_NE(first->shader->settings->shaderId, second->shader->settings->shaderId);
  auto value = first->shader->settings->parameters[0];
  value->setValue(0.9f);
  EXPECT_EQ(second->shader->settings->parameters[0]->value, 0.5f);
  EXPECT_EQ(first->settingsRef(), first->shader->settings);

  nlohmann::json saved = first->serialize();
  // The literal numbers pin the saved format: renumbering the enum would fail here rather than
  // quietly change what older saves mean.
  EXPECT_EQ(saved["videoSourceType"], 4);
  EXPECT_EQ(saved["shaderSourceType"], 82);
  EXPECT_EQ(saved["id"], "first");
  EXPECT_FALSE(saved.contains("sourceName"));
  EXPECT_FALSE(saved.contains("settings"));

  // The first source has to go before the second is built under the same id. Once the lookup finds
  // nothing, the last check can succeed only through the restored parameter. The local pointer
  // keeps the removed source alive, so its parameter id can still be read.
  VideoSourceService::getService()->removeVideoSource("first");
  EXPECT_FALSE(ParameterService::getService()->parameterForId(value->paramId));
  auto restored = std::make_shared<ShaderSource>("first", 82);
  // Takes the inner "shader" object, not the whole saved source.
  restored->loadShaderSettings(saved["shader"]);
  auto parameter = restored->shader->settings->parameters[0];
  EXPECT_EQ(parameter->value, 0.9f);
  EXPECT_EQ(parameter->paramId, value->paramId);
  EXPECT_EQ(ParameterService::getService()->parameterForId(value->paramId), parameter);
}

TEST_F(ShaderSources, KeepTheSavedSettingsWhenTheyHaveNoGenerator) {
  // Code 27 has no shader to apply these values to, so the source must hold the JSON itself and
  // hand it back unchanged when saved.
  nlohmann::json settings = {{"param", {{"shaderValue", {{"value", 0.25}}}}}, {"osc", nlohmann::json::object()}};
  ShaderSource source("kept", 27);
  source.loadShaderSettings(settings);
  EXPECT_EQ(source.serialize()["shader"], settings);
}

TEST_F(ShaderSources, TheFactoryRefusesCodesWithoutAGeneratorAndPlacesTheOthers) {
  auto service = VideoSourceService::getService();
  // The constructor accepts these same five codes, as shown above; the factory returns null for
  // them.
  for (int code : {27, 45, 76, -1, 99}) EXPECT_FALSE(service->makeShaderVideoSource(code, "refused", 0, 0, 0)) << code;

  // The factory expects the whole saved source, with the settings nested under "shader". 0.125 is
  // exact in binary, so it survives the trip through JSON and float without rounding.
  nlohmann::json saved = {{"shader", {{"param", {{"shaderValue", {{"value", 0.125}}}}}, {"osc", nlohmann::json::object()}}}};
  auto lava = std::dynamic_pointer_cast<ShaderSource>(service->makeShaderVideoSource(82, "lava", saved, 40, 60));
  ASSERT_TRUE(lava);
  EXPECT_EQ(lava->shader->settings->parameters[0]->value, 0.125f);
  EXPECT_EQ(lava->position.x, 40);
  // The place in the catalogue's order, or -1 for a generator it does not offer.
  int expected = service->availableShaderVideoSources.empty() ? -1 : 71;
  EXPECT_EQ(lava->settings->selector->intValue, expected);
  EXPECT_EQ(service->makeShaderVideoSource(ShaderSourceTypeEmpty, "select", 0, 0, 0)->settings->selector->value, -1);
}
