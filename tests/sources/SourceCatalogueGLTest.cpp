/*
 * Builds the catalogue of available video sources and checks its order, its thumbnails and what a
 * rebuild keeps. SetUp prepares the data folder and immediate preview drawing before a test first
 * asks for the source service, because that first request already builds the catalogue. The tests
 * then read the service's lists, where generators stand in category order beside cameras, a
 * playlist and the text kinds. The services are shared, so the tests that need a fresh list
 * populate it again themselves.
 */
#include "core/PreviewQueue.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofTexture.h"
#include "ofUtils.h"
#include "sources/AvailableVideoSource.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"
#include "support/GLTestContext.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

namespace {
// Looks for one colour value above 8 and skips every fourth byte, the alpha, so an opaque black
// tile counts as empty: (0, 0, 0, 255) is no picture, while (9, 0, 0, 255) is one. A texture that
// was never allocated counts as empty too, and is not read.
bool hasPicture(const ofTexture &texture) {
  if (!texture.isAllocated()) return false;
  ofPixels pixels;
  texture.readToPixels(pixels);
  for (size_t i = 0; i < pixels.size(); i++)
    if (i % 4 != 3 && pixels.getData()[i] > 8) return true;
  return false;
}
} // namespace

class SourceCatalogue : public GLTest {
protected:
  void SetUp() override {
    GLTest::SetUp();
    // The data root has to be set before a test touches the source service, since building the
    // catalogue draws thumbnails at once.
    ofSetDataPathRoot(sourceDir() + "/data/");
    // These tests look at the catalogue's pictures: each is drawn as it is queued.
    PreviewQueue::getService()->setDeferred(false);
  }
};

// The first use of the source service builds the catalogue, whose thumbnails start the effect
// catalogue, whose previews come back for the default preview frame: each finds the other.
TEST_F(SourceCatalogue, StartUpFromTheSourceServiceReachesTheEffectCatalogueAndBack) {
  // Nothing else is called to start either catalogue: this one request has to bring up both.
  auto service = VideoSourceService::getService();
  EXPECT_EQ(service->availableShaderVideoSources.size(), 76u);
  EXPECT_FALSE(ShaderChainerService::getService()->allAvailableShaders.empty());
  EXPECT_TRUE(hasPicture(service->defaultPreviewFrame()->getTexture()));
}

TEST_F(SourceCatalogue, OffersTheGeneratorsInCategoryOrderAndTheOtherKinds) {
  auto service = VideoSourceService::getService();
  service->populateAvailableVideoSources();
  auto &generators = service->availableShaderVideoSources;
  ASSERT_EQ(generators.size(), 76u);
  size_t cameras = 0;
  // The number of cameras depends on the machine, so it is counted from the list itself; each
  // comparison adds 0 or 1.
  for (auto &entry : service->availableVideoSources()) cameras += entry->type() == VideoSourceTypeWebcam;
  // Besides the cameras there are 76 generators, three text kinds and one playlist.
  EXPECT_EQ(service->availableVideoSources().size(), cameras + 76 + 3 + 1);
  EXPECT_EQ(generators.front()->name, "Accretion");
  EXPECT_EQ(generators[1]->name, "Aerogel");
  EXPECT_EQ(generators[2]->name, "Britpop");
  EXPECT_EQ(generators[3]->name, "Curly");
  EXPECT_EQ(generators.back()->name, "Spiral");
  // Categories in blocks of 22, 15, 13, 12, 8 and 6.
  const std::pair<const char *, size_t> blocks[] = {{"Psychedelic", 22}, {"Scenic", 15},   {"Textured", 13},
                                                    {"Audio Reactive", 12}, {"Particles", 8}, {"Shapes & Solids", 6}};
  // Runs on across the blocks rather than restarting in each. The counts add up to 76, so every
  // generator is checked.
  size_t index = 0;
  for (auto &[category, count] : blocks)
    for (size_t i = 0; i < count; i++, index++) EXPECT_EQ(generators[index]->category, category) << index;
  for (size_t place = 0; place < generators.size(); place++) {
    auto &entry = generators[place];
    SCOPED_TRACE(entry->name);
    // An entry's position in the list must equal the place stored for its code, which ties the
    // list to the row data.
    EXPECT_EQ(shaderSourceRow(entry->shaderSourceType).place, static_cast<int>(place));
    EXPECT_EQ(entry->type(), VideoSourceTypeShader);
    // Every generator whose class exists has its thumbnail.
    if (shaderFactoryRows().count(shaderTypeForShaderSourceType(entry->shaderSourceType))) {
      EXPECT_TRUE(entry->previewReady);
      // Color Overlay tints a transparent input with its default black, and AudioGraph draws
      // nothing before the audio source has analysed a frame: black tiles.
      if (entry->name != "Color Overlay" && entry->name != "AudioGraph") EXPECT_TRUE(hasPicture(*entry->preview));
    }
  }

  // Grouping by type makes the checks below independent of where each kind stands in the full
  // list.
  std::map<VideoSourceType, std::vector<std::shared_ptr<AvailableVideoSource>>> byType;
  for (auto &entry : service->availableVideoSources()) byType[entry->type()].push_back(entry);
  ASSERT_EQ(byType[VideoSourceTypePlaylist].size(), 1u);
  auto playlist = std::static_pointer_cast<AvailableVideoSourcePlaylist>(byType[VideoSourceTypePlaylist][0]);
  EXPECT_EQ(playlist->name, "Playlist");
  EXPECT_EQ(playlist->path, "");
  EXPECT_EQ(playlist->category, "");
  for (VideoSourceType type : {VideoSourceTypeText, VideoSourceTypeTypewriter, VideoSourceTypeScrollingText}) {
    ASSERT_EQ(byType[type].size(), 1u);
    EXPECT_EQ(byType[type][0]->category, "Text");
  }
  EXPECT_EQ(byType[VideoSourceTypeText][0]->name, "Basic Text");
}

TEST_F(SourceCatalogue, RebuildsUnderNewIdsWithoutDrawingTheThumbnailsAgain) {
  auto service = VideoSourceService::getService();
  int notified = 0;
  service->subscribeToAvailableVideoSourceUpdates([&] { notified++; });
  service->populateAvailableVideoSources();
  // The id and thumbnail are noted before the rebuild, because populating again replaces the
  // entries: the id must change while the thumbnail stays the same object.
  std::string oldId = service->availableShaderVideoSources.back()->id;
  auto oldPreview = service->availableShaderVideoSources.back()->preview;
  auto file = std::make_shared<AvailableVideoSourceFile>("clip.mov", "/tmp/clip.mov");
  service->addAvailableVideoSources({file});
  EXPECT_EQ(service->availableVideoSourceForId(file->id), file);
  // The populate and the add together bring the count to 1; the second populate makes it 2.
  EXPECT_EQ(notified, 1);

  service->populateAvailableVideoSources();
  EXPECT_EQ(notified, 2);
  EXPECT_FALSE(service->availableVideoSourceForId(oldId));
  // A rebuild starts the list over, so a file added by hand is dropped from it as well.
  EXPECT_FALSE(service->availableVideoSourceForId(file->id));
  EXPECT_NE(service->availableShaderVideoSources.back()->id, oldId);
  // "Spiral" again, with the very thumbnail drawn before.
  EXPECT_EQ(service->availableShaderVideoSources.back()->preview, oldPreview);
}
