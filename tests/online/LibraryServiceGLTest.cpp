/*
 * Runs the library against a local HTTPS server: fetching the media list, downloading movies and
 * thumbnails, and handing finished files to the sources that play them. Transfers run off the main
 * thread and leave their results as queued tasks, so a test sees them only after runUntil has run
 * those tasks and sent an update event. A plain waitUntil leaves the queue alone, which lets a
 * test hold a completion back. Routes are registered before start(), and items are made after it
 * because their URLs contain the server's address.
 */
#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "browsers/VideoSourceBrowserView.h"
#include "graph/ShaderChainerService.h"
#include "ofImage.h"
#include "online/LibraryService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/LibrarySource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/TestHttpsServer.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace {
// Encodes a small picture in memory. The values climb by 3 and wrap at 256, so byte 85 is 255 and
// byte 86 is 2, which gives a varied image to compare byte for byte.
std::string pngBytes() {
  ofPixels pixels;
  pixels.allocate(8, 8, 3);
  for (int i = 0; i < 8 * 8 * 3; i++) pixels.getData()[i] = static_cast<unsigned char>(i * 3);
  ofBuffer buffer;
  ofSaveImage(pixels, buffer);
  return buffer.getText();
}

// Binary mode keeps movie and picture bytes unchanged. A file that cannot be opened reads as an
// empty string, so a comparison with real contents fails.
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Picks the library's entries out of the full catalogue by their type, keeping the catalogue's
// order, since other kinds of source are listed there too.
std::vector<std::shared_ptr<AvailableVideoSourceLibrary>> libraryEntries() {
  std::vector<std::shared_ptr<AvailableVideoSourceLibrary>> entries;
  for (auto &entry : VideoSourceService::getService()->availableVideoSources())
    if (auto library = std::dynamic_pointer_cast<AvailableVideoSourceLibrary>(entry)) entries.push_back(library);
  return entries;
}
} // namespace

class LibraryGL : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    videos = ConfigService::getService()->videosFolder();
    fs::create_directories(videos);
    library = LibraryService::getService();
  }

  void TearDown() override {
    // The downloads end before their service goes.
    runUntil([&] { return !library->hasRunningTasks(); });
    GraphGLTest::TearDown();
  }

  // The server starts first, so that the address and certificate handed to the library are those
  // of a running server.
  void start() {
    server.start();
    library->setServer(server.baseUrl(), server.certPath());
  }

  // One frame of the main thread as far as the library is concerned: the queued tasks, then
  // the update event that a completed download's source waits for.
  bool runUntil(const std::function<bool()> &done) {
    // The condition is tested after the tasks and the event of the same round, so it sees what
    // they have just changed. The result is false when the wait gives up.
    return waitUntil([&] {
      app.runMainThreadTasks();
      ofEventArgs args;
      ofEvents().update.notify(args);
      return done();
    });
  }

  // Makes an item without registering it in the library's map, so a test decides whether the
  // library knows it. The id names the thumbnail and the filename names the movie, so two ids can
  // share one movie address.
  std::shared_ptr<LibraryFile> item(const std::string &id, const std::string &filename) {
    return std::make_shared<LibraryFile>(id, "Item " + id, filename, server.baseUrl() + "/media/" + filename,
                                         server.baseUrl() + "/thumbs/" + id + ".png", id + ".png", "Nature");
  }

  std::string videos;
  MainApp app{nullptr};
  TestHttpsServer server;
  LibraryService *library = nullptr;
};

TEST_F(LibraryGL, TheMediaListKeepsItsGoodItemsAndTheirThumbnailsJoinTheCatalogue) {
  std::string png = pngBytes();
  // Atomic because the server's handler counts on its own thread while the test reads here.
  std::atomic<int> thumbnailRequests{0};
  server.server->Get("/api/media", [this](const httplib::Request &, httplib::Response &res) {
    auto entry = [this](const std::string &id, const std::string &name, const std::string &filename) {
      return nlohmann::json{{"id", id},
                            {"name", name},
                            {"filename", filename},
                            {"url", server.baseUrl() + "/media/" + filename},
                            {"thumbnailUrl", server.baseUrl() + "/thumbs/" + id + ".png"},
                            {"thumbnailFilename", id + ".png"},
                            {"category", "Nature"}};
    };
    // Lacks a required field. It stands at index 1 in the list, the number the log message below
    // is expected to give.
    nlohmann::json noCategory = entry("c", "No category", "c.mov");
    noCategory.erase("category");
    // Five elements leave two items: the second lacks its category, the third has a filename that
    // climbs out of the folder, and the last replaces the first because both have the id "a".
    nlohmann::json list = {entry("a", "First", "a.mov"), noCategory, entry("evil", "Evil", "../evil.mov"),
                           entry("b", "Second", "b.mov"), entry("a", "First again", "a.mov")};
    res.set_content(list.dump(), "application/json");
  });
  server.server->Get(R"(/thumbs/(\w+)\.png)", [&](const httplib::Request &, httplib::Response &res) {
    thumbnailRequests++;
    res.set_content(png, "image/png");
  });
  start();
  // Written before the list is fetched, so "b" is found on disk. The temporary stream closes at
  // the end of this statement, which puts the contents in the file.
  std::ofstream(videos + "b.mov") << "movie";

  testing::internal::CaptureStdout();
  library->fetchLibraryFiles();
  EXPECT_TRUE(runUntil([&] { return library->libraryFiles.size() == 2; }));
  // An idle library is not enough: the previews become ready through main-thread work that may
  // still be queued after the last transfer.
  EXPECT_TRUE(runUntil([&] {
    auto entries = libraryEntries();
    return !library->hasRunningTasks() && entries.size() == 2 && entries[0]->previewReady && entries[1]->previewReady;
  }));
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_NE(out.find("Skipping library item 1: [json.exception.type_error.302] type must be string, but is null"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Skipping library item evil"), std::string::npos) << out;
  EXPECT_EQ(library->libraryFileForId("a")->name, "First again") << "a later element with the same id replaces it";
  EXPECT_TRUE(library->libraryFileForId("b"));
  EXPECT_EQ(library->libraryFileForId("evil"), nullptr);
  EXPECT_FALSE(library->isMarkedDownloaded("a"));
  EXPECT_TRUE(library->isMarkedDownloaded("b")) << "a media file already on disk counts without a transfer";
  EXPECT_EQ(readFile(videos + "a.png"), png);
  // One request for each kept item: neither the repeated id nor the refused elements cause
  // another.
  EXPECT_EQ(thumbnailRequests, 2);
  // The folder's path ends in a separator, so the first parent_path only drops that and the second
  // goes up a level: from "/x/videos/" to "/x", where "../evil.mov" would have landed.
  EXPECT_FALSE(fs::exists(fs::path(videos).parent_path().parent_path() / "evil.mov"));

  // Thumbnails on disk are not fetched again.
  library->fetchLibraryFiles();
  EXPECT_TRUE(runUntil([&] { return !library->hasRunningTasks() && libraryEntries().size() == 2; }));
  EXPECT_EQ(thumbnailRequests, 2);

  // The source browser's "Library" tab lists the items.
  VideoSourceBrowserView browser;
  browser.setup();
  ASSERT_EQ(browser.libraryTiles.size(), 2u);
  EXPECT_EQ(browser.libraryTiles[0]->name, "First again");
  EXPECT_EQ(browser.libraryTiles[0]->category, "Nature");
  EXPECT_NE(browser.libraryTiles[0]->textureId, 0u);
}

TEST_F(LibraryGL, ALibrarySourceDownloadsItsMovieAndThenPlaysIt) {
  TempFolder folder;
  ASSERT_TRUE(writeTestMovie(folder.path() + "/m.mp4", 32, 24, 30, 30));
  // Kept in memory to serve from the handler and to compare with the downloaded file.
  std::string movie = readFile(folder.path() + "/m.mp4");
  server.server->Get("/media/m.mp4", [&](const httplib::Request &, httplib::Response &res) {
    res.set_content(movie, "video/mp4");
  });
  start();
  auto file = item("m", "m.mp4");
  VideoSourceService *sources = VideoSourceService::getService();
  auto source = std::dynamic_pointer_cast<LibrarySource>(sources->makeLibraryVideoSource(file, "lib", 0, 0, 0));
  ASSERT_TRUE(source);
  sources->addVideoSource(source, "lib", 0);
  // No main-thread task has run since the source was added, so a finished transfer could not have
  // reached the player yet.
  EXPECT_FALSE(source->player.isLoaded()) << "setup does not wait for the download";
  EXPECT_TRUE(runUntil([&] { return source->player.isLoaded(); }));
  EXPECT_TRUE(library->isMarkedDownloaded("m"));
  EXPECT_EQ(readFile(file->localFilePath()), movie);

  // This saved form is loaded twice below, once with the item unknown to the library and once with
  // it known.
  nlohmann::json saved = source->serialize();
  EXPECT_EQ(saved["videoSourceType"], 8);
  EXPECT_EQ(saved["libraryFileId"], "m");
  EXPECT_EQ(saved["libraryFile"], file->toJson());

  // Restored without the online list: the saved copy of the item, and the file on disk plays at once.
  sources->clear();
  sources->loadVideoSource(saved);
  auto restored = std::dynamic_pointer_cast<LibrarySource>(sources->videoSourceForId("lib"));
  ASSERT_TRUE(restored);
  EXPECT_NE(restored->libraryFile, file);
  EXPECT_EQ(restored->libraryFile->url, file->url);
  // Checked without runUntil, so the player must have loaded during loadVideoSource itself.
  EXPECT_TRUE(restored->player.isLoaded());

  // With the list known, its item is used.
  library->libraryFiles["m"] = file;
  sources->clear();
  sources->loadVideoSource(saved);
  // The same pointer, not an equal copy, so the source shares download state with the library's
  // item.
  EXPECT_EQ(std::dynamic_pointer_cast<LibrarySource>(sources->videoSourceForId("lib"))->libraryFile, file);
}

TEST_F(LibraryGL, AFailedDownloadShowsAsFailedAndAGoneSourceIsLeftAlone) {
  // Changed by the test while the server's thread may read it, hence atomic.
  std::atomic<bool> missing{true};
  server.server->Get("/media/x.mp4", [&](const httplib::Request &, httplib::Response &res) {
    if (missing) {
      res.status = 404;
      return;
    }
    res.set_content("not really a movie", "video/mp4");
  });
  start();
  auto file = item("x", "x.mp4");
  VideoSourceService *sources = VideoSourceService::getService();
  sources->addVideoSource(sources->makeLibraryVideoSource(file, "lib", 0, 0, 0), "lib", 0);
  // Waits for the tasks to end as well as for the flag, so that downloading is read after the
  // transfer is over.
  EXPECT_TRUE(runUntil([&] { return file->failed.load() && !library->hasRunningTasks(); }));
  EXPECT_FALSE(file->downloading);

  // A source removed while its download runs is not touched when the download completes.
  missing = false;
  // A new id gives fresh state, while the filename leads to the same route, which now answers with
  // content.
  auto again = item("y", "x.mp4");
  auto source = sources->makeLibraryVideoSource(again, "gone", 0, 0, 0);
  sources->addVideoSource(source, "gone", 0);
  // Counted while the source is still present. A completion that registered an update listener for
  // the removed source would raise the number.
  size_t listeners = ofEvents().update.size();
  // The main thread's tasks wait, so the completion is still queued when the source goes.
  waitUntil([&] { return fs::exists(again->localFilePath()) && !library->hasRunningTasks(); });
  sources->removeVideoSource("gone");
  // Drops the test's own reference too, so that it does not keep the source alive when the
  // completion arrives.
  source.reset();
  // Runs the completion that was held in the queue. The download still counts for the item
  // although its source is gone.
  EXPECT_TRUE(runUntil([&] { return library->isMarkedDownloaded("y"); }));
  EXPECT_EQ(ofEvents().update.size(), listeners);
}

// Every source of one item waits on the same file: the one added twice, and the copy pasted
// while the first one's download runs, both play once the file is there, whichever transfer
// fetched it.
TEST_F(LibraryGL, EverySourceOfOneItemPlaysOnceItsFileIsThere) {
  TempFolder folder;
  ASSERT_TRUE(writeTestMovie(folder.path() + "/m.mp4", 32, 24, 30, 30));
  std::string movie = readFile(folder.path() + "/m.mp4");
  std::mutex gateMutex;
  std::condition_variable gateChanged;
  bool gateOpen = false;
  // The flag changes under the mutex, so a handler between testing it and going to sleep cannot
  // miss the notification.
  auto setGate = [&](bool open) {
    {
      std::lock_guard<std::mutex> lock(gateMutex);
      gateOpen = open;
    }
    gateChanged.notify_all();
  };
  // A failed step still lets the held transfer end, so the test ends either way.
  struct Opener {
    // Declared after the mutex, the condition and setGate, so it is destroyed before them and can
    // still use them. It also runs before TearDown, which waits for the transfers and would
    // otherwise wait on a held one.
    std::function<void(bool)> set;
    ~Opener() { set(true); }
  } opener{setGate};
  std::atomic<int> requests{0};
  server.server->Get("/media/m.mp4", [&](const httplib::Request &, httplib::Response &res) {
    requests++;
    std::unique_lock<std::mutex> lock(gateMutex);
    // The predicate returns at once if the gate is already open, so it does not matter whether the
    // request or the opening comes first.
    gateChanged.wait(lock, [&] { return gateOpen; });
    res.set_content(movie, "video/mp4");
  });
  start();
  VideoSourceService *sources = VideoSourceService::getService();
  for (bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "a copy pasted while the clip downloads" : "the item added twice");
    sources->clear();
    auto file = item("m", "m.mp4");
    // The first pass leaves the movie on disk; without removing it the second pass would have
    // nothing to download.
    fs::remove(file->localFilePath());
    requests = 0;
    // Closed before the source is added, so its request is held at the server.
    setGate(false);
    auto first = std::dynamic_pointer_cast<LibrarySource>(sources->makeLibraryVideoSource(file, "first", 0, 0, 0));
    sources->addVideoSource(first, "first", 0);
    // One request means the first transfer has reached the server and is held there, so the second
    // source is certain to arrive during it.
    ASSERT_TRUE(waitUntil([&] { return requests == 1; }));
    std::shared_ptr<LibrarySource> second;
    if (pasted) {
      auto copies = ShaderChainerService::getService()->pasteConnectables({first});
      ASSERT_EQ(copies.size(), 1u);
      second = std::dynamic_pointer_cast<LibrarySource>(copies[0]);
    } else {
      second = std::dynamic_pointer_cast<LibrarySource>(sources->makeLibraryVideoSource(file, "second", 0, 0, 0));
      sources->addVideoSource(second, "second", 0);
    }
    ASSERT_TRUE(second);
    // Both sources must share one item object, since the transfer count, flags and waiting
    // completions checked below are kept on it.
    EXPECT_EQ(second->libraryFile, file);
    // The second source's transfer has begun (it waits for the first one's file) before the server answers.
    ASSERT_TRUE(waitUntil([&] { return file->transfers == 2; }));
    setGate(true);
    // Both players are awaited together: a completion delivered to just one source would leave the
    // other unloaded and end in a timeout.
    EXPECT_TRUE(runUntil([&] { return first->player.isLoaded() && second->player.isLoaded(); }))
        << "first plays: " << first->player.isLoaded() << ", second plays: " << second->player.isLoaded();
    EXPECT_TRUE(runUntil([&] { return !library->hasRunningTasks(); }));
    // Two transfers but one request: the second used the file the first had fetched.
    EXPECT_EQ(requests, 1) << "the file is fetched once";
    EXPECT_FALSE(file->downloading);
    EXPECT_FALSE(file->failed);
    // Nothing is left waiting on the item, so each source's completion has been taken off the
    // list.
    EXPECT_TRUE(file->completions.empty());
  }
}
