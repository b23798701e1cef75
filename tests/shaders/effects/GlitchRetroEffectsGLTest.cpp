#include "core/TextureService.h"
#include "audio/AudioSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofUtils.h"
#include "shaders/effects/GameboyShader.h"
#include "shaders/effects/GlitchAudioShader.h"
#include "shaders/effects/GlitchDigitalShader.h"
#include "shaders/effects/GlitchRGBShader.h"
#include "shaders/effects/VHSShader.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/HeldAudioSource.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
GLint intUniform(const ofShader &program, const char *name) {
  GLint value = -1;
  glGetUniformiv(program.getProgram(), glGetUniformLocation(program.getProgram(), name), &value);
  return value;
}

float floatUniform(const ofShader &program, const char *name) {
  float value = -1;
  glGetUniformfv(program.getProgram(), glGetUniformLocation(program.getProgram(), name), &value);
  return value;
}

// The texture bound on a unit.
GLint boundOn(int unit) {
  GLint id = 0;
  glActiveTexture(GL_TEXTURE0 + unit);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
  glActiveTexture(GL_TEXTURE0);
  return id;
}

// The three effects with a second texture, through one view of their parts.
struct TextureCase {
  ShaderType type;
  const char *parameter;
  // What a new node samples; empty for none.
  std::string defaultTexture;
};

TextureChoice &choiceOf(Shader &shader) {
  if (auto *rgb = dynamic_cast<GlitchRGBShader *>(&shader)) return rgb->textureChoice;
  if (auto *digital = dynamic_cast<GlitchDigitalShader *>(&shader)) return digital->textureChoice;
  return dynamic_cast<GameboyShader &>(shader).textureChoice;
}

const TextureCase textureCases[] = {{ShaderTypeGlitchRGB, "Texture", GlitchRGBShader::DefaultTexture},
                                    {ShaderTypeGlitchDigital, "texture", GlitchDigitalShader::DefaultTexture},
                                    {ShaderTypeGameboy, "Texture", ""}};
} // namespace

class GlitchRetroEffects : public GraphGLTest {};

TEST_F(GlitchRetroEffects, SecondTexturesStartOnTheirDefaultAndFollowTheSelector) {
  auto names = TextureService::getService()->textureNames();
  ASSERT_GE(names.size(), 2u);
  auto input = patternFrame();
  for (const TextureCase &c : textureCases) {
    SCOPED_TRACE(shaderTypeName(c.type));
    auto shader = makeEffect<EffectShader>(c.type, 0);
    TextureChoice &choice = choiceOf(*shader);
    auto index = shader->settings->findParameter(c.parameter);
    ASSERT_EQ(choice.options.front(), "No Texture");
    EXPECT_EQ(std::vector<std::string>(choice.options.begin() + 1, choice.options.end()), names);
    // A new node samples its default, and its selector shows it.
    if (c.defaultTexture.empty()) {
      EXPECT_FALSE(choice.texture);
      EXPECT_EQ(index->intValue, 0);
    } else {
      ASSERT_TRUE(choice.texture);
      EXPECT_EQ(choice.texture->name, c.defaultTexture);
      EXPECT_EQ(choice.options[index->intValue], c.defaultTexture);
    }

    // Option 1 is the first catalogue texture, bound on unit 8.
    index->setIntValue(1);
    shadeOnce(*shader, input);
    ASSERT_TRUE(choice.texture);
    EXPECT_EQ(choice.texture->name, names[0]);
    EXPECT_EQ(boundOn(8), GLint(choice.texture->fbo.getTexture().getId()));
    EXPECT_EQ(intUniform(shader->shader, "tex2"), 8);

    // A saved choice comes back with the node, "No Texture" included.
    auto reloaded = makeEffect<EffectShader>(c.type, shader->serialize());
    ASSERT_TRUE(choiceOf(*reloaded).texture);
    EXPECT_EQ(choiceOf(*reloaded).texture->name, names[0]);
    index->setIntValue(0);
    shadeOnce(*shader, input);
    EXPECT_FALSE(choice.texture);
    // Nothing another node left on unit 8 shows through.
    EXPECT_EQ(boundOn(8), 0);
    reloaded = makeEffect<EffectShader>(c.type, shader->serialize());
    EXPECT_FALSE(choiceOf(*reloaded).texture);
    EXPECT_EQ(reloaded->settings->findParameter(c.parameter)->intValue, 0);
  }
}

// The default is looked up after the catalogue has loaded: the first node of a run has it too.
TEST_F(GlitchRetroEffects, TheFirstNodeOfARunFindsItsDefaultTexture) {
  auto textures = TextureService::getService();
  {
    // A catalogue that is empty and not yet loaded, as at start-up.
    TempFolder empty;
    ScopedDataRoot root(empty.path());
    textures->loadTextures();
    textures->loaded = false;
  }
  auto rgb = makeEffect<GlitchRGBShader>(ShaderTypeGlitchRGB);
  ASSERT_TRUE(rgb->textureChoice.texture);
  EXPECT_EQ(rgb->textureChoice.texture->name, "Gravel Path");
}

TEST_F(GlitchRetroEffects, GlitchAudioSendsTheSpectrumOnlyWhenItIsWhole) {
  auto audio = AudioSourceService::getService();
  auto previous = audio->selectedAudioSource;
  auto source = std::make_shared<HeldAudioSource>();
  auto glitch = makeEffect<GlitchAudioShader>(ShaderTypeGlitchAudio);
  auto input = patternFrame();
  GLint location = glGetUniformLocation(glitch->shader.getProgram(), "audio[200]");
  ASSERT_GE(location, 0);
  auto sent = [&] {
    float value = -1;
    glGetUniformfv(glitch->shader.getProgram(), location, &value);
    return value;
  };

  audio->selectedAudioSource = nullptr;
  shadeOnce(*glitch, input);
  EXPECT_EQ(sent(), 0.0f);
  audio->selectedAudioSource = source;
  source->analysis.spectrum.assign(100, 0.5f);
  shadeOnce(*glitch, input);
  EXPECT_EQ(sent(), 0.0f);
  source->analysis.spectrum.assign(256, 0.75f);
  shadeOnce(*glitch, input);
  EXPECT_EQ(sent(), 0.75f);
  // Not held beyond the shade.
  EXPECT_FALSE(glitch->audioSource);
  audio->selectedAudioSource = previous;
}

TEST_F(GlitchRetroEffects, VHSRunsTwoPassesThroughAWorkBufferOfTheFrameSize) {
  auto vhs = makeEffect<VHSShader>(ShaderTypeVHS);
  auto input = patternFrame();
  vhs->settings->hsyncJitter->setValue(0.25f);
  vhs->settings->chromaEmphasis->setValue(1.5f);
  shadeOnce(*vhs, input);
  ASSERT_TRUE(vhs->shader.isLoaded());
  ASSERT_TRUE(vhs->secondProgram.isLoaded());
  // Each program takes only its own Parameters; the second samples the first pass on unit 8.
  EXPECT_LT(glGetUniformLocation(vhs->shader.getProgram(), "hsyncJitter"), 0);
  EXPECT_LT(glGetUniformLocation(vhs->secondProgram.getProgram(), "chromaEmphasis"), 0);
  EXPECT_FLOAT_EQ(floatUniform(vhs->shader, "chromaEmphasis"), 1.5f);
  EXPECT_FLOAT_EQ(floatUniform(vhs->secondProgram, "hsyncJitter"), 0.25f);
  EXPECT_EQ(intUniform(vhs->secondProgram, "tex"), 8);
  EXPECT_EQ(vhs->workBuffer->getWidth(), Width);
  // An opaque input stays opaque through both passes and the copy back.
  EXPECT_EQ(readPixel(*vhs->canvas, 5, 5)[3], 255);

  // A new output resolution reaches the work buffer.
  auto large = std::make_shared<ofFbo>();
  large->allocate(Width * 2, Height * 2, GL_RGBA);
  fillFrame(*large, White);
  vhs->canvas->allocate(Width * 2, Height * 2, GL_RGBA);
  shadeOnce(*vhs, large);
  EXPECT_EQ(vhs->workBuffer->getWidth(), Width * 2);
  EXPECT_EQ(vhs->workBuffer->getHeight(), Height * 2);
  EXPECT_EQ(readPixel(*vhs->canvas, Width * 2 - 3, Height * 2 - 3)[3], 255);
}
