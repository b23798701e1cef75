/*
 * Checks how a settings object saves itself to JSON, loads from it and enters its parameters and
 * oscillators in the shared registries. A small blur node stands in for an effect: values set on
 * one object pass through serialize and load into a second one, which is then compared with the
 * first. Malformed input goes through a helper that captures what load prints, so silence and the
 * exact message are both checked. The last test covers the video source's defaults and saved keys.
 */
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "params/Settings.h"
#include "params/VideoSourceSettings.h"
#include "params/WaveformOscillator.h"

#include <gtest/gtest.h>

namespace {

// A node's settings as the effect classes build them.
class BlurSettings : public Settings {
public:
  BlurSettings() : Settings("Blur") {
    parameters = {radius, mix};
    oscillators = {radiusOscillator, mixOscillator};
  }
  std::shared_ptr<Parameter> radius = std::make_shared<Parameter>("Blur Radius", 1.0f, 0.0f, 10.0f);
  std::shared_ptr<Parameter> mix = std::make_shared<Parameter>("Mix", 0.5f, 0.0f, 1.0f);
  // Declared after the parameters because members are built in declaration order, and each
  // oscillator takes its parameter on construction.
  std::shared_ptr<WaveformOscillator> radiusOscillator = std::make_shared<WaveformOscillator>(radius);
  std::shared_ptr<WaveformOscillator> mixOscillator = std::make_shared<WaveformOscillator>(mix);
};

std::string loadAndCaptureOutput(Settings &settings, const nlohmann::json &j) {
  testing::internal::CaptureStdout();
  settings.load(j);
  return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Settings, JsonRoundTripKeepsValuesIdsAndOnlyEnabledOscillators) {
  BlurSettings saved;
  saved.radius->setValue(7.5f);
  saved.mix->favorited = true;
  saved.radiusOscillator->enabled->setBoolValue(true);
  saved.mixOscillator->frequencyParam->setValue(2.0f); // off: not written
  nlohmann::json j = saved.serialize();

  EXPECT_EQ(j["param"].size(), 2u);
  // Being enabled is enough to earn an entry, even an empty one; the other oscillator's changed
  // frequency leaves no trace.
  EXPECT_EQ(j["osc"], (nlohmann::json{{"Blur Radius", nlohmann::json::object()}}));

  BlurSettings restored;
  EXPECT_EQ(loadAndCaptureOutput(restored, j), "");
  EXPECT_FLOAT_EQ(restored.radius->value, 7.5f);
  EXPECT_EQ(restored.radius->paramId, saved.radius->paramId);
  EXPECT_EQ(restored.mix->paramId, saved.mix->paramId);
  EXPECT_TRUE(restored.mix->favorited);
  // The parameter ids match after loading, but the settingsId does not, so the two objects can
  // still be told apart.
  EXPECT_NE(restored.settingsId, saved.settingsId);
}

TEST(Settings, MalformedJsonIsLoggedAndChangesNothing) {
  BlurSettings settings;
  std::string id = settings.radius->paramId;
  struct Case {
    nlohmann::json j;
    std::string output;
  } cases[] = {
      {{{"param", {{"Blur Radius", 9}}}}, "Invalid JSON format for Settings\n"},
      {{{"param", {{"Blur Radius", 9}}}, {"osc", 1}}, "Invalid JSON format for Settings\n"},
      {{{"param", 1}, {"osc", nlohmann::json::object()}}, "Invalid JSON format for Settings\n"},
      {0, ""},
      {"text", ""},
      {{{"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}}, ""},
      {{{"param", {{"Unknown", 3}}}, {"osc", nlohmann::json::object()}}, ""},
  };
  // One object serves all cases, so a 9 let through by a half-valid document would show in the
  // value check. A missing or non-object section is reported, while a top level that is no object,
  // or an unknown name, passes silently.
  for (auto &c : cases) {
    EXPECT_EQ(loadAndCaptureOutput(settings, c.j), c.output) << c.j;
    EXPECT_FLOAT_EQ(settings.radius->value, 1.0f) << c.j;
    EXPECT_EQ(settings.radius->paramId, id);
  }
  // The same object still loads a well-formed value afterwards.
  settings.load({{"param", {{"Blur Radius", 4}}}, {"osc", nlohmann::json::object()}});
  EXPECT_FLOAT_EQ(settings.radius->value, 4.0f);
}

TEST(Settings, RegisterAndUnregisterWithBothRegistries) {
  auto parameters = ParameterService::getService();
  auto oscillations = OscillationService::getService();
  BlurSettings settings;
  settings.registerParameters();
  EXPECT_EQ(parameters->parameterForId(settings.radius->paramId), settings.radius);
  EXPECT_EQ(settings.radius->settingsName, "Blur");
  // Registering also stamps the owner's name and id on the parameters.
  EXPECT_EQ(settings.mix->settingsId, settings.settingsId);
  EXPECT_EQ(oscillations->oscillatorForParameter(settings.mix), settings.mixOscillator);

  // Dropping a throw-away object (a preview) takes its entries out again.
  settings.mixOscillator->enabled->setBoolValue(true);
  settings.unregisterParameters();
  EXPECT_FALSE(parameters->parameterForId(settings.radius->paramId));
  EXPECT_FALSE(oscillations->oscillatorForParameter(settings.mix));
  // Unregistering also switches off an oscillator that was running.
  EXPECT_FALSE(settings.mixOscillator->enabled->boolValue);
}

TEST(VideoSourceSettings, DefaultsLoadAndTheSelectorStaysOutOfTheJson) {
  // The 0 is a JSON number, not an object, so nothing is loaded and the defaults stand.
  VideoSourceSettings fresh("source-1", 0);
  EXPECT_EQ(fresh.name, "None");
  EXPECT_FLOAT_EQ(fresh.width->value, 720.0f);
  EXPECT_FLOAT_EQ(fresh.height->value, 480.0f);
  EXPECT_FLOAT_EQ(fresh.end->value, 1.0f);
  EXPECT_EQ(fresh.selector->type, ParameterType_Selector);

  VideoSourceSettings loaded("source-1", {{"param", {{"width", 1280}}}, {"osc", nlohmann::json::object()}});
  EXPECT_FLOAT_EQ(loaded.width->value, 1280.0f);
  nlohmann::json j = loaded.serialize();
  std::vector<std::string> keys;
  for (auto &[key, value] : j["param"].items()) keys.push_back(key);
  // nlohmann::json sorts object keys, hence alphabetical order.
  EXPECT_EQ(keys, (std::vector<std::string>{"end", "height", "start", "width"}));
  EXPECT_EQ(j["osc"], nlohmann::json::object());
}
