/*
 * Checks the clock value that shaders read: how it is registered, how it advances, and how its
 * oscillator and favourite settings return from the config file. Each update adds the last frame's
 * duration times the speed, and the offset is added to the result. A second TimeService plays the
 * next run; it works because both objects produce the same parameter ids.
 */
#include "core/ConfigService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "support/TempFolder.h"

#include "ofUtils.h"

#include <gtest/gtest.h>

TEST(TimeService, SetupRegistersTheParametersAndTheirOscillatorsUnderStableIds) {
  TimeService service;
  service.setup();
  for (auto &parameter : {service.time, service.timeSpeed, service.timeOffset}) {
    EXPECT_EQ(ParameterService::getService()->parameterForId(parameter->paramId), parameter);
    ASSERT_TRUE(OscillationService::getService()->oscillatorForParameter(parameter));
    EXPECT_FALSE(OscillationService::getService()->oscillatorForParameter(parameter)->enabled->boolValue);
  }
  EXPECT_FLOAT_EQ(service.timeOscillator->minOutputParam->value, 3e8f);
  EXPECT_FLOAT_EQ(service.timeSpeedOscillator->maxOutputParam->value, 7.0f);

  // A later run makes the same ids, so saved bindings, favourites and "osc" entries find them.
  TimeService nextRun;
  // No setup has run on this object, so the ids already exist after construction.
  EXPECT_EQ(nextRun.time->paramId, service.time->paramId);
  EXPECT_EQ(nextRun.timeSpeed->paramId, service.timeSpeed->paramId);
  EXPECT_EQ(nextRun.timeOffset->paramId, service.timeOffset->paramId);
  EXPECT_NE(service.timeSpeed->paramId, service.timeOffset->paramId);
}

TEST(TimeService, TimeIntegratesSpeedAndLagsTheRenderByOneFrame) {
  TimeService service;
  std::vector<float> seenByRender;
  auto frame = [&](double delta) {
    ofAdvanceFrame(delta);
    seenByRender.push_back(service.time->value); // shaders render before the time step
    service.update();
  };
  double delta = 0;
  frame(0.5);
  // Read before the next frame replaces it: the second render shows the time added by the first
  // update.
  delta = ofGetLastFrameTime();
  frame(0.5);
  EXPECT_FLOAT_EQ(seenByRender[0], 0.0f);
  EXPECT_FLOAT_EQ(seenByRender[1], static_cast<float>(delta));
  float atSwitch = service.time->value;

  // Doubling the speed doubles the rate from now on; it does not rescale the past.
  service.timeSpeed->setValue(2.0f);
  frame(0.5);
  // With frames of 0.5 s, time is 1.0 at the switch and 2.0 one frame later; rescaling the past
  // would give 3.0.
  EXPECT_FLOAT_EQ(service.time->value, atSwitch + 2 * static_cast<float>(ofGetLastFrameTime()));

  service.timeSpeed->setValue(0.0f);
  float frozen = service.time->value;
  frame(0.5);
  frame(0.5);
  EXPECT_FLOAT_EQ(service.time->value, frozen);

  service.timeOffset->setValue(3.0f);
  frame(0.5);
  // The offset shows even at speed 0: 2.0 becomes 5.0.
  EXPECT_FLOAT_EQ(service.time->value, frozen + 3.0f);
  EXPECT_EQ(service.time->intValue, 0); // only the value is written
}

TEST(TimeService, OscillatorAndFavouriteSurviveARestartThroughConfigJson) {
  // Comes first so that the config is saved and loaded under a temporary home.
  TempHome home;
  TimeService firstRun;
  firstRun.setup();
  firstRun.timeSpeedOscillator->frequencyParam->setValue(2.0f);
  OscillationService::getService()->selectOscillator(firstRun.timeSpeedOscillator); // switches on and saves
  ParameterService::getService()->addFavorite(firstRun.timeOffset);
  ConfigService::getService()->saveConfig();
  OscillationService::getService()->selectOscillator(firstRun.timeSpeedOscillator);

  TimeService nextRun;
  // Setup must precede the load, so that the saved ids lead to this object's parameters and
  // oscillators.
  nextRun.setup();
  // The service outlives both objects; without clearing, the favourite could be left over from the
  // first run instead of read from the file.
  ParameterService::getService()->clearFavorites();
  ASSERT_TRUE(ConfigService::getService()->loadConfigFile(ConfigService::getService()->configPath()));
  EXPECT_TRUE(nextRun.timeSpeedOscillator->enabled->boolValue);
  EXPECT_FLOAT_EQ(nextRun.timeSpeedOscillator->frequencyParam->value, 2.0f);
  EXPECT_TRUE(ParameterService::getService()->isFavorite(nextRun.timeOffset));
  EXPECT_TRUE(nextRun.timeOffset->favorited);
  // Empties the shared service so that later tests do not inherit these oscillators.
  OscillationService::getService()->clear();
}
