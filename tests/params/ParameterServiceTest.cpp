/*
 * Covers the registry that finds parameters by id, together with the favourites and shader choices
 * stored beside it. Registration feeds the other features: update() walks the registered
 * parameters, the active list is picked from them, and loaded favourites are matched to them by
 * id. The three stored lists are saved and loaded as one JSON section, read in a fixed order. The
 * service is shared by all the tests, and setup resets its lists but not its registry.
 */
#include "params/ParameterService.h"
#include "support/TempFolder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Without an explicit settings id one is built from the name, "Blur" giving "Blur-id", so
// parameters made with the same settings name belong to the same settings.
std::shared_ptr<Parameter> parameterOf(const std::string &settingsName, const std::string &name,
                                       const std::string &settingsId = "") {
  auto p = std::make_shared<Parameter>(name, 0.0f, 0.0f, 1.0f);
  p->settingsName = settingsName;
  p->settingsId = settingsId.empty() ? settingsName + "-id" : settingsId;
  return p;
}

class ParameterServiceTest : public testing::Test {
protected:
  // Parameters registered by earlier tests remain in the service. Tests stay apart because each
  // new parameter gets an id of its own.
  void SetUp() override {
    service->clearFavorites();
    service->favoriteShaderTypes.clear();
    service->stageShaderIds.clear();
  }

  // Returns what run prints. Expectations may sit inside run, and it has to return normally, since
  // the capture ends only after it.
  std::string capture(const std::function<void()> &run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
  }

  TempHome home; // toggles save "config.json"
  ParameterService *service = ParameterService::getService();
};

} // namespace

TEST_F(ParameterServiceTest, RegistryReplacesByIdAndLooksUpWithoutInserting) {
  auto first = parameterOf("Blur", "Radius");
  auto second = parameterOf("Blur", "Radius");
  // Generated ids differ even for equal names, so the clash has to be forced.
  second->paramId = first->paramId;
  service->addParameter(first);
  service->addParameter(second);
  EXPECT_EQ(service->parameterForId(first->paramId), second);

  // An unknown id is an ordinary result: null and no message. A null parameter is reported, even
  // by a plain query such as isFavorite().
  EXPECT_EQ(capture([&] { EXPECT_FALSE(service->parameterForId("Nothing-00000000")); }), "");
  EXPECT_EQ(capture([&] { service->addParameter(nullptr); }), "Attempting to add null parameter\n");
  EXPECT_EQ(capture([&] { EXPECT_FALSE(service->isFavorite(nullptr)); }), "Attempting to add null parameter\n");

  // A stale owner cannot unregister the Parameter that replaced its own.
  service->removeParameter(first);
  // Removal compares the object as well as the id. Matching on the id alone would drop the
  // replacement here.
  EXPECT_EQ(service->parameterForId(first->paramId), second);
  service->removeParameter(second);
  EXPECT_FALSE(service->parameterForId(first->paramId));
}

TEST_F(ParameterServiceTest, UpdateClearsActiveAndRunsTheFollower) {
  auto driver = std::make_shared<Parameter>("Loudness", 0.5f, 0.0f, 1.0f);
  auto p = std::make_shared<Parameter>("Amount", 0.0f, 0.0f, 10.0f);
  p->setDriver(driver);
  p->active = true;
  service->addParameter(p);
  service->update();
  EXPECT_FALSE(p->active);
  // The follower starts with shift 0.5 and scale 0.2, so a driver at 0.5 gives (0.5 * 0.2 + 0.5) *
  // 10 = 6.
  EXPECT_FLOAT_EQ(p->value, 6.0f);
}

TEST_F(ParameterServiceTest, ActiveParametersAreGroupedBySettingsThenLabel) {
  auto colorHue = parameterOf("Color", "Hue");
  auto blurSmall = parameterOf("Blur", "amount");
  auto blurCapital = parameterOf("Blur", "Radius");
  auto hidden = parameterOf("Blur", "Hidden");
  auto inactive = parameterOf("Blur", "Inactive");
  hidden->hidden = true;
  for (auto &p : {colorHue, blurSmall, blurCapital, hidden, inactive}) service->addParameter(p);
  // Must run before the flags are set, because update() clears them. It also resets parameters
  // left over from earlier tests, which would otherwise appear in the list.
  service->update();
  for (auto &p : {colorHue, blurSmall, blurCapital, hidden}) p->active = true;
  // Groups follow the settings name, Blur before Color. Inside Blur the order is case-sensitive,
  // so "Radius" comes before "amount". The hidden one is left out although it is active.
  EXPECT_EQ(service->activeParameters(), (std::vector<std::shared_ptr<Parameter>>{blurCapital, blurSmall, colorHue}));
}

TEST_F(ParameterServiceTest, FavouritesFlagsAndClearing) {
  auto marked = parameterOf("Blur", "Radius");
  marked->favorited = true;
  service->addParameter(marked); // a set flag makes it a favourite at once
  EXPECT_TRUE(service->isFavorite(marked));

  auto other = parameterOf("Blur", "Mix");
  service->removeFavorite(other); // not a favourite: only its flag is cleared
  EXPECT_FALSE(other->favorited);

  auto record = service->addFavorite(other);
  EXPECT_TRUE(other->favorited);
  EXPECT_EQ(record->name, "Mix");
  auto sorted = service->favoriteParameters();
  ASSERT_EQ(sorted.size(), 2u);
  // Mix was added after Radius but comes first, so the list is sorted and not in order of adding.
  EXPECT_EQ(sorted[0]->name, "Mix");

  // Cleared favourites do not return when their settings are registered again.
  service->clearFavorites();
  EXPECT_FALSE(service->isFavorite(marked));
  // The flag has to be cleared along with the record, since registering a parameter whose flag is
  // set makes it a favourite again.
  EXPECT_FALSE(marked->favorited);
  service->addParameter(marked);
  EXPECT_FALSE(service->isFavorite(marked));
}

TEST_F(ParameterServiceTest, SectionRoundTrip) {
  // All three lists are written even when empty. Loading relies on this, as a missing list makes
  // it throw.
  EXPECT_EQ(service->config(),
            (nlohmann::json{{"favoriteParameters", nlohmann::json::array()},
                            {"favoriteShaders", nlohmann::json::array()},
                            {"stageShaders", nlohmann::json::array()}}));
  auto radius = parameterOf("Blur", "Radius");
  service->addParameter(radius);
  service->addFavorite(radius);
  service->toggleFavoriteShader(12);
  service->toggleFavoriteShader(3);
  service->toggleStageShader("shader-b");
  service->toggleStageShader("shader-a");
  nlohmann::json saved = service->config();
  // Added as 12 then 3 but saved in ascending order, as the set keeps them.
  EXPECT_EQ(saved["favoriteShaders"], (nlohmann::json{3, 12}));
  EXPECT_EQ(saved["stageShaders"], (nlohmann::json{"shader-a", "shader-b"}));

  // The stored texts win over the Parameter's current ones.
  saved["favoriteParameters"][0]["settingsName"] = "Old Blur";
  // This id is not registered, so loading drops the record.
  saved["favoriteParameters"].push_back({{"settingsName", "Gone"}, {"name", "x"}, {"paramId", "x-00000000"}});
  service->clearFavorites();
  // Preset entries show how the two shader lists differ on load: favourite types are replaced, so
  // 99 disappears, while stage ids are merged, so "shader-c" stays.
  service->favoriteShaderTypes = {99};
  service->stageShaderIds = {"shader-c"};
  service->loadConfig(saved);
  EXPECT_TRUE(service->isFavorite(radius));
  EXPECT_TRUE(radius->favorited);
  auto favorites = service->favoriteParameters();
  ASSERT_EQ(favorites.size(), 1u);
  EXPECT_EQ(favorites[0]->settingsName, "Old Blur");
  EXPECT_EQ(favorites[0]->parameter, radius);
  EXPECT_EQ(service->favoriteShaderTypes, (std::set<int>{3, 12}));
  EXPECT_EQ(service->stageShaderIds, (std::set<std::string>{"shader-a", "shader-b", "shader-c"}));
}

TEST_F(ParameterServiceTest, MalformedSectionsStopAtTheFailingStep) {
  auto radius = parameterOf("Blur", "Radius");
  service->addParameter(radius);
  service->loadConfig(nullptr);
  service->loadConfig(nlohmann::json::array());
  // Null and arrays are ignored, but an object is taken as a real section and must hold its lists.
  EXPECT_THROW(service->loadConfig(nlohmann::json::object()), nlohmann::json::exception);

  service->favoriteShaderTypes = {7};
  // Leaves out the middle list to show the order of loading. Favourites are applied first, the
  // shader types are emptied before their list is found missing, and the stage list is never
  // reached. What was done before the throw is not rolled back.
  nlohmann::json noShaders = {{"favoriteParameters", {{{"paramId", radius->paramId}, {"settingsName", "Blur"}, {"name", "Radius"}}}},
                              {"stageShaders", {"shader-a"}}};
  EXPECT_THROW(service->loadConfig(noShaders), nlohmann::json::exception);
  EXPECT_TRUE(service->isFavorite(radius));
  EXPECT_TRUE(service->favoriteShaderTypes.empty());
  EXPECT_TRUE(service->stageShaderIds.empty());
}

TEST_F(ParameterServiceTest, TogglesChangeTheSetsAndNotify) {
  int notified = 0;
  service->subscribe([&] { notified++; });
  service->toggleFavoriteShader(5);
  EXPECT_TRUE(service->isFavoriteShader(5));
  service->toggleFavoriteShader(5);
  EXPECT_FALSE(service->isFavoriteShader(5));
  service->toggleStageShader("a");
  EXPECT_TRUE(service->isStageShader("a"));
  service->removeStageShader("a");
  EXPECT_FALSE(service->isStageShader("a"));
  // Four changes were made but three notices are expected, matching the three toggles; removing a
  // stage shader counts for none.
  EXPECT_EQ(notified, 3);
}

// Run under ThreadSanitizer (VESTREL_TSAN) this shows the registry is safe for the MIDI
// thread's lookups while the main thread registers.
TEST_F(ParameterServiceTest, LookupsFromAnotherThreadDuringRegistration) {
  auto target = parameterOf("Blur", "Radius");
  service->addParameter(target);
  std::atomic<bool> done = false;
  std::thread midi([&] {
    int i = 0;
    // Runs until the main thread has finished registering, so lookups of a present and an absent
    // id overlap with insertions.
    while (!done) {
      auto p = service->parameterForId(target->paramId);
      // Cycles through 128 steps scaled to 0 to 1: step 0 gives 0 and step 127 gives 1.
      if (p) p->setValue(static_cast<float>(i++ % 128) / 127.0f);
      service->parameterForId("Missing-00000000");
    }
  });
  std::vector<std::shared_ptr<Parameter>> added;
  for (int i = 0; i < 2000; i++) {
    added.push_back(parameterOf("Node", "P" + std::to_string(i)));
    service->addParameter(added.back());
  }
  // Must be set before join(), or the loop in the other thread would never end.
  done = true;
  midi.join();
  for (auto &p : added) EXPECT_EQ(service->parameterForId(p->paramId), p);
  // Takes the 2000 parameters out again so that later tests do not walk over them.
  for (auto &p : added) service->removeParameter(p);
}
