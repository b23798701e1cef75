#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "browsers/DragPayloads.h"
#include "browsers/FileBrowserView.h"
#include "browsers/NodeVideoSourceBrowserView.h"
#include "browsers/VideoSourceBrowserView.h"
#include "layoutcheck/LayoutAudit.h"
#include "sources/AvailableVideoSource.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/VideoSourceService.h"
#include "support/TileNames.h"
#include "support/DrivenClock.h"
#include "support/GraphGLTest.h"
#include "support/FakeFileManager.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/TestPictures.h"
#include "support/WaitUntil.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

bool hasName(const std::vector<std::shared_ptr<TileItem>> &tiles, const std::string &name) {
  return std::any_of(tiles.begin(), tiles.end(), [&](const auto &t) { return t->name == name; });
}

// Returns the first match, drawn or not, so a caller that needs a visible window tests Active
// itself. ImGui lists a parent before its children, whose names contain the parent's, so a panel's
// name finds the panel and not something inside it.
ImGuiWindow *windowNamed(const std::string &part) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find(part) != std::string::npos) return window;
  return nullptr;
}

} // namespace

class SourceBrowserViewGL : public GraphGLTest {};

TEST_F(SourceBrowserViewGL, TabsPlaceTheCatalogueByKindAndTheNodeBrowserOffersFewer) {
  VideoSourceBrowserView view;
  view.setup();
  NodeVideoSourceBrowserView node;
  node.setup();
  EXPECT_TRUE(hasName(view.sceneTiles, "Typewriter"));
  EXPECT_TRUE(hasName(view.sceneTiles, "Scrolling Text"));
  EXPECT_TRUE(hasName(view.sceneTiles, "Basic Text"));
  EXPECT_TRUE(hasName(view.webcamTiles, "Playlist"));
  EXPECT_FALSE(hasName(node.sceneTiles, "Typewriter"));
  EXPECT_FALSE(hasName(node.sceneTiles, "Scrolling Text"));
  EXPECT_FALSE(hasName(node.webcamTiles, "Playlist"));
  EXPECT_TRUE(hasName(node.sceneTiles, "Basic Text"));
  EXPECT_TRUE(view.libraryTiles.empty());

  // Category-frequency order: larger categories first, equal counts by category, then names.
  std::map<std::string, int> counts;
  // The expected order depends on how many tiles each category has, so they are counted before
  // neighbours are compared.
  for (auto &t : view.sceneTiles) counts[t->category]++;
  for (size_t i = 1; i < view.sceneTiles.size(); ++i) {
    auto &a = view.sceneTiles[i - 1], &b = view.sceneTiles[i];
    // The count is negated so that an ascending comparison puts large categories first: five tiles
    // give -5, which sorts before -3. Category and then name settle equal counts.
    auto key = [&](const std::shared_ptr<TileItem> &t) { return std::make_tuple(-counts[t->category], t->category, t->name); };
    EXPECT_LE(key(a), key(b)) << a->name << " before " << b->name;
  }
  // Generator tiles carry their ShaderType, the others none.
  for (auto &entry : VideoSourceService::getService()->availableShaderVideoSources) {
    auto tile = VideoSourceBrowserView::sourceTileItem(entry, entry->category, nullptr);
    EXPECT_EQ(tile->shaderType, shaderTypeForShaderSourceType(entry->shaderSourceType));
    if (entry->previewReady) EXPECT_NE(tile->textureId, 0u) << entry->name << " shows its preview";
  }
  // A catalogue rebuild while "Webcam" is shown keeps showing the cameras; pages start over.
  view.setSelectedTab(1);
  GuiDriver gui(ImVec2(500, 800));
  gui.frames(2, [&] { view.draw(); });
  // Moved off the first page, so that the 0 expected at the end can only come from the rebuild.
  node.sceneBrowser->page = 2;
  // Rebuilding tells the subscribed views. Neither setup is called again, so what they show
  // afterwards comes from that notice.
  VideoSourceService::getService()->populateAvailableVideoSources();
  gui.frames(2, [&] { view.draw(); });
  // The tiles are gathered across categories, since the browser stores them by category and
  // webcamTiles is one flat list.
  std::vector<std::shared_ptr<TileItem>> shown;
  for (auto &[category, tiles] : view.tileBrowser.itemsByCategory) shown.insert(shown.end(), tiles.begin(), tiles.end());
  EXPECT_EQ(names(shown).size(), view.webcamTiles.size());
  EXPECT_TRUE(hasName(shown, "Playlist"));
  EXPECT_EQ(node.sceneBrowser->page, 0);
}

TEST_F(SourceBrowserViewGL, BrowsersReleaseTheirCatalogueSubscriptions) {
  auto &subject = *VideoSourceService::getService()->availableVideoSourcesSubject;
  size_t before = subject.size();
  {
    VideoSourceBrowserView view;
    view.setup();
    view.setup();
    NodeVideoSourceBrowserView node;
    node.setup();
    // Three setup calls, but two views: a view that subscribed anew at each setup would give
    // before + 3.
    EXPECT_EQ(subject.size(), before + 2);
  }
  EXPECT_EQ(subject.size(), before);
  VideoSourceService::getService()->populateAvailableVideoSources();  // tells nobody that is gone
}

TEST_F(SourceBrowserViewGL, SearchIgnoresCaseAndShowsResultsAboveTheTabs) {
  VideoSourceBrowserView view;
  view.setup();
  LayoutStateService *layout = LayoutStateService::getService();
  // The third query matches across the space in "Scrolling Text", so the search runs over the
  // whole name and not word by word.
  struct Case {
    std::string query;
    bool found;
  } cases[] = {{"TYPEWRITER", true}, {"scrolling", true}, {"OLLING TE", true}, {"no such source", false}};
  for (const Case &c : cases) {
    layout->sourceSearchQuery = c.query;
    layout->sourceSearchChanged = true;
    view.update();
    EXPECT_FALSE(layout->sourceSearchChanged);
    EXPECT_EQ(!view.resultTiles.empty(), c.found) << c.query;
    // Results carry this category in place of the one their tile has in the tabs.
    for (auto &t : view.resultTiles) EXPECT_EQ(t->category, "Results");
  }
  // An empty query matches every source, so the results grow to the size of the whole catalogue.
  layout->sourceSearchQuery.clear();
  layout->sourceSearchChanged = true;
  view.update();
  EXPECT_EQ(view.resultTiles.size(), VideoSourceService::getService()->availableVideoSources().size());
}

TEST_F(SourceBrowserViewGL, ADraggedIdSurvivesTheEntrysDestruction) {
  auto entry = std::make_shared<AvailableVideoSourceText>("A text source with a long enough name");
  // Copied now, because the entry is gone by the time the payload is compared.
  std::string id = entry->id;
  auto tile = std::make_shared<TileItem>(entry->name, 0, 0,
                                         DragPayloads::videoSourceDragAction(entry, DragPayloads::SourceTooltip::Name));
  entry.reset();
  GuiDriver gui;
  auto draw = [&] {
    if (!tile) return;
    // ImGui attaches a drag source to the last item, so the action has to follow its button
    // directly.
    ImGui::Button("source", ImVec2(100, 60));
    tile->dragAction(tile->tileId);
  };
  gui.io().MousePos = ImVec2(40, 30);
  gui.frame(draw);
  gui.io().MouseDown[0] = true;
  for (int step = 1; step <= 4; ++step) {
    gui.io().MousePos = ImVec2(40 + 20.0f * step, 30 + 10.0f * step);
    gui.frame(draw);
  }
  tile.reset();  // the tile and with it the last hold on the entry
  std::string carried, type;
  // ImGui keeps its own copy of the payload bytes, so text put there outlives tile and entry,
  // where a pointer into the entry would not. The ASSERT leaves only the lambda; without a payload
  // both strings stay empty and the checks below fail too.
  gui.frame([&] {
    const ImGuiPayload *payload = ImGui::GetDragDropPayload();
    ASSERT_NE(payload, nullptr);
    type = payload->DataType;
    carried = DragPayloads::payloadText(payload);
  });
  EXPECT_EQ(type, "VideoSource");
  EXPECT_EQ(carried, id);
  gui.io().MouseDown[0] = false;
  gui.frame([] {});
}

class FileBrowserViewGL : public SourceBrowserViewGL {};

TEST_F(FileBrowserViewGL, ListsMoviesAndImagesKeepsEntriesAcrossRefreshesAndMakesMoviePreviews) {
  TempFolder folder;
  std::string dir = folder.path() + "/clips";
  std::filesystem::create_directories(dir + "/sub");
  ASSERT_TRUE(writeTestMovie(dir + "/clip2.mov", 64, 32, 20, 20));
  ASSERT_TRUE(writeTestMovie(dir + "/clip10.mp4", 64, 32, 20, 20));
  writePicture(dir + "/still.png", 16, 16, [](int, int) { return ofColor(200, 40, 40); });
  writePicture(dir + "/LOUD.PNG", 16, 16, [](int, int) { return ofColor(40, 200, 40); });
  std::ofstream(dir + "/notes.txt") << "text";

  // However slowly a loaded machine decodes, no movie runs out of time for its picture.
  DrivenClock clock;
  FileBrowserView view;
  view.setDirectory(dir);
  EXPECT_EQ(LayoutStateService::getService()->libraryPath, dir);
  // Paths compare character by character: "clip10" comes before "clip2" because '1' sorts before
  // '2'.
  EXPECT_EQ(names(view.fileTiles), (std::vector<std::string>{"clip10.mp4", "clip2.mov", "still.png"}))
      << "by path; no upper-case extension, text file or folder";
  EXPECT_NE(view.fileTiles[2]->textureId, 0u) << "the image's preview at once";
  EXPECT_EQ(view.fileTiles[0]->type, TileItemType_File);

  VideoSourceService *sources = VideoSourceService::getService();
  // Counted after setDirectory, so the folder's own files are already included and a refresh that
  // added them again would raise the number.
  size_t catalogue = sources->availableVideoSources().size();
  std::string firstId = view.fileSources.at(dir + "/clip10.mp4")->id;
  for (int i = 0; i < 5; ++i) view.refresh();
  EXPECT_EQ(sources->availableVideoSources().size(), catalogue) << "entries are kept by path";
  EXPECT_EQ(view.fileSources.at(dir + "/clip10.mp4")->id, firstId);
  // Each refresh also takes a step of the preview loader, so a movie may have its picture by now.
  for (const char *movie : {"clip10.mp4", "clip2.mov"}) {
    auto entry = view.fileSources.at(dir + "/" + movie);
    // A movie's place in the queue and its finished picture have to add up to one: 0 would mean
    // the preview was lost, 2 that it was queued twice or queued again although it was ready.
    auto waiting = std::count_if(view.previewQueue.begin(), view.previewQueue.end(),
                                 [&](const FileBrowserView::PreviewJob &job) { return job.entry == entry; });
    EXPECT_EQ(waiting + entry->previewReady, 1) << movie << " waits once, or has its picture";
  }

  // Previews are decoded off the main thread: wait for them as long as a loaded machine may need.
  EXPECT_TRUE(waitUntil(
      [&] {
        // The loader advances by calls from this thread, so the wait itself has to keep updating
        // the view.
        view.update();
        return view.previewQueue.empty();
      },
      60));
  for (auto &tile : view.fileTiles) EXPECT_NE(tile->textureId, 0u) << tile->name;

  // The folder gone: the tiles stay.
  std::filesystem::remove_all(dir);
  // Reading a folder that no longer exists leaves the list as it was, with the two movies and the
  // image.
  view.refresh();
  EXPECT_EQ(view.fileTiles.size(), 3u);
}

// "Open" starts in the folder last opened, else in the home folder; a chosen folder is listed.
TEST_F(FileBrowserViewGL, OpenStartsInTheLastMediaFolderElseHome) {
  TempHome home;
  auto dialogs = std::make_shared<ScriptedDialogs>();
  ofSetDialogProvider(dialogs);
  FileBrowserView view;
  GuiDriver gui;
  auto draw = [&] { view.draw(); };
  gui.frame(draw);
  // No folder has been scripted yet, so this first dialog counts as cancelled.
  gui.click(gui.locate(gui.idOf("Open"), draw), draw);
  EXPECT_EQ(dialogs->lastMessage, "Choose Directory");
  EXPECT_EQ(dialogs->lastFolder, home.path());
  EXPECT_TRUE(LayoutStateService::getService()->libraryPath.empty()) << "cancelled: nothing changes";

  TempFolder media;
  // The second click takes this folder; the third only has to show that the dialog now starts
  // there.
  dialogs->choose(media.path());
  gui.click(gui.locate(gui.idOf("Open"), draw), draw);
  EXPECT_EQ(LayoutStateService::getService()->libraryPath, media.path());
  gui.click(gui.locate(gui.idOf("Open"), draw), draw);
  EXPECT_EQ(dialogs->lastFolder, media.path());
  // The provider is global, so it is taken out again before other tests open a dialog.
  ofSetDialogProvider(nullptr);
}

TEST_F(FileBrowserViewGL, ShowInFolderHandsTheExactPathToXdgOpenWithoutAShell) {
  TempFolder folder;
  FakeFileManager fileManager;
  // In a shell, the $( ) and the backticks would each run touch and leave "ran" or "ran2" behind.
  // The inserted folder path brings slashes with it, so this is a chain of nested directories and
  // not a single name.
  std::string dir = folder.path() + "/a \"quoted\" $(touch " + folder.path() + "/ran) `touch " + folder.path() +
                    "/ran2`; x";
  std::filesystem::create_directories(dir);

  FileBrowserView view;
  ASSERT_TRUE(view.canShowFolder);
  view.setDirectory(dir);
  GuiDriver gui;
  auto draw = [&] { view.draw(); };
  gui.frame(draw);
  gui.click(gui.locate(gui.idOf("Show in Folder"), draw), draw);
  // One start with one argument: the quotes, spaces and semicolon have neither split the path nor
  // been escaped in it.
  EXPECT_EQ(fileManager.starts(), std::vector<std::vector<std::string>>{{dir}}) << "the path as the one argument";
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/ran"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/ran2"));

  // Copied into a string, because the pointer from getenv may no longer be valid once setenv
  // replaces the value.
  std::string oldPath = getenv("PATH");
  setenv("PATH", folder.path().c_str(), 1);
  // A new view is built because the first one settled canShowFolder while the tool could still be
  // found.
  EXPECT_FALSE(FileBrowserView().canShowFolder) << "hidden without xdg-open";
  setenv("PATH", oldPath.c_str(), 1);
}

// The toolbar of the local files in the source panel as wide as the app makes it in a 1440 and a
// 1920 pixel wide window, with the app's fonts and styles: every button whole and reachable inside
// the panel, and a path too long for the panel shortened to its end, the whole path its tooltip.
TEST_F(FileBrowserViewGL, ToolbarStaysInsideTheSourcePanelAndShortensALongPath) {
  TempFolder folder;
  std::string dir = folder.path() + "/Performances/Winter Tour 2026/Projection Material/Movies/clips";
  std::filesystem::create_directories(dir);
  FakeFileManager fileManager;  // so that the view offers "Show in Folder"
  VideoSourceBrowserView view;
  view.setup();
  view.openLocalFolder(dir);
  ASSERT_TRUE(view.fileBrowser.canShowFolder);

  for (float windowWidth : {1440.0f, 1920.0f}) {
    SCOPED_TRACE(windowWidth);
    GuiDriver gui(ImVec2(900, 400));
    FontService *fonts = FontService::getService();
    if (fonts->normalSet.atlas == nullptr) fonts->setup();
    fonts->selectFontSet(1);
    // The fifth of the window has a lower limit of 321: 1440 / 5 = 288 is raised to 321 and gives
    // 303, while 1920 / 5 = 384 gives 366.
    const float panelWidth = std::max(windowWidth / 5, 321.0f) - 18;
    auto draw = [&] {
      CommonViews::PushStyles();
      ImGui::BeginChild("##sourceBrowser", ImVec2(panelWidth, 280), true);
      view.draw();
      ImGui::EndChild();
      CommonViews::PopStyles();
    };
    // A text's width in the panel's font, or that of a button labelled with it.
    auto styledWidth = [&](const std::string &text, bool button) {
      // Measured within a frame and with the panel's styles pushed, since CalcTextSize uses the
      // current font. ImGui sizes a button as its text plus the frame padding on both sides.
      float width = 0;
      gui.frame([&] {
        CommonViews::PushStyles();
        width = ImGui::CalcTextSize(text.c_str()).x + (button ? ImGui::GetStyle().FramePadding.x * 2 : 0);
        CommonViews::PopStyles();
      });
      return width;
    };
    gui.frames(3, draw);
    ImGuiWindow *panel = windowNamed("##sourceBrowser");
    ImGuiWindow *files = windowNamed("VideoSourceBrowserInner");
    ASSERT_TRUE(panel && files);
    const ImRect panelRect = panel->Rect();
    const ImRect visible = files->ClipRect;

    // The audit inspects everything drawn, so only findings that name the panel count here.
    LayoutAudit::Report report = LayoutAudit().inspect();
    for (const std::string &finding : report.findings)
      EXPECT_EQ(finding.find("##sourceBrowser"), std::string::npos) << finding;

    // Along the buttons' line, the span that hovers each: the whole button, inside the panel.
    std::map<ImGuiID, std::pair<float, float>> spans;
    // Four pixels below the start of the content lies within the first row, where the buttons are.
    const float rowY = files->DC.CursorStartPos.y + 4;
    // The sweep runs 200 pixels past the panel's right edge, so a button that can still be hovered
    // out there shows up and fails the check of its right end.
    for (float x = panelRect.Min.x; x < panelRect.Max.x + 200; x += 1) {
      gui.io().MousePos = ImVec2(x, rowY);
      // ImGui works out the hovered item while drawing, so every pointer position needs a frame of
      // its own.
      gui.frame(draw);
      ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
      if (hovered == 0) continue;
      // try_emplace leaves an existing span alone, so the left end stays at the first x that hit
      // the button while the right end moves along.
      auto [span, added] = spans.try_emplace(hovered, x, x);
      span->second.second = x;
    }
    for (const char *label : {"Open", "Show in Folder", "Refresh"}) {
      SCOPED_TRACE(label);
      float width = styledWidth(label, true);
      // A button's id is seeded with its window's, so the label is looked up through the inner
      // window that holds the toolbar.
      auto span = spans.find(files->GetID(label));
      ASSERT_NE(span, spans.end()) << "not reachable";
      auto [left, right] = span->second;
      // Both ends are pixels that hit: 10 to 49 is a width of 49 + 1 - 10 = 40. The tolerance
      // absorbs edges that fall between whole pixels.
      EXPECT_NEAR(right + 1 - left, width, 1.5f) << "cut";
      EXPECT_GE(left, panelRect.Min.x);
      // The inner window may clip sooner than the panel ends, so the nearer of the two edges is
      // the limit.
      EXPECT_LT(right, std::min(panelRect.Max.x, visible.Max.x));
    }

    // The path, cut, on its own line: the pointer over it shows a tooltip as wide as the whole path.
    ImGuiWindow *tooltip = nullptr;
    // Moves down from the button row in steps of 4 until a tooltip appears, so the test does not
    // depend on the exact height of the path's line.
    for (float y = rowY; y < visible.Max.y && !tooltip; y += 4) {
      gui.io().MousePos = ImVec2(visible.Min.x + 40, y);
      // A tooltip needs one frame to lay out and a second to show.
      gui.frames(2, draw);
      ImGuiWindow *shown = windowNamed("##Tooltip_00");
      // ImGui keeps the tooltip window after it has closed, so finding it by name is not enough.
      if (shown && shown->Active) tooltip = shown;
    }
    ASSERT_NE(tooltip, nullptr) << "no tooltip over the path";
    // The width of the full path means the tooltip shows it uncut, although the line in the panel
    // is shortened.
    EXPECT_NEAR(tooltip->ContentSize.x, styledWidth(dir, false), 1);
  }
}
