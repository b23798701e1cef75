/*
 * Draws the library browser and three source previews side by side in one GUI and renders the
 * result to a picture. Download states are set by hand on the shared library service and on the
 * items, so no real transfer is needed. The catalogue is filled before the browser is set up, the
 * GUI runs a few frames before rendering, and the shared maps are emptied at the end.
 */
#include "core/ConfigService.h"
#include "browsers/VideoSourceBrowserView.h"
#include "ofFbo.h"
#include "ofImage.h"
#include "online/LibraryService.h"
#include "sources/LibrarySource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "widgets/CommonViews.h"

#include <backends/imgui_impl_opengl3.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {
constexpr int PictureWidth = 900;
constexpr int PictureHeight = 600;

// A thumbnail of one colour with a bright band, so a tile shows more than a flat fill.
void writeThumbnail(const std::string &path, unsigned char red, unsigned char green, unsigned char blue) {
  ofPixels pixels;
  pixels.allocate(64, 36, 3);
  for (int y = 0; y < 36; y++)
    for (int x = 0; x < 64; x++) {
      // Three bytes a pixel, rows without padding: x 2, y 1 starts at byte 3 * (64 + 2) = 198.
      unsigned char *p = pixels.getData() + 3 * (y * 64 + x);
      // Rows 13 to 23 are white, the others keep the given colour.
      bool band = y > 12 && y < 24;
      p[0] = band ? 255 : red;
      p[1] = band ? 255 : green;
      p[2] = band ? 255 : blue;
    }
  ofSaveImage(pixels, path);
}

} // namespace

class LibraryScreenshotGL : public GraphGLTest {};

// The "Library" tab with a downloaded, a downloading and a missing item, beside the previews of
// library sources that download, are paused and failed.
TEST_F(LibraryScreenshotGL, LibraryTilesAndSourcePreviewsShowTheDownloadState) {
  GuiDriver gui(ImVec2(PictureWidth, PictureHeight));
  ASSERT_TRUE(prepareGuiPicture());

  std::string videos = ConfigService::getService()->videosFolder();
  std::filesystem::create_directories(videos);
  LibraryService *library = LibraryService::getService();
  // Registers the item in the shared map as well as returning it, so a state set on the returned
  // pointer is the one the library sees.
  auto item = [&](const std::string &id, const std::string &name, const std::string &category) {
    // A closed loopback port: a missing thumbnail's download fails at once and reaches nowhere.
    std::string server = "https://127.0.0.1:1/";
    auto file = std::make_shared<LibraryFile>(id, name, id + ".mov", server + id + ".mov", server + id + ".png",
                                              id + ".png", category);
    library->libraryFiles[id] = file;
    return file;
  };
  auto waves = item("a", "Waves", "Nature");
  auto city = item("b", "City Lights", "Nature");
  auto smoke = item("c", "Smoke", "Abstract");
  // Only the first two items get a thumbnail file; "c" stays without one to give the missing case.
  writeThumbnail(videos + "a.png", 20, 90, 160);
  writeThumbnail(videos + "b.png", 160, 60, 20);
  // Marked by hand: no movie file is written for this item.
  library->downloadedFiles["a"] = true;
  city->downloading = true;
  city->progress = 0.42f;
  // Only a, b and c are registered at this point. The items for the source previews come later,
  // which is why three tiles are expected below and not six.
  VideoSourceService::getService()->populateAvailableVideoSources();

  VideoSourceBrowserView browser;
  browser.setup();
  browser.setSelectedTab(2);

  auto downloading = std::make_shared<LibrarySource>("d", item("d", "Downloading", "Nature"));
  downloading->libraryFile->downloading = true;
  downloading->libraryFile->progress = 0.425f;
  auto paused = std::make_shared<LibrarySource>("p", item("p", "Paused", "Nature"));
  paused->libraryFile->paused = true;
  paused->libraryFile->progress = 0.7f;
  auto failed = std::make_shared<LibrarySource>("f", item("f", "Failed", "Nature"));
  failed->libraryFile->failed = true;
  failed->libraryFile->progress = 0.1f;

  std::vector<ImRect> previews;
  auto draw = [&] {
    CommonViews::PushStyles();
    ImGui::BeginChild("##sources", ImVec2(PictureWidth / 2 - 12, PictureHeight - 20));
    browser.draw();
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("##previews", ImVec2(PictureWidth / 2 - 12, PictureHeight - 20));
    // The lambda runs once a frame, so without this the list would grow to twelve rectangles over
    // four frames.
    previews.clear();
    for (auto *source : {downloading.get(), paused.get(), failed.get()}) {
      ImGui::PushID(source->id().c_str());
      // Taken before drawing, while the cursor still marks the preview's top left corner; the
      // rectangle is later used to find the preview in the picture.
      ImVec2 at = ImGui::GetCursorScreenPos();
      source->drawPreviewSized(ImVec2(300, 160));
      previews.emplace_back(at, at + ImVec2(300, 160));
      ImGui::Dummy(ImVec2(300, 170));
      ImGui::PopID();
    }
    ImGui::EndChild();
    CommonViews::PopStyles();
  };
  gui.frames(4, draw);

  ofFbo fbo;
  fbo.allocate(PictureWidth, PictureHeight, GL_RGBA8);
  ofPixels picture = renderGuiPicture(fbo, "library.png");
  // Comes after the render, which still needs the backend.
  ImGui_ImplOpenGL3_Shutdown();

  ASSERT_EQ(browser.libraryTiles.size(), 3u);
  // A flat fill would give a single grey level; more than three means something is drawn over the
  // background.
  for (size_t i = 0; i < previews.size(); i++)
    EXPECT_GT(greyLevels(picture, previews[i]), 3u) << "preview " << i << " shows its progress and state";
  // The service outlives this test's local items, so its maps are cleared to keep them from later
  // users of it.
  library->libraryFiles.clear();
  library->downloadedFiles.clear();
}
