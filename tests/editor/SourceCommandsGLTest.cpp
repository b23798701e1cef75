/*
 * Runs the executor's commands that add, remove and paste video sources, then steps back and forth
 * through undo and redo. After each step the tests compare up to three separate states: the
 * sources registered with the service, the links in the graph, and the saved config. These can
 * disagree, since a source may be registered without being saved. Tests hold their own shared
 * pointers to sources, so ids and settings stay readable after an undo has unregistered them.
 */
#include "core/ConfigService.h"
#include "params/VideoSourceSettings.h"
#include "sources/FileSource.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/CommandGLTest.h"
#include "support/FakeCameras.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/TestPictures.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

bool savedSource(const std::string &id) { return CommandGLTest::savedConfig()["sources"].contains(id); }
} // namespace

class SourceCommands : public CommandGLTest {
protected:
  // Must stay declared before movie and picture, whose initialisers call folder.path(); members
  // are initialised in declaration order.
  TempFolder folder;
  std::string movie = folder.path() + "/clip.mov";
  std::string picture = folder.path() + "/picture.png";
  FakeCameras cameras{{{"Camera A", 255, 0, 0}}};

  void SetUp() override {
    CommandGLTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // movie.
    ASSERT_TRUE(writeTestMovie(movie, 32, 24, 10, 30));
    writePicture(picture, 8, 4, [](int, int) { return ofColor(0, 255, 0); });
  }
};

TEST_F(SourceCommands, EachKindIsMadeRegisteredAndTakenBackByUndo) {
  // The factory is stored as a function so that each source is made only once the previous one has
  // been undone. The name is the expected result, which may differ from the argument: "clip.mov"
  // gives "clip", and "Whatever" gives "Icon".
  struct Case {
    std::function<std::shared_ptr<VideoSource>()> add;
    VideoSourceType type;
    std::string name;
  };
  Case cases[] = {
      {[&] { return executor()->addFileVideoSource("clip.mov", movie); }, VideoSourceTypeFile, "clip"},
      {[&] { return executor()->addImageVideoSource("picture", picture); }, VideoSourceTypeImage, "picture"},
      {[] { return executor()->addWebcamVideoSource("Camera A", 0); }, VideoSourceTypeWebcam, "Camera A"},
      {[] { return executor()->addIconVideoSource("Whatever"); }, VideoSourceTypeIcon, "Icon"},
      {[] { return executor()->addPlaylistVideoSource("My Playlist"); }, VideoSourceTypeFile, "Empty"},
  };
  for (auto &c : cases) {
    auto source = c.add();
    ASSERT_TRUE(source) << c.name;
    EXPECT_EQ(source->type, c.type) << c.name;
    EXPECT_EQ(source->name(), c.name);
    EXPECT_EQ(sources()->videoSourceForId(source->id()), source) << c.name;
    EXPECT_TRUE(source->feedbackDestination) << c.name;
    EXPECT_EQ(source->position.x, 0);

    executor()->undo();
    EXPECT_FALSE(sources()->videoSourceForId(source->id())) << c.name;
  }
  // A playlist reports the same type as a movie file, so the loop cannot tell them apart; the path
  // can.
  auto playlist = std::dynamic_pointer_cast<FileSource>(executor()->addPlaylistVideoSource("My Playlist"));
  ASSERT_TRUE(playlist);
  EXPECT_EQ(playlist->path, "") << "no movie";
}

TEST_F(SourceCommands, AMovieSourceComesBackWithItsIdAndSettingsAndOnlyTheUndoSaves) {
  auto source = std::dynamic_pointer_cast<FileSource>(executor()->addFileVideoSource("clip.mov", movie));
  ASSERT_TRUE(source);
  EXPECT_FALSE(savedSource(source->id())) << "adding a source does not save";
  source->settings->start->setValue(0.2f);
  // Saved by hand so that the config holds an entry which the undo can be seen to remove.
  ConfigService::getService()->saveConfig();
  ASSERT_TRUE(savedSource(source->id()));

  executor()->undo();
  EXPECT_FALSE(savedSource(source->id())) << "the undo saves";
  executor()->redo();
  // Compares pointers, so the redo has to bring back the same object and not an equal copy; its
  // start value of 0.2 comes with it.
  EXPECT_EQ(sources()->videoSourceForId(source->id()), source);
  EXPECT_FLOAT_EQ(source->settings->start->value, 0.2f);
  EXPECT_FALSE(savedSource(source->id())) << "the redo does not save";
}

TEST_F(SourceCommands, AFactoryThatMakesNothingLeavesNoStep) {
  // Adding and undoing a shader leaves one step to redo and none to undo. The failed add below
  // must neither push a step nor discard that redo.
  executor()->addShader(ShaderTypeHSB);
  executor()->undo();
  // An image without a path has no grant to resolve: no source.
  EXPECT_EQ(executor()->addImageVideoSource("picture", ""), nullptr);
  EXPECT_FALSE(executor()->canUndo());
  EXPECT_TRUE(executor()->canRedo());
  EXPECT_TRUE(sources()->videoSources().empty());
}

TEST_F(SourceCommands, DeletingASourceThatFeedsTwoChainsAndUndoingIt) {
  auto source = executor()->addFileVideoSource("clip.mov", movie);
  std::vector<std::shared_ptr<Shader>> chains;
  for (int i = 0; i < 2; i++) {
    chains.push_back(graph()->makeShader(ShaderTypeHSB));
    link(source, chains.back());
  }
  // links() describes a link by its ends, type and slots, while the graph's connections are keyed
  // by id. Keeping both lets the test require equal links under different ids.
  auto before = links();
  auto oldIds = graph()->connections;

  executor()->removeVideoSource(source);
  EXPECT_FALSE(sources()->videoSourceForId(source->id()));
  EXPECT_TRUE(links().empty());
  EXPECT_FALSE(savedSource(source->id()));

  executor()->undo();
  EXPECT_EQ(sources()->videoSourceForId(source->id()), source);
  EXPECT_EQ(links(), before);
  for (auto &[id, connection] : graph()->connections) EXPECT_FALSE(oldIds.count(id)) << "links get new ids";

  // The second deletion takes the links of its own moment.
  graph()->removeConnection(chains[1]->inputs.at(0)->id);
  // The link to chains[1] was removed on the graph directly, not through the executor, so the redo
  // is still available. Of the two original links one is left, and the undo must restore just that
  // one, not the pair recorded by the first deletion.
  executor()->redo();
  executor()->undo();
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), chains[0]->shaderId, ConnectionTypeSource, 0, 0}}));
}

TEST_F(SourceCommands, APastedSourceGoesWithTheUndoAndReturnsWithTheRedo) {
  auto source = executor()->addIconVideoSource("Icon");
  auto shader = graph()->makeShader(ShaderTypeHSB);
  link(source, shader);
  executor()->copy({source, shader});
  executor()->paste();
  ASSERT_EQ(sources()->videoSources().size(), 2u);
  // Either order of the two sources is accepted: the copy is whichever one is not the original.
  auto copy = sources()->videoSources()[0] == source ? sources()->videoSources()[1] : sources()->videoSources()[0];
  ASSERT_EQ(copy->outputs.size(), 1u);
  // Held across the undo so that the id of the pasted shader at its end can still be read for the
  // check after the redo.
  auto copyLink = copy->outputs.at(0).front();

  executor()->undo();
  EXPECT_EQ(sources()->videoSources(), std::vector<std::shared_ptr<VideoSource>>{source});
  EXPECT_EQ(graph()->shaders.size(), 1u);

  executor()->redo();
  EXPECT_EQ(sources()->videoSourceForId(copy->id()), copy);
  EXPECT_TRUE(links().count({copy->id(), copyLink->end->id(), ConnectionTypeSource, 0, 0}));
  // The original link and the pasted one: the redo adds no duplicate.
  EXPECT_EQ(links().size(), 2u);
}
