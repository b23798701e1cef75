#include "audio/SystemAudioSource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemAudioSource, SavesItsTapSettings) {
  SystemAudioSource source;
  EXPECT_EQ(source.serialize(), (nlohmann::json{{"type", "system"}, {"globalTap", true}, {"targetPID", -1}}));
  source.load({{"targetPID", 42}});
  EXPECT_EQ(source.serialize(), (nlohmann::json{{"type", "system"}, {"globalTap", true}, {"targetPID", 42}}));
  source.load(nlohmann::json::array({1, 2}));
  EXPECT_EQ(source.targetPID, 42);
  EXPECT_THROW(source.load({{"globalTap", 1}}), nlohmann::json::type_error);
}

TEST(SystemAudioSource, WithoutAServerItStaysInactive) {
  TempFolder folder;
  std::string previous = getenv("PULSE_SERVER") ? getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", ("unix:" + folder.path() + "/none").c_str(), 1);
  SystemAudioSource source;
  testing::internal::CaptureStdout();
  source.setup();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to create system audio tap"), std::string::npos);
  EXPECT_FALSE(source.active);
  if (previous.empty()) unsetenv("PULSE_SERVER");
  else setenv("PULSE_SERVER", previous.c_str(), 1);
}

} // namespace
