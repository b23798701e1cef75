/*
 * Checks the layout settings: their defaults, their JSON form, and how they are loaded from and
 * saved to the config file. Loading reads the keys in a fixed order and writes each field as it
 * goes, so a bad key leaves the earlier fields changed and the later ones untouched. The config
 * service wraps this with the file itself, a guard flag that holds back saving while a load runs,
 * and error reporting.
 */
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// The service is a process-wide singleton: each test starts from the defaults.
LayoutStateService *freshService() {
  LayoutStateService *layout = LayoutStateService::getService();
  ConfigService::getService()->loading = true; // keep setLibraryPath's save out of the way
  layout->loadConfig(nlohmann::json::parse(R"({
    "showAudioSettings": false, "libraryPath": "", "midiEnabled": false, "portrait": false,
    "OutputWindowUpdatesAutomatically": true, "allParametersInStageMode": true, "helpEnabled": true,
    "welcomeScreenEnabled": false, "colorHistory": [[0, 0, 0, 0]], "resolution": 3,
    "abletonBPMEnabled": false, "actionBarExpanded": true, "flowEnabled": true, "stageModeEnabled": false})"));
  // The guard is lifted again, as otherwise the later setLibraryPath call would not save.
  ConfigService::getService()->loading = false;
  return layout;
}
} // namespace

TEST(LayoutStateService, DefaultsSerialiseToTheFourteenMembers) {
  LayoutStateService *layout = freshService();
  nlohmann::json data = layout->config();
  EXPECT_EQ(data.size(), 14u);
  EXPECT_EQ(data["resolution"], 3);
  EXPECT_EQ(data["colorHistory"], nlohmann::json::parse("[[0.0, 0.0, 0.0, 0.0]]"));
  EXPECT_EQ(data["OutputWindowUpdatesAutomatically"], true);
  EXPECT_EQ(data["stageModeEnabled"], false);
}

TEST(LayoutStateService, SetResolutionSizesAndNotifies) {
  LayoutStateService *layout = freshService();
  int calls = 0;
  layout->subscribe([&] { calls++; });
  struct Case { int position; float width, height; };
  // Positions 7 and -1 lie outside the table and get the size of position 6, yet the field keeps
  // the number that was passed.
  for (Case c : {Case{0, 426, 240}, Case{2, 854, 480}, Case{6, 3840, 2160}, Case{7, 3840, 2160}, Case{-1, 3840, 2160}}) {
    int before = calls;
    layout->setResolution(c.position);
    EXPECT_EQ(layout->resolution, c.position);
    EXPECT_EQ(layout->resolutionSize.x, c.width) << c.position;
    EXPECT_EQ(layout->resolutionSize.y, c.height) << c.position;
    // Each call notifies the subscriber exactly once, out of range or not.
    EXPECT_EQ(calls, before + 1);
  }
  // Puts the default back, because the singleton outlives this test.
  layout->setResolution(3);
}

TEST(LayoutStateService, LoadStopsAtTheFirstBadKey) {
  TempHome home;
  LayoutStateService *layout = freshService();
  // Set to the opposite of the default, so the check below can tell an untouched field from one
  // reset to true.
  layout->helpEnabled = false;
  nlohmann::json data = layout->config();
  data["midiEnabled"] = true;
  data["allParametersInStageMode"] = false;
  data.erase("helpEnabled");
  data["resolution"] = 5;
  // The two keys changed before helpEnabled take effect, while the resolution of 5 is read after
  // it and never arrives.
  EXPECT_THROW(layout->loadConfig(data), nlohmann::json::exception);
  EXPECT_TRUE(layout->midiEnabled);
  EXPECT_FALSE(layout->allParametersInStageMode);
  EXPECT_FALSE(layout->helpEnabled);
  EXPECT_EQ(layout->resolution, 3) << "fields after the bad key keep their values";

  layout = freshService();
  data = layout->config();
  // Of five numbers the first four make the colour and the 9 is dropped. An entry with only three
  // throws, and the earlier history stays in place.
  data["colorHistory"] = nlohmann::json::parse("[[1, 0.5, 0.25, 1, 9]]");
  layout->loadConfig(data);
  EXPECT_EQ(layout->colorHistory, (std::vector<std::array<float, 4>>{{1, 0.5f, 0.25f, 1}}));
  data["colorHistory"] = nlohmann::json::parse("[[1, 1, 1]]");
  EXPECT_THROW(layout->loadConfig(data), nlohmann::json::exception);
  EXPECT_EQ(layout->colorHistory, (std::vector<std::array<float, 4>>{{1, 0.5f, 0.25f, 1}}));
}

TEST(LayoutStateService, WelcomeScreenFollowsThePreferenceAndStageModeIsNotRestored) {
  TempHome home;
  LayoutStateService *layout = freshService();
  nlohmann::json data = layout->config();
  data["stageModeEnabled"] = true;
  data["welcomeScreenEnabled"] = false;
  // Starts as true, so the false below must come from the loaded preference.
  layout->showWelcomeScreen = true;
  layout->loadConfig(data);
  EXPECT_FALSE(layout->showWelcomeScreen);
  // The data said true, but loading leaves stage mode off.
  EXPECT_FALSE(layout->stageModeEnabled);
}

TEST(LayoutStateService, ConfigFileSectionRoundTripAndBadSectionReported) {
  TempHome home;
  LayoutStateService *layout = freshService();
  ConfigService *config = ConfigService::getService();
  layout->flowEnabled = false;
  layout->setLibraryPath(home.path()); // saves
  nlohmann::json saved = config->loadJsonFile(config->configPath());
  EXPECT_EQ(saved["layout"]["libraryPath"], home.path());
  EXPECT_EQ(saved["layout"]["flowEnabled"], false);

  // Memory now differs from the file, so a false after loading can only have come from the file.
  layout->flowEnabled = true;
  config->loadConfigFile(config->configPath());
  EXPECT_FALSE(layout->flowEnabled);

  TempFolder folder;
  testing::internal::CaptureStderr();
  // A number where a boolean belongs makes the layout section throw. The config service catches
  // that, reports it on the error stream and still clears its loading flag.
  config->loadConfigFile(folder.write("c.json", R"({"layout": {"showAudioSettings": 3}})"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error loading Layout config: "), std::string::npos);
  EXPECT_FALSE(config->loading);
}
