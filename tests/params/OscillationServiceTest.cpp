/*
 * Exercises the service that owns the running oscillators, going through its public calls and
 * checking the effects on parameters, saved JSON and the current selection. Oscillators are
 * registered under their parameter's id, and that id is also the key that loading and saving use
 * to find them again. Each test starts by emptying the service, then builds its own oscillators
 * and switches on the ones it wants ticked.
 */
#include "params/OscillationService.h"
#include "params/ValueOscillator.h"
#include "params/WaveformOscillator.h"
#include "support/TempFolder.h"

#include "ofUtils.h"

#include <gtest/gtest.h>

namespace {

class OscillationServiceTest : public testing::Test {
protected:
  void SetUp() override { service->clear(); }

  std::shared_ptr<WaveformOscillator> registered(const std::string &name) {
    auto oscillator = std::make_shared<WaveformOscillator>(std::make_shared<Parameter>(name, 0.0f, 0.0f, 10.0f));
    service->addOscillator(oscillator);
    return oscillator;
  }

  TempHome home; // selecting saves "config.json"
  OscillationService *service = OscillationService::getService();
};

} // namespace

TEST_F(OscillationServiceTest, UpdateAdvancesTheClockOncePerFrameAndTicksEnabledOnes) {
  auto a = registered("A");
  auto b = registered("B");
  auto off = registered("Off");
  a->enabled->setBoolValue(true);
  b->enabled->setBoolValue(true);
  off->parameter->setValue(9.0f);

  ofAdvanceFrame(0.25);
  // Read after the frame advances but before update(), so the difference holds only what update()
  // adds. With a and b both running, a clock moved by each tick would show twice the frame time.
  float before = WaveformOscillator::clock();
  service->update();
  EXPECT_FLOAT_EQ(WaveformOscillator::clock() - before, static_cast<float>(ofGetLastFrameTime()));
  EXPECT_EQ(a->history.size(), 1);
  EXPECT_EQ(b->history.size(), 1);
  // A fresh oscillator on a 0 to 10 range outputs between 3 and 7, so 9 can survive only if this
  // one was not ticked.
  EXPECT_FLOAT_EQ(off->parameter->value, 9.0f);
  EXPECT_EQ(service->activeOscillators(), (std::set<std::shared_ptr<Oscillator>>{a, b}));
}

TEST_F(OscillationServiceTest, OscSectionRoundTrip) {
  auto running = registered("Running");
  auto legacy = registered("Legacy");
  auto off = registered("Off");
  auto value = std::make_shared<ValueOscillator>(std::make_shared<Parameter>("Level", 0.0f, 0.0f, 1.0f));
  value->enabled->setBoolValue(true);
  service->addOscillator(value);

  // Covers two entry layouts, a running oscillator that is not a waveform, and an id nobody
  // registered. The last is reported on stdout and skipped while the others still apply.
  nlohmann::json section = {
      {running->id, {{"freq", 2}, {"minOutput", 1}, {"maxOutput", 4}}},
      {legacy->id, {{"amp", 10}, {"shift", 5}}},
      {value->id, {{"freq", 3}}},
      {"Gone-12345678", {{"freq", 1}}},
  };
  testing::internal::CaptureStdout();
  service->loadConfig(section);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't find Gone-12345678\n");

  EXPECT_TRUE(running->enabled->boolValue);
  EXPECT_FLOAT_EQ(running->frequencyParam->value, 2.0f);
  EXPECT_FLOAT_EQ(running->minOutputParam->value, 1.0f);
  EXPECT_FLOAT_EQ(running->maxOutputParam->value, 4.0f);
  // Being listed is enough to switch an oscillator on, since the entries hold no enabled key.
  EXPECT_TRUE(legacy->enabled->boolValue);
  // The entry has no freq, which loads as 0 and not as the 1 a new oscillator starts with.
  EXPECT_FLOAT_EQ(legacy->frequencyParam->value, 0.0f);
  // Shift 5 is the centre of the loaded bounds, 2 and 8.
  EXPECT_FLOAT_EQ(legacy->minOutputParam->value, 2.0f);
  EXPECT_FLOAT_EQ(legacy->maxOutputParam->value, 8.0f);
  EXPECT_FALSE(off->enabled->boolValue);

  nlohmann::json saved = service->config();
  EXPECT_EQ(saved[running->id], (nlohmann::json{{"freq", 2.0}, {"minOutput", 1.0}, {"maxOutput", 4.0}}));
  EXPECT_TRUE(saved.contains(legacy->id));
  EXPECT_FALSE(saved.contains(off->id));
  EXPECT_FALSE(saved.contains(value->id)); // not a waveform
}

TEST_F(OscillationServiceTest, MalformedSectionAppliesNothing) {
  auto oscillator = registered("A");
  // A's id sorts before B's, so loading entry by entry would have enabled A before reaching the
  // text "fast". Everything must therefore be read before anything is applied.
  nlohmann::json section = {{oscillator->id, {{"freq", 2}}}, {"B-00000000", {{"freq", "fast"}}}};
  EXPECT_THROW(service->loadConfig(section), nlohmann::json::exception);
  EXPECT_FALSE(oscillator->enabled->boolValue);
  EXPECT_THROW(service->loadConfig({{oscillator->id, 3}}), nlohmann::json::exception);
  EXPECT_FALSE(oscillator->enabled->boolValue);
  service->loadConfig(nlohmann::json::array()); // not an object: ignored
}

TEST_F(OscillationServiceTest, SelectRemoveAndClear) {
  auto a = registered("A");
  auto b = registered("B");
  service->selectOscillator(a);
  EXPECT_EQ(service->selectedOscillator, a);
  EXPECT_TRUE(a->enabled->boolValue);
  // Selecting the selected oscillator again deselects it but leaves it running.
  service->selectOscillator(a);
  EXPECT_FALSE(service->selectedOscillator);
  EXPECT_TRUE(a->enabled->boolValue);

  // A parameter without an oscillator and a null pointer are both passed over, so the count stays
  // at 2.
  service->removeOscillators({std::make_shared<Parameter>("Unregistered", 0.0f, 0.0f, 1.0f), nullptr});
  EXPECT_EQ(service->oscillators.size(), 2u);
  service->removeOscillators({a->parameter});
  // Removal also switches the oscillator off, which matters to anyone still holding a pointer to
  // it.
  EXPECT_FALSE(a->enabled->boolValue);
  EXPECT_FALSE(service->oscillatorForParameter(a->parameter));
  EXPECT_EQ(service->oscillatorForParameter(b->parameter), b);

  b->enabled->setBoolValue(true);
  service->selectOscillator(b);
  service->clear();
  EXPECT_FALSE(b->enabled->boolValue);
  EXPECT_TRUE(service->activeOscillators().empty());
  EXPECT_FALSE(service->selectedOscillator);
}
