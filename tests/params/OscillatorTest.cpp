/*
 * Drives the three oscillator kinds directly, without the service that normally ticks them. A
 * waveform turns phase, frequency and a clock shared by all waveforms into an angle, shapes it
 * into a wave value, scales that between the output bounds and writes it to its parameter. The
 * pulse and value kinds go the other way and record what their parameter holds. Because the clock
 * is shared and is not reset between tests, expectations use differences, a frequency of 0, or the
 * clock's current reading.
 */
#include "params/PulseOscillator.h"
#include "params/ValueOscillator.h"
#include "params/WaveformOscillator.h"

#include "ofUtils.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr float Pi = 3.14159265f;
}

TEST(WaveformOscillator, ControlsStartFromTheDrivenRange) {
  // The starting bounds lie 30% and 70% of the way through the range. For -1 to 1 the width is 2,
  // giving -1 + 0.6 = -0.4 and -1 + 1.4 = 0.4.
  struct Case {
    float min, max, minOutput, maxOutput;
  } cases[] = {{0, 10, 3, 7}, {0, 1e9f, 3e8f, 7e8f}, {-1, 1, -0.4f, 0.4f}};
  for (auto &c : cases) {
    auto p = std::make_shared<Parameter>("Amount", 0.0f, c.min, c.max);
    WaveformOscillator oscillator(p);
    EXPECT_FLOAT_EQ(oscillator.minOutputParam->value, c.minOutput);
    EXPECT_FLOAT_EQ(oscillator.maxOutputParam->value, c.maxOutput);
    EXPECT_FLOAT_EQ(oscillator.frequencyParam->value, 1.0f);
    EXPECT_EQ(oscillator.waveShapeParam->intValue, 0);
    EXPECT_FALSE(oscillator.enabled->boolValue);
    EXPECT_EQ(oscillator.yRange, (std::vector<float>{c.min, c.max}));
    EXPECT_EQ(oscillator.id, p->paramId);
    EXPECT_EQ(oscillator.name, " - Amount");
    // The phase is only held to one full turn here, so tests that need a known angle set it
    // themselves.
    EXPECT_GE(oscillator.phase, 0.0f);
    EXPECT_LT(oscillator.phase, 2 * Pi + 1e-6f);
  }
}

TEST(WaveformOscillator, WaveShapesAtFixedAngles) {
  auto p = std::make_shared<Parameter>("Amount", 0.0f, 0.0f, 1.0f);
  WaveformOscillator oscillator(p);
  float quarter = Pi / 2;            // cycle position 0.25
  float sevenEighths = 7 * Pi / 4;   // cycle position 0.875
  float early = 0.05f * 2 * Pi;      // cycle position 0.05
  // Expected values can be checked by hand from the cycle position x = a / 2Pi. Sawtooth fits 2x -
  // 1, so 0.25 gives -0.5. Triangle fits 4|x - 0.5| - 1, so 0.875 gives 0.5. Exponential sine fits
  // sin(a) * e^sin(a), which reaches 2.71828 and so leaves the -1 to 1 band. Harmonic at a quarter
  // turn fits (1 + 0 - 0.25) / 1.75 = 0.42857. Shape numbers 11 and -1 match no shape and give 0.
  struct Case {
    int shape;
    float a;
    float expected;
  } cases[] = {
      {WaveShape_Sine, quarter, 1.0f},          {WaveShape_Sine, sevenEighths, -0.70711f},
      {WaveShape_Square, quarter, 1.0f},        {WaveShape_Square, sevenEighths, -1.0f},
      {WaveShape_Sawtooth, quarter, -0.5f},     {WaveShape_Sawtooth, sevenEighths, 0.75f},
      {WaveShape_Triangle, quarter, 0.0f},      {WaveShape_Triangle, sevenEighths, 0.5f},
      {WaveShape_Pulse, quarter, -1.0f},        {WaveShape_Pulse, early, 1.0f},
      {WaveShape_ExpSine, quarter, 2.71828f},   {WaveShape_ExpSine, sevenEighths, -0.34868f},
      {WaveShape_Harmonic, quarter, 0.42857f},  {WaveShape_Harmonic, sevenEighths, -0.79079f},
      {WaveShape_Rectified, quarter, 1.0f},     {WaveShape_Rectified, sevenEighths, 0.41421f},
      {WaveShape_Bitcrush, quarter, 1.0f},      {WaveShape_Bitcrush, sevenEighths, -0.85714f},
      {11, quarter, 0.0f},                      {-1, quarter, 0.0f},
  };
  for (auto &c : cases) {
    EXPECT_NEAR(oscillator.waveValue(c.shape, c.a), c.expected, 1e-4f) << "shape " << c.shape << " at " << c.a;
  }
  // The two shapes that also read the clock.
  float t = WaveformOscillator::clock();
  EXPECT_NEAR(oscillator.waveValue(WaveShape_NoiseMod, quarter), std::sin(quarter + 5 * ofNoise(0.1f * t)), 1e-5f);
  oscillator.frequencyParam->setValue(2.0f);
  // The expectation contains the frequency, clock and phase but not the angle passed in. Frequency
  // is set to 2 first so that its factor shows.
  EXPECT_NEAR(oscillator.waveValue(WaveShape_Moire, quarter),
              0.5f + 0.5f * std::sin(1.05f * 2.0f * t + oscillator.phase), 1e-5f);
}

TEST(WaveformOscillator, TickMapsTheWaveIntoTheOutputBounds) {
  // A wave value w lands at middle + w * half the distance between the bounds. For 2 and 8 that is
  // 5 + 3w: 8 when high, 2 when low, 5 for an unknown shape's 0. Swapped bounds give the same
  // results. Exponential sine would reach 0.5 + 2.718 * 0.5 = 1.86 and is cut to 1.
  struct Case {
    std::string label;
    int shape;
    float angle, minOutput, maxOutput, paramMin, paramMax, expected;
  } cases[] = {
      {"square high gives the larger bound", WaveShape_Square, Pi / 2, 2, 8, 0, 10, 8},
      {"square low gives the smaller bound", WaveShape_Square, 3 * Pi / 2, 2, 8, 0, 10, 2},
      {"bounds swapped", WaveShape_Square, Pi / 2, 8, 2, 0, 10, 8},
      {"bounds swapped, low", WaveShape_Square, 3 * Pi / 2, 8, 2, 0, 10, 2},
      {"unknown shape gives the middle", 11, Pi / 2, 2, 8, 0, 10, 5},
      {"exp. sine above 1 is clamped to the range", WaveShape_ExpSine, Pi / 2, 0, 1, 0, 1, 1},
      {"bounds outside the range are clamped", WaveShape_Square, 3 * Pi / 2, -5, 8, 0, 10, 0},
  };
  for (auto &c : cases) {
    auto p = std::make_shared<Parameter>("Amount", 0.0f, c.paramMin, c.paramMax);
    WaveformOscillator oscillator(p);
    oscillator.enabled->setBoolValue(true);
    oscillator.frequencyParam->setValue(0.0f); // the angle is the phase alone
    oscillator.phase = c.angle;
    oscillator.waveShapeParam->setValue(static_cast<float>(c.shape));
    oscillator.minOutputParam->value = c.minOutput;
    oscillator.maxOutputParam->value = c.maxOutput;
    oscillator.tick();
    EXPECT_NEAR(p->value, c.expected, 1e-4f) << c.label;
    // The integer form must follow the value, so tick() may not write the float alone.
    EXPECT_EQ(p->intValue, static_cast<int>(p->value)) << c.label;
  }
}

TEST(WaveformOscillator, TicksDoNotMoveTheClockAndKeepOnePointPerClockStep) {
  auto p = std::make_shared<Parameter>("Amount", 0.0f, 0.0f, 10.0f);
  WaveformOscillator oscillator(p);
  oscillator.tick(); // off: nothing
  EXPECT_EQ(oscillator.history.size(), 0);
  EXPECT_FLOAT_EQ(p->value, 0.0f);

  oscillator.enabled->setBoolValue(true);
  float before = WaveformOscillator::clock();
  oscillator.tick();
  // The clock has not moved since the last tick, so no second point is added for the same moment.
  oscillator.tick(); // a view drawing it in the same frame
  EXPECT_EQ(WaveformOscillator::clock(), before);
  EXPECT_EQ(oscillator.history.size(), 1);

  // With the point recorded above this makes 1101 clock steps, past the limit of 1000. The last
  // point still matches the current clock, so the oldest points are dropped and not the new ones.
  for (int i = 0; i < 1100; i++) {
    WaveformOscillator::advanceClock(0.01f);
    oscillator.tick();
  }
  EXPECT_EQ(oscillator.history.size(), 1000);
  EXPECT_FLOAT_EQ(oscillator.history.back().x, WaveformOscillator::clock());
  EXPECT_FLOAT_EQ(oscillator.history.back().y, p->value);
}

TEST(WaveformOscillator, SerializeWritesOnlyChangedControls) {
  auto p = std::make_shared<Parameter>("Amount", 0.0f, 0.0f, 10.0f);
  WaveformOscillator oscillator(p);
  // Controls still at their defaults are left out, so an untouched oscillator saves as an empty
  // object and not as null.
  EXPECT_EQ(oscillator.serialize(), nlohmann::json::object());
  oscillator.frequencyParam->setValue(2.0f);
  oscillator.waveShapeParam->setValue(3.0f); // not saved
  oscillator.enabled->setBoolValue(true);    // not saved
  nlohmann::json j = oscillator.serialize();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j["Frequency"]["value"], 2.0);
}

TEST(PulseOscillator, HistoryIsEmptiedWhenItWouldPass600Points) {
  auto beat = std::make_shared<Parameter>("Beat", 0.0f, 0.0f, 1.0f);
  PulseOscillator oscillator(beat);
  EXPECT_EQ(oscillator.type(), OscillatorType_Pulse);
  oscillator.tick(); // no pulse: nothing
  EXPECT_EQ(oscillator.history.size(), 0);

  // The flag stays set across ticks; the loop below never sets it again.
  oscillator.pulse = true;
  for (int i = 1; i <= 600; i++) {
    // Odd ticks record 1 and even ticks 0, so the 600th point, at index 599, must be 0.
    beat->setValue(i % 2 ? 1.0f : 0.0f);
    oscillator.tick();
  }
  ASSERT_EQ(oscillator.history.size(), 600);
  EXPECT_FLOAT_EQ(oscillator.history[599].x - oscillator.history[0].x, 599.0f);
  EXPECT_FLOAT_EQ(oscillator.history[599].y, 0.0f);
  // The tick that overflows stores nothing itself. It also restarts the counter, which is why the
  // next point has x = 1 and not 602.
  oscillator.tick(); // the 601st point empties the history
  EXPECT_EQ(oscillator.history.size(), 0);
  oscillator.tick();
  ASSERT_EQ(oscillator.history.size(), 1);
  EXPECT_FLOAT_EQ(oscillator.history[0].x, 1.0f);
}

TEST(PulseOscillator, EachCountsItsOwnPoints) {
  auto beat = std::make_shared<Parameter>("Beat", 0.5f, 0.0f, 1.0f);
  // Both watch the same parameter, so the counter is the only thing that could be shared between
  // them. A common one would give the second oscillator's first point x = 4.
  PulseOscillator first(beat), second(beat);
  first.pulse = second.pulse = true;
  for (int i = 0; i < 3; i++) first.tick();
  second.tick();
  ASSERT_EQ(first.history.size(), 3);
  ASSERT_EQ(second.history.size(), 1);
  EXPECT_FLOAT_EQ(first.history[2].x, 3.0f);
  EXPECT_FLOAT_EQ(second.history[0].x, 1.0f) << "another oscillator's ticks moved this one's counter";
}

TEST(ValueOscillator, KeepsAtMost400Samples) {
  auto level = std::make_shared<Parameter>("Loudness", 0.0f, 0.0f, 1.0f);
  ValueOscillator oscillator(level);
  EXPECT_EQ(oscillator.type(), OscillatorType_Value);
  // Samples are taken without switching the oscillator on.
  for (int i = 0; i < 400; i++) oscillator.tick();
  EXPECT_EQ(oscillator.samples.size(), 400u);
  level->setValue(0.8f);
  oscillator.tick();
  // Sample 401 clears the list and is then stored, leaving one entry. The pulse history differs:
  // there the overflowing tick leaves nothing behind.
  EXPECT_EQ(oscillator.samples, std::vector<float>{0.8f});
  EXPECT_FLOAT_EQ(oscillator.lastValue, 0.8f);
  oscillator.recording = false;
  // With recording off a tick neither adds a sample nor clears the ones already held.
  oscillator.tick();
  EXPECT_EQ(oscillator.samples.size(), 1u);
}
