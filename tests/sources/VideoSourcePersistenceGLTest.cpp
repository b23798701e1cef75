/*
 * Checks that video sources survive being saved and loaded, and being copied by a paste. The save
 * tests build sources through the service's factories, take its JSON, clear the service and load
 * the JSON again, so what is found afterwards was made from the saved data. Other tests feed
 * damaged entries to the loader and expect the good ones to load all the same. The paste tests
 * compare the JSON of original and copy, leaving out ids and positions. Cameras are fakes that
 * record being opened, and movies and pictures are written to a temporary folder.
 */
#include "core/ConfigService.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "online/LibraryService.h"
#include "sources/DisplayText.h"
#include "sources/LibrarySource.h"
#include "sources/ScrollingTextSource.h"
#include "sources/ShaderSource.h"
#include "sources/TypewriterTextSource.h"
#include "sources/FileSource.h"
#include "sources/IconSource.h"
#include "sources/ImageSource.h"
#include "sources/VideoSourceService.h"
#include "sources/WebcamSource.h"
#include "support/Services.h"
#include "support/FakeCameras.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/TestPictures.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives null both for an unknown id and for a source of another kind, so tests assert the result
// before using it.
template <typename Kind> std::shared_ptr<Kind> stored(const std::string &id) {
  return std::dynamic_pointer_cast<Kind>(sources()->videoSourceForId(id));
}

// A source's saved JSON without what a copy must not share: its id, its place and the ids of
// its Parameters.
nlohmann::json withoutIds(nlohmann::json j, bool top = true) {
  // Works on its own copy of the JSON. Parameter and settings ids go at each level of nested
  // objects, while "id", "x" and "y" go at the top alone: a nested "id", such as that of a library
  // file, is content that a copy must keep. Arrays are returned as they are.
  if (!j.is_object()) return j;
  for (const char *key : {"paramId", "settingsId"}) j.erase(key);
  if (top)
    for (const char *key : {"id", "x", "y"}) j.erase(key);
  for (auto &member : j) member = withoutIds(member, false);
  return j;
}
} // namespace

class SourcePersistence : public GraphGLTest {
protected:
  // Declared before the two paths because their initialisers call folder.path().
  TempFolder folder;
  std::string movie = folder.path() + "/clip.mov";
  std::string picture = folder.path() + "/picture.png";
  FakeCameras cameras{{{"Camera A", 255, 0, 0}, {"Camera B", 0, 0, 255}}};

  void SetUp() override {
    GraphGLTest::SetUp();
    // Written anew for each test. A fatal failure here keeps the test body from running without
    // its movie.
    ASSERT_TRUE(writeTestMovie(movie, 32, 24, 10, 30));
    writePicture(picture, 8, 4, [](int, int) { return ofColor(0, 255, 0); });
  }
};

TEST_F(SourcePersistence, EachKindKeepsKindIdPositionAndItsOwnSettings) {
  // The second camera is chosen on purpose: with index 0 a lost device setting could pass for a
  // kept one.
  auto camera = sources()->makeWebcamVideoSource("Camera B", 1, "camera", 0, 10, 20);
  sources()->addVideoSource(camera, "camera", 0);

  auto file = std::static_pointer_cast<FileSource>(sources()->makeFileVideoSource("clip.mov", movie, "file", 0, 30, 40));
  file->settings->start->setValue(0.2f);
  file->settings->end->setValue(0.6f);
  // Muted and a volume of 0.3 are set together to show that muting does not overwrite the volume
  // that is saved.
  file->setMuted(true);
  file->volume->setValue(0.3f);
  file->boomerang->setBoolValue(true);
  sources()->addVideoSource(file, "file", 0);

  auto image = std::static_pointer_cast<ImageSource>(sources()->makeImageVideoSource("picture", picture, "image", 0, 50, 60));
  image->mode->setIntValue(2);
  image->scale->setValue(2);
  image->translateX->setValue(0.25f);
  image->center->setBoolValue(true);
  image->horizontalFlip->setBoolValue(true);
  sources()->addVideoSource(image, "image", 0);

  // The given name has no effect on an icon; the loaded source is expected to be called "Icon".
  auto icon = std::static_pointer_cast<IconSource>(sources()->makeIconVideoSource("ignored", "icon", 0, 70, 80));
  icon->iconSettings->icon->setIntValue(5);
  icon->iconSettings->texture->setIntValue(2);
  icon->iconSettings->enableTexture->setBoolValue(true);
  sources()->addVideoSource(icon, "icon", 0);

  nlohmann::json section = sources()->config();
  // The local pointers keep the old sources alive after this, so the comparison of addresses below
  // really tells a new object from the old one.
  sources()->clear();
  auto names = sources()->loadVideoSources(section);
  // The JSON object keeps its members sorted by key, so "icon" comes before "image" although it
  // was added later. Loading follows that order and not the order of adding.
  EXPECT_EQ(names, (std::vector<std::string>{"camera", "file", "icon", "image"})) << "in member-name order";

  auto loadedCamera = stored<WebcamSource>("camera");
  ASSERT_TRUE(loadedCamera);
  EXPECT_NE(loadedCamera, camera);
  EXPECT_EQ(loadedCamera->webcamSettings->device->asInt(), 1) << "a camera keeps its device";
  // The setting alone would not prove that the right camera runs; the fake's record shows which
  // device was really opened.
  EXPECT_EQ(cameras.record().lastOpened, 1);
  EXPECT_EQ(loadedCamera->sourceName, "Camera B");

  auto loadedFile = stored<FileSource>("file");
  ASSERT_TRUE(loadedFile);
  // The source was made as "clip.mov"; the name has lost its extension while the path keeps it.
  EXPECT_EQ(loadedFile->sourceName, "clip");
  EXPECT_EQ(loadedFile->path, movie);
  EXPECT_TRUE(loadedFile->muted());
  // The player is silent while the volume setting, checked next, still holds 0.3 for when the
  // movie is unmuted.
  EXPECT_EQ(loadedFile->player.getVolume(), 0.0f) << "a muted movie starts silent";
  EXPECT_FLOAT_EQ(loadedFile->volume->value, 0.3f);
  EXPECT_TRUE(loadedFile->boomerang->boolValue);
  // rangeStart and rangeEnd are the range the source works with, so this checks that the loaded
  // settings were also applied.
  EXPECT_FLOAT_EQ(loadedFile->rangeStart, 0.2f);
  EXPECT_FLOAT_EQ(loadedFile->rangeEnd, 0.6f);

  auto loadedImage = stored<ImageSource>("image");
  ASSERT_TRUE(loadedImage);
  EXPECT_EQ(loadedImage->sourceName, "picture");
  EXPECT_EQ(loadedImage->mode->intValue, 2);
  EXPECT_FLOAT_EQ(loadedImage->scale->value, 2);
  EXPECT_FLOAT_EQ(loadedImage->translateX->value, 0.25f);
  EXPECT_TRUE(loadedImage->center->boolValue);
  EXPECT_TRUE(loadedImage->horizontalFlip->boolValue);
  // Left alone above, this flip shows that the two flips are not mixed up when saved.
  EXPECT_FALSE(loadedImage->verticalFlip->boolValue);

  auto loadedIcon = stored<IconSource>("icon");
  ASSERT_TRUE(loadedIcon);
  EXPECT_EQ(loadedIcon->sourceName, "Icon");
  EXPECT_EQ(loadedIcon->iconSettings->icon->asInt(), 5) << "an icon keeps its icon";
  EXPECT_EQ(loadedIcon->iconSettings->texture->asInt(), 2);
  EXPECT_TRUE(loadedIcon->iconSettings->enableTexture->boolValue);

  for (auto &[id, x, y] : {std::tuple{"camera", 10.0f, 20.0f}, {"file", 30.0f, 40.0f}, {"image", 50.0f, 60.0f}, {"icon", 70.0f, 80.0f}}) {
    auto source = sources()->videoSourceForId(id);
    EXPECT_EQ(source->id(), id);
    EXPECT_EQ(source->position.x, x) << id;
    EXPECT_EQ(source->position.y, y) << id;
    // The number saved for the kind must be the one the loaded object reports, or the next save
    // would turn it into another kind.
    EXPECT_EQ(section[id]["videoSourceType"], source->type);
  }
}

TEST_F(SourcePersistence, ABadEntryIsSkippedAndTheLaterOnesLoad) {
  // This good entry sorts after three bad ones, so it loads just when the loader carries on after
  // a failure.
  nlohmann::json icon = {{"videoSourceType", 3}, {"id", "c-icon"}, {"x", 5}, {"y", 6}};
  // The first letters fix the order of loading. The entries lack an id, have a kind of the wrong
  // type, are no object at all, are good, have no position, or name a kind the loader does not
  // know.
  nlohmann::json section = {
      {"a-no-id", {{"videoSourceType", 3}, {"x", 1}, {"y", 1}}},
      {"b-bool-kind", {{"videoSourceType", true}, {"id", "b-bool-kind"}, {"x", 1}, {"y", 1}}},
      {"b-not-object", 7},
      {"c-icon", icon},
      {"d-no-position", {{"videoSourceType", 2}, {"id", "d-no-position"}, {"path", picture}}},
      {"e-unknown-kind", {{"videoSourceType", 9}, {"id", "e-unknown-kind"}, {"x", 0}, {"y", 0}}},
  };
  // The capture runs until GetCapturedStderr, which also ends it; a second capture cannot start
  // before that.
  testing::internal::CaptureStderr();
  auto names = sources()->loadVideoSources(section);
  std::string errors = testing::internal::GetCapturedStderr();

  // The returned list has a name for each of the six members, failed ones included, so its length
  // does not tell how many sources were loaded.
  EXPECT_EQ(names.size(), 6u);
  EXPECT_NE(errors.find("Error loading source a-no-id"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Error loading source b-bool-kind"), std::string::npos);
  EXPECT_NE(errors.find("Error loading source b-not-object"), std::string::npos);
  // Just "c-icon" and "d-no-position" are stored; the unknown kind leaves nothing behind either.
  EXPECT_EQ(sources()->videoSources().size(), 2u);
  ASSERT_TRUE(stored<IconSource>("c-icon"));
  EXPECT_EQ(stored<IconSource>("c-icon")->position.x, 5);
  auto unplaced = stored<ImageSource>("d-no-position");
  ASSERT_TRUE(unplaced) << "a source saved without x and y loads at 0, 0";
  EXPECT_EQ(unplaced->position.x, 0);
  // The entry has no name, and the source gets this one instead of failing.
  EXPECT_EQ(unplaced->sourceName, "New Source");

  // Every writer puts the position in, also for a source the canvas has not drawn yet.
  nlohmann::json written = sources()->config();
  for (auto &[id, entry] : written.items()) {
    EXPECT_TRUE(entry.contains("x") && entry.contains("y")) << id;
  }
}

// A kind that writes no settings object of its own (the base class's default): saving the
// workspace with it once threw out of the configuration writer and ended the program.
TEST_F(SourcePersistence, ASourceWithoutSettingsToSaveIsLeftOutWithAnErrorAndTheRestIsSaved) {
  // Overrides nothing, so saving it goes through the base class. The kind passed up is a valid
  // one, so what makes it unsavable is the missing settings and not its type.
  class BareSource : public VideoSource {
  public:
    BareSource() : VideoSource("bare", "Bare", VideoSourceTypeImage) {}
  };
  auto icon = sources()->makeIconVideoSource("anything", "icon", 0, 0, 0);
  sources()->addVideoSource(icon, "icon", 0);
  // Started before the source is added, so a message is caught whether adding or saving gives it.
  testing::internal::CaptureStderr();
  sources()->addVideoSource(std::make_shared<BareSource>(), "bare", 0);
  ConfigService::getService()->saveConfig();
  std::string errors = testing::internal::GetCapturedStderr();

  auto *config = ConfigService::getService();
  // Reads the file back from disk, since the claim is about what was written and not about what
  // the service holds in memory.
  nlohmann::json saved = config->loadJsonFile(config->configPath());
  EXPECT_FALSE(saved["sources"].contains("bare")) << saved.dump();
  // A good source saved next to the bad one shows that the writer left out one entry and did not
  // give up on the section.
  EXPECT_TRUE(saved["sources"].contains("icon")) << saved.dump();
  EXPECT_NE(errors.find("Source bare (Bare) has no settings to save"), std::string::npos) << errors;
}

TEST_F(SourcePersistence, AnEntryWhoseSettingsFailToLoadIsNotStored) {
  // A string where a boolean belongs: reading it as a bool makes the JSON library throw. The rest
  // of the object is well formed, so the failure comes while the settings are being read.
  nlohmann::json badParameter = {{"param", {{"Device", {{"boolValue", "yes"}}}}}, {"osc", nlohmann::json::object()}};
  nlohmann::json libraryFile = {{"id", "lib"}, {"name", "Clip"}, {"filename", "clip.mov"}, {"url", ""},
                                {"thumbnailUrl", ""}, {"thumbnailFilename", ""}, {"category", ""}};
  // Kind, id and position are valid in all five entries, so the four bad ones get past the first
  // checks and fail in their own settings. That is the stage where a half-loaded source could be
  // left behind.
  nlohmann::json section = {
      {"a-camera", {{"videoSourceType", 0}, {"id", "a-camera"}, {"x", 0}, {"y", 0}, {"settings", badParameter}}},
      {"b-movie", {{"videoSourceType", 1}, {"id", "b-movie"}, {"x", 0}, {"y", 0}, {"path", movie}, {"mute", "yes"}}},
      {"c-icon", {{"videoSourceType", 3}, {"id", "c-icon"}, {"x", 0}, {"y", 0},
                  {"settings", {{"param", {{"icon", {{"boolValue", "yes"}}}}}, {"osc", nlohmann::json::object()}}}}},
      {"d-library", {{"videoSourceType", 8}, {"id", "d-library"}, {"x", 0}, {"y", 0}, {"libraryFile", libraryFile},
                     {"mute", "yes"}}},
      {"e-good", {{"videoSourceType", 3}, {"id", "e-good"}, {"x", 0}, {"y", 0}}},
  };
  // Counted beforehand because the check is about opens caused by the load: the camera entry must
  // fail before it takes hold of a device.
  int opensBefore = cameras.record().opens;
  testing::internal::CaptureStderr();
  sources()->loadVideoSources(section);
  std::string errors = testing::internal::GetCapturedStderr();

  for (const char *bad : {"a-camera", "b-movie", "c-icon", "d-library"}) {
    EXPECT_NE(errors.find(std::string("Error loading source ") + bad), std::string::npos) << errors;
    EXPECT_FALSE(sources()->videoSourceForId(bad)) << bad << " is left out, not kept without its setup";
    // A source that failed must not leave a feedback source under its id either, or the id would
    // stay known to another service.
    EXPECT_FALSE(FeedbackSourceService::getService()->feedbackSourceForId(bad)) << bad;
  }
  EXPECT_EQ(cameras.record().opens, opensBefore);
  ASSERT_TRUE(stored<IconSource>("e-good"));
  EXPECT_EQ(sources()->videoSources().size(), 1u);
}

TEST_F(SourcePersistence, FactoriesNameTheirSources) {
  // An empty name becomes "Empty". For files just the last extension is cut, so "my.clip.mov"
  // gives "my.clip" and "clip" stays as it is; an image keeps its whole name.
  EXPECT_EQ(sources()->makeFileVideoSource("", "", "a", 0, 0, 0)->name(), "Empty");
  EXPECT_EQ(sources()->makeFileVideoSource("my.clip.mov", movie, "b", 0, 0, 0)->name(), "my.clip");
  EXPECT_EQ(sources()->makeFileVideoSource("clip", movie, "c", 0, 0, 0)->name(), "clip");
  EXPECT_EQ(sources()->makeIconVideoSource("anything", "d", 0, 0, 0)->name(), "Icon");
  EXPECT_EQ(sources()->makeImageVideoSource("a.b.png", picture, "e", 0, 0, 0)->name(), "a.b.png");
  // Index 3 is beyond the two fake cameras. The factory stores it as given, without checking it
  // against the devices present.
  auto camera = std::static_pointer_cast<WebcamSource>(sources()->makeWebcamVideoSource("Cam", 3, "f", 0, 4, 5));
  EXPECT_EQ(camera->webcamSettings->device->asInt(), 3);
  EXPECT_EQ(camera->position.y, 5);
}

TEST_F(SourcePersistence, PastedSourcesAreCopiesUnderFreshIdsWithTheirSettings) {
  auto image = std::static_pointer_cast<ImageSource>(sources()->makeImageVideoSource("picture", picture, "image", 0, 50, 60));
  image->mode->setIntValue(1);
  sources()->addVideoSource(image, "image", 0);
  auto icon = std::static_pointer_cast<IconSource>(sources()->makeIconVideoSource("Icon", "icon", 0, 0, 0));
  icon->iconSettings->icon->setIntValue(3);
  sources()->addVideoSource(icon, "icon", 0);
  auto hsb = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  // Linked before the paste, so there is a connection inside the pasted group that has to be made
  // again between the copies.
  link(image, hsb);

  auto copies = ShaderChainerService::getService()->pasteConnectables({image, icon, hsb});
  // The copies come back in the order of the list passed in, and the indexes below rely on that.
  ASSERT_EQ(copies.size(), 3u);
  auto imageCopy = std::dynamic_pointer_cast<ImageSource>(copies[0]);
  auto iconCopy = std::dynamic_pointer_cast<IconSource>(copies[1]);
  ASSERT_TRUE(imageCopy && iconCopy);
  EXPECT_NE(imageCopy->id(), "image");
  // The copy has to be registered with the service too, or it would be missing from the next save.
  EXPECT_EQ(sources()->videoSourceForId(imageCopy->id()), imageCopy);
  EXPECT_EQ(imageCopy->mode->intValue, 1);
  EXPECT_EQ(imageCopy->position.x, 0) << "a pasted source starts at the canvas origin";
  EXPECT_EQ(iconCopy->iconSettings->icon->asInt(), 3);
  // Shared parameter ids would make the two icons indistinguishable to code that finds a parameter
  // by its id.
  EXPECT_NE(iconCopy->iconSettings->icon->paramId, icon->iconSettings->icon->paramId);
  // The copied link must start at the copy; starting at the original image would tie the two
  // groups together.
  EXPECT_EQ(copies[2]->inputs.at(0)->start, imageCopy) << "the pasted effect is fed by the pasted source";
}

TEST_F(SourcePersistence, EveryKindPastesAsACopyWithItsSettings) {
  // The movie is put where downloaded library files are expected, under the name the library entry
  // gives, so the source finds a real file to play.
  std::string videos = ConfigService::getService()->videosFolder();
  std::filesystem::create_directories(videos);
  ASSERT_TRUE(writeTestMovie(videos + "/waves.mov", 32, 24, 10, 30));
  // A closed loopback port: nothing is fetched.
  auto waves = std::make_shared<LibraryFile>("waves", "Waves", "waves.mov", "https://127.0.0.1:1/waves.mov",
                                             "https://127.0.0.1:1/waves.png", "waves.png", "Nature");
  // The entry and its downloaded flag are set directly in the service, which takes the place of a
  // listing and a download.
  LibraryService::getService()->libraryFiles["waves"] = waves;
  LibraryService::getService()->downloadedFiles["waves"] = true;

  // Gives the three text kinds the same changed look. The cast is unchecked, so it may be used
  // with text sources alone; it returns the source it was given, so a case can go on to set what
  // is special to its kind.
  auto textOf = [](const std::shared_ptr<VideoSource> &source, const std::string &text) {
    auto look = std::static_pointer_cast<TextSource>(source)->displayText;
    look->text = text;
    look->fontSize = 40;
    look->displayX->setValue(0.3f);
    look->strokeEnabled->setBoolValue(true);
    return source;
  };
  // Each case makes its source when called, not when the table is built, so one source at a time
  // is created and pasted. The lambdas capture locals by reference and must not outlive this test.
  struct Case {
    std::string kind;
    std::function<std::shared_ptr<VideoSource>()> make;
  } cases[] = {
      {"camera", [&] { return sources()->makeWebcamVideoSource("Camera B", 1, "camera", 0, 10, 20); }},
      {"movie",
       [&] {
         auto file = std::static_pointer_cast<FileSource>(sources()->makeFileVideoSource("clip", movie, "file", 0, 0, 0));
         file->settings->start->setValue(0.2f);
         file->volume->setValue(0.3f);
         file->boomerang->setBoolValue(true);
         return file;
       }},
      {"picture",
       [&] {
         auto image =
             std::static_pointer_cast<ImageSource>(sources()->makeImageVideoSource("picture", picture, "image", 0, 0, 0));
         image->mode->setIntValue(2);
         image->scale->setValue(2);
         return image;
       }},
      {"icon",
       [&] {
         auto icon = std::static_pointer_cast<IconSource>(sources()->makeIconVideoSource("Icon", "icon", 0, 0, 0));
         icon->iconSettings->icon->setIntValue(5);
         return icon;
       }},
      {"generator",
       [&] {
         auto lava = std::static_pointer_cast<ShaderSource>(sources()->makeShaderVideoSource(82, "lava", 0, 0, 0));
         // One parameter is moved to a chosen value, so a copy made with default settings would
         // differ from the original.
         lava->shader->settings->parameters[0]->setValue(0.7f);
         return lava;
       }},
      {"text", [&] { return textOf(sources()->makeTextVideoSource("Words", "text", 0, 0, 0), "Hello"); }},
      {"typewriter",
       [&] {
         // textOf returns the base type, so the pointer is cast back to reach speed and hold. It
         // is still the same object.
         auto typed = std::static_pointer_cast<TypewriterTextSource>(
             textOf(sources()->makeTypewriterVideoSource("Typed", "typed", 0, 0, 0), "Clack"));
         typed->speed->setValue(50);
         typed->hold->setValue(2);
         return typed;
       }},
      {"scrolling text",
       [&] {
         auto ticker = std::static_pointer_cast<ScrollingTextSource>(
             textOf(sources()->makeScrollingTextVideoSource("Ticker", "ticker", 0, 0, 0), "News"));
         ticker->speed->setValue(200);
         ticker->delay->setValue(3);
         ticker->vertical->setBoolValue(true);
         return ticker;
       }},
      {"library media", [&] { return sources()->makeLibraryVideoSource(waves, "library", 0, 0, 0); }},
  };
  for (auto &c : cases) {
    auto original = c.make();
    ASSERT_TRUE(original) << c.kind;
    // Earlier originals and copies stay in the service, which is why the cases use different ids.
    sources()->addVideoSource(original, original->id(), 0);
    auto copies = ShaderChainerService::getService()->pasteConnectables({original});
    // A source that cannot be copied is missing from the result, so the size is checked before
    // copies[0] is read.
    ASSERT_EQ(copies.size(), 1u) << c.kind << " left out of the paste";
    auto copy = std::dynamic_pointer_cast<VideoSource>(copies[0]);
    ASSERT_TRUE(copy) << c.kind;
    EXPECT_NE(copy->id(), original->id()) << c.kind;
    EXPECT_EQ(sources()->videoSourceForId(copy->id()), copy) << c.kind;
    // Comparing the saved forms covers the settings of a kind without naming them here. A setting
    // that is not saved, such as the stroke weight of a text, is not covered by this.
    EXPECT_EQ(withoutIds(copy->serialize()), withoutIds(original->serialize())) << c.kind;
    // The copy's Parameters are its own.
    auto &copied = copy->settingsRef()->parameters;
    // Compares by position, which relies on both sources having the same parameters in the same
    // order, as two of one kind do.
    for (size_t i = 0; i < copied.size(); i++)
      EXPECT_NE(copied[i]->paramId, original->settingsRef()->parameters[i]->paramId) << c.kind;
  }
}
