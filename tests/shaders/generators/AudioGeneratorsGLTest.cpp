/*
 * Renders the audio-reactive generators against an audio source whose analysis the tests write by
 * hand, then checks the picture or reads the uniforms back from the GL program. The fixture
 * selects that source in the audio service, and its helpers put the analysis into a quiet, a loud
 * or an empty state before a render. The selection is shared state: a test that selects no source
 * has to select the held one again before its next check. Many tests first plant the value 7 in a
 * uniform, so that a render that sends nothing can be told from one that sends zeros.
 */
#include "audio/AudioSourceService.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "shaders/generators/AudioBlocksShader.h"
#include "shaders/generators/AudioGraphShader.h"
#include "shaders/generators/FlickerAudioShader.h"
#include "shaders/generators/FractalAudioShader.h"
#include "sources/ShaderSource.h"
#include "support/GeneratorProbes.h"
#include "support/GeneratorTables.h"
#include "support/GraphGLTest.h"
#include "support/HeldAudioSource.h"
#include "support/ShaderChecks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

class AudioGenerators : public GraphGLTest {
protected:
  // The base class sets up first; then the held source becomes the selected one, so every test
  // starts with a source selected.
  void SetUp() override {
    GraphGLTest::SetUp();
    service = AudioSourceService::getService();
    source = std::make_shared<HeldAudioSource>();
    service->selectedAudioSource = source;
  }

  // Zeros in every vector: an analysing source in a quiet room.
  void silence() {
    // The vectors keep their full lengths of 256, 13 and 256, which is what sets this state apart
    // from empty(): there is an analysis, and its values are zero.
    AudioAnalysis &analysis = source->analysis;
    analysis.spectrum.assign(256, 0.0f);
    analysis.smoothedMelSpectrum.assign(13, 0.0f);
    analysis.smoothedWaveform.assign(256, 0.0f);
    analysis.lows->setValue(0);
    analysis.highs->setValue(0);
  }
  // A spectrum rising from 0 to 1, rising bands, a sine wave, loud lows and highs.
  void ramp() {
    // Resizing is enough after any earlier state, because the loops overwrite every element. For
    // example spectrum[51] becomes 51 / 255 = 0.2, the wave repeats every 64 samples with its
    // first peak of 0.8 at index 16, and the bands run from 1/13 to 1.
    AudioAnalysis &analysis = source->analysis;
    analysis.spectrum.resize(256);
    analysis.smoothedWaveform.resize(256);
    analysis.smoothedMelSpectrum.resize(13);
    for (size_t i = 0; i < 256; i++) {
      analysis.spectrum[i] = float(i) / 255.0f;
      analysis.smoothedWaveform[i] = 0.8f * std::sin(float(i) * 6.2831853f / 64.0f);
    }
    for (size_t i = 0; i < 13; i++) analysis.smoothedMelSpectrum[i] = float(i + 1) / 13.0f;
    analysis.lows->setValue(0.8f);
    analysis.highs->setValue(0.6f);
  }
  // Stands for a source that has not analysed anything yet. Only the vectors are cleared: lows and
  // highs keep the values of the last silence() or ramp().
  void empty() {
    AudioAnalysis &analysis = source->analysis;
    analysis.spectrum.clear();
    analysis.smoothedMelSpectrum.clear();
    analysis.smoothedWaveform.clear();
  }

  AudioSourceService *service = nullptr;
  std::shared_ptr<HeldAudioSource> source;
};

// Audio Graph is added by hand to the types of the uniform table, since it draws without a
// program. One shader renders both states, so its settings are the same in the two pictures.
TEST_F(AudioGenerators, SilenceAndMusicGiveDifferentPictures) {
  std::vector<ShaderType> types = {ShaderTypeAudioGraph};
  for (auto &[type, uniforms] : AudioUniforms) types.push_back(type);
  for (ShaderType type : types) {
    auto shader = makeGenerator(type);
    silence();
    auto quiet = render(*shader);
    ramp();
    auto loud = render(*shader);
    EXPECT_FALSE(flat(quiet)) << shaderTypeName(type) << " shows nothing in silence";
    EXPECT_FALSE(samePixels(quiet, loud)) << shaderTypeName(type) << " does not hear the music";
  }
}

// Each uniform starts at 7, which neither the spectrum (0 to 1) nor the waveform (-0.8 to 0.8)
// reaches. The 7s have to survive a render without a source and one with empty vectors, and give
// way only to the full analysis.
TEST_F(AudioGenerators, SendTheirAnalysisOnlyOnceThereIsOne) {
  enum Vector { Spectrum, Waveform };
  struct Case {
    ShaderType type;
    std::string uniform;
    Vector vector;
  } cases[] = {
      {ShaderTypeAudioWaveform, "audio", Spectrum},     {ShaderTypeAudioWaveform, "waveform", Waveform},
      {ShaderTypeAudioBumper, "audio", Spectrum},       {ShaderTypeAudioMountains, "audio", Spectrum},
      {ShaderTypeFrequencyVisualizer, "audio", Spectrum}, {ShaderTypeFlickerAudio, "audio", Spectrum},
      {ShaderTypeDiscoAudio, "audio", Spectrum},        {ShaderTypePixelAudioParty, "audio", Spectrum},
      {ShaderTypeAudioBall, "audio", Spectrum},         {ShaderTypeAudioGlowBars, "audio", Spectrum},
      {ShaderTypeAudioOscillator, "audio", Waveform},
  };
  for (auto &c : cases) {
    std::string name = shaderTypeName(c.type) + " " + c.uniform;
    auto shader = makeGenerator(c.type);
    presetUniform(program(*shader), c.uniform, 256, 7.0f);
    // The selection outlives the round, so it is cleared here and restored below for each case.
    service->selectedAudioSource = nullptr;
    render(*shader);
    EXPECT_EQ(uniformFloats(program(*shader), c.uniform, 256), std::vector<float>(256, 7.0f)) << name << ", no source";
    service->selectedAudioSource = source;
    empty();
    render(*shader);
    EXPECT_EQ(uniformFloats(program(*shader), c.uniform, 256), std::vector<float>(256, 7.0f)) << name << ", empty analysis";
    ramp();
    render(*shader);
    // Bound after ramp() has filled the vectors. The comparison is exact, as the floats should
    // reach the program unchanged.
    auto &expected = c.vector == Spectrum ? source->analysis.spectrum : source->analysis.smoothedWaveform;
    EXPECT_EQ(uniformFloats(program(*shader), c.uniform, 256), expected) << name << ", full analysis";
  }
}

// The program's array holds 14 floats while the analysis has 13 bands, so the last element has to
// be filled with a zero.
TEST_F(AudioGenerators, FractalGetsTheThirteenBandsAndAZero) {
  auto fractal = std::static_pointer_cast<FractalAudioShader>(makeGenerator(ShaderTypeFractalAudio));
  const std::vector<float> zeros(14, 0.0f);
  ramp();
  render(*fractal);
  // A copy, so that appending the zero leaves the source's own bands at 13.
  std::vector<float> expected = source->analysis.smoothedMelSpectrum;
  expected.push_back(0.0f);
  EXPECT_EQ(uniformFloats(program(*fractal), "audio", 14), expected);
  EXPECT_FLOAT_EQ(uniformFloats(program(*fractal), "enableAudio", 1)[0], 0.5f);

  // Zeros whenever there is nothing to send: audio off, no source, no analysis yet.
  fractal->settings->enableAudio->setValue(0);
  // No planted value is needed here: the uniform still holds the bands of the render before, so
  // zeros prove that they were overwritten.
  render(*fractal);
  EXPECT_EQ(uniformFloats(program(*fractal), "audio", 14), zeros);
  fractal->settings->enableAudio->setValue(1);
  service->selectedAudioSource = nullptr;
  // The array is already zero from the last render; the 7s make sure that the zeros read below
  // were sent again.
  presetUniform(program(*fractal), "audio", 14, 7.0f);
  render(*fractal);
  EXPECT_EQ(uniformFloats(program(*fractal), "audio", 14), zeros);
  service->selectedAudioSource = source;
  empty();
  presetUniform(program(*fractal), "audio", 14, 7.0f);
  render(*fractal);
  EXPECT_EQ(uniformFloats(program(*fractal), "audio", 14), zeros);
}

TEST_F(AudioGenerators, FlickerSendsTheSpectrumWhileItsFlagIsOn) {
  auto flicker = std::static_pointer_cast<FlickerAudioShader>(makeGenerator(ShaderTypeFlickerAudio));
  ramp();
  // The setting is read in two ways. At 0.5 the spectrum is sent, yet the integer uniform becomes
  // 0; at 1 both are on, and at 0 both are off.
  struct Case {
    float value;
    bool spectrumSent;
    int enableAudio;
  } cases[] = {{0.5f, true, 0}, {1.0f, true, 1}, {0.0f, false, 0}};
  for (auto &c : cases) {
    flicker->settings->enableAudio->setValue(c.value);
    presetUniform(program(*flicker), "audio", 256, 7.0f);
    render(*flicker);
    auto sent = uniformFloats(program(*flicker), "audio", 256);
    // When nothing is sent the array still holds the planted 7s, so the comparison is false, as
    // the last case expects.
    EXPECT_EQ(sent == source->analysis.spectrum, c.spectrumSent) << c.value;
    EXPECT_EQ(uniformInt(program(*flicker), "enableAudio"), c.enableAudio) << c.value;
  }
}

// The size goes out under two names, "size" and "audio", with or without a source, while the lows
// and highs are sent only when the analysis has content.
TEST_F(AudioGenerators, BlocksSendSizeAsAudioAndTheLowsAndHighsOfAnAnalysingSource) {
  auto blocks = std::static_pointer_cast<AudioBlocksShader>(makeGenerator(ShaderTypeAudioBlocks));
  blocks->settings->size->setValue(2.5f);
  presetUniform(program(*blocks), "audioLow", 1, 7.0f);
  presetUniform(program(*blocks), "audioHigh", 1, 7.0f);
  ramp();
  service->selectedAudioSource = nullptr;
  render(*blocks);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audio", 1)[0], 2.5f);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "size", 1)[0], 2.5f);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audioLow", 1)[0], 7.0f);
  service->selectedAudioSource = source;
  empty();
  render(*blocks);
  // The highs still hold 0.6 from ramp(), as empty() clears vectors only. The surviving 7 shows
  // that the empty analysis, not a zero value, keeps them from being sent.
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audioHigh", 1)[0], 7.0f);
  ramp();
  blocks->settings->size->setValue(0.5f);
  render(*blocks);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audio", 1)[0], 0.5f);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audioLow", 1)[0], 0.8f);
  EXPECT_FLOAT_EQ(uniformFloats(program(*blocks), "audioHigh", 1)[0], 0.6f);
}

TEST_F(AudioGenerators, AudioGraphDrawsTheWaveformAcrossTheFrame) {
  auto graph = std::static_pointer_cast<AudioGraphShader>(makeGenerator(ShaderTypeAudioGraph));
  const int w = 256, h = 144;
  const Rgba black = {0, 0, 0, 255}, blue = {99, 198, 255, 255};
  // No source, or no analysis yet: opaque black whatever the caller cleared to.
  service->selectedAudioSource = nullptr;
  EXPECT_EQ(at(render(*graph, w, h), 10, 10), black);
  service->selectedAudioSource = source;
  empty();
  EXPECT_TRUE(flat(render(*graph, w, h)));

  // Silence lies on row h / 2; a full sample on the top row, its opposite on the bottom one.
  silence();
  auto quiet = render(*graph, w, h);
  // Columns near the left edge, in the middle and near the right edge show that the line spans the
  // frame. Four rows away on either side it is already black, so the line is thin.
  for (int x : {5, 128, 250}) {
    EXPECT_TRUE(near(at(quiet, x, h / 2), blue, 3)) << x;
    EXPECT_EQ(at(quiet, x, h / 2 + 4), black) << x;
    EXPECT_EQ(at(quiet, x, h / 2 - 4), black) << x;
  }
  // With h = 144 a sample of 1 lies on row 0, 0 on row 72 and -1 on row 143.
  source->analysis.smoothedWaveform.assign(256, 1.0f);
  auto high = render(*graph, w, h);
  EXPECT_TRUE(near(at(high, 128, 0), blue, 3));
  EXPECT_EQ(at(high, 128, 6), black);
  source->analysis.smoothedWaveform.assign(256, -1.0f);
  EXPECT_TRUE(near(at(render(*graph, w, h), 128, h - 1), blue, 3));

  // The stroke shows either side of the line, in its own colour.
  silence();
  graph->settings->stroke->setValue(1);
  graph->settings->strokeThickness->setValue(3);
  // Around the line on row 72, row 75 is stroke and row 79 is background again.
  auto stroked = render(*graph, w, h);
  EXPECT_TRUE(near(at(stroked, 128, h / 2), blue, 3));
  EXPECT_TRUE(near(at(stroked, 128, h / 2 + 3), White, 3));
  EXPECT_EQ(at(stroked, 128, h / 2 + 7), black);
}

// Column x is compared with column 255 - x, so 0 pairs with 255 and 127 with 128. The rising
// spectrum is itself lopsided, so a picture that ran straight across the bins would not pass as
// mirrored.
TEST_F(AudioGenerators, FrequencyVisualizerMirrorsItsLeftHalf) {
  auto visualizer = makeGenerator(ShaderTypeFrequencyVisualizer);
  ramp();
  const int w = 256, h = 144;
  auto pixels = render(*visualizer, w, h);
  for (int y : {20, 60, 100, 140})
    for (int x : {0, 30, 77, 127}) EXPECT_TRUE(near(at(pixels, x, y), at(pixels, w - 1 - x, y), 3)) << x << "," << y;
}

TEST_F(AudioGenerators, GeneratorSourcesOfTheAudioCategoryMakeTheirGenerators) {
  // The codes are written as plain numbers, so giving a source another code fails here.
  const std::map<ShaderSourceType, ShaderType> codes = {
      {0, ShaderTypeFrequencyVisualizer}, {18, ShaderTypeAudioWaveform}, {19, ShaderTypeAudioBumper},
      {20, ShaderTypeAudioMountains},     {48, ShaderTypeAudioBlocks},   {52, ShaderTypeFractalAudio},
      {53, ShaderTypeFlickerAudio},       {54, ShaderTypeDiscoAudio},    {68, ShaderTypePixelAudioParty},
      {80, ShaderTypeAudioBall},          {81, ShaderTypeAudioGlowBars}, {83, ShaderTypeAudioOscillator},
      {84, ShaderTypeAudioGraph}};
  for (auto &[code, type] : codes) {
    ShaderSource source("source", code);
    // Fatal, because the next check dereferences the shader.
    ASSERT_TRUE(source.shader) << code;
    EXPECT_EQ(source.shader->type(), type) << code;
    EXPECT_STREQ(shaderSourceRow(code).category, "Audio Reactive");
    source.teardown();
  }
}
