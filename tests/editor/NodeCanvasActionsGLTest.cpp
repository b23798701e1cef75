/*
 * Drives the node canvas with a simulated mouse and direct calls, then checks the graph, the undo
 * history, the files written and the places of the nodes. The fixture points the canvas at a 1600
 * by 1000 window, and frames() runs its update and draw, which is when queued nodes are placed, so
 * checks of positions follow a few frames. Coordinates and node sizes are read through query(),
 * because the node editor library needs a current editor. Save dialogs are answered in two ways:
 * SavePanel replies inside the call, while DialogStandIn with AnswerQueue leaves the dialog open
 * across frames until the test chooses a path.
 */
#include "online/AvailableStrand.h"
#include "core/ConfigService.h"
#include "app/MainApp.h"
#include "audio/AudioSourceService.h"
#include "browsers/NodeVideoSourceBrowserView.h"
#include "browsers/TileItem.h"
#include "editor/NodeLayoutView.h"
#include "graph/FeedbackSourceService.h"
#include "ofAppRunner.h"
#include "ofDialogProcess.h"
#include "ofFbo.h"
#include "ofImage.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "online/StrandService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "sources/OutputWindow.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "support/CommandGLTest.h"
#include "support/FakeFileManager.h"
#include "support/DialogStandIn.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <vector>

namespace ed = ax::NodeEditor;

namespace {
// Answers the save panel with a fixed path, or cancels it, and remembers what it was asked.
class SavePanel : public ofDialogProvider {
public:
  // Empty means the user cancelled: show() then reports bSuccess as false. The test sets it before
  // asking for a save.
  std::string answer;
  std::string proposed, message, folder;
  // Responds before returning, so whatever the caller does with the answer has happened by the
  // time saveStrandForNode comes back. No waiting is needed with this provider, unlike with the
  // dialog process.
  void show(const ofFileDialogRequest &request, ofFileDialogAnswer respond) override {
    proposed = request.defaultName;
    message = request.title;
    folder = request.folder;
    ofFileDialogResult result;
    result.bSuccess = !answer.empty();
    result.filePath = answer;
    result.fileName = std::filesystem::path(answer).filename().string();
    respond(result);
  }
};

// The dialog program's answers wait here, as in the application's task queue, until a frame runs them.
class AnswerQueue {
public:
  // The poster may be called from a thread other than the test's, so it only stores the task under
  // the lock. The lambda holds this, so the queue must stay where it is while it is registered.
  AnswerQueue() {
    ofSetDialogAnswerPoster([this](std::function<void()> task) {
      std::lock_guard<std::mutex> lock(mutex);
      tasks.push_back(std::move(task));
    });
  }
  // Unregisters the poster, which would otherwise keep a pointer to a destroyed queue.
  ~AnswerQueue() { ofSetDialogAnswerPoster(nullptr); }
  // Frames until the open dialog's answer was applied, a minute at most.
  void waitForAnswer() {
    waitUntil(
        [this] {
          // The tasks are swapped out under the lock and run after it is released. A task that
          // posts another one would otherwise lock the same non-recursive mutex twice; its
          // successor simply waits for the next round.
          std::deque<std::function<void()>> batch;
          {
            std::lock_guard<std::mutex> lock(mutex);
            batch.swap(tasks);
          }
          for (auto &task : batch) task();
          // Checked after the batch has run, so the wait ends only once the tasks that close the
          // dialog were applied, not merely posted.
          return !ofIsDialogOpen();
        },
        60.0);
  }

private:
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
};

// Reads the node's current picture back from the GPU. The node must already have a frame, so call
// renderFrame() first, with the test's GL context current.
ofPixels framePixels(const std::shared_ptr<Connectable> &node) {
  ofPixels pixels;
  node->frame()->getTexture().readToPixels(pixels);
  return pixels;
}

// Compares exactly, with no tolerance. The sizes and channel counts come first and short-circuit,
// since std::equal is given no end for b and would read past a smaller picture.
bool samePixels(const ofPixels &a, const ofPixels &b) {
  return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() && a.getNumChannels() == b.getNumChannels() &&
         std::equal(a.getData(), a.getData() + a.size(), b.getData());
}

// Looks a strand up by the exact path it was saved under; nullptr means it is not listed.
std::shared_ptr<AvailableStrand> catalogueEntry(const std::string &path) {
  for (auto &strand : StrandService::getService()->availableStrands())
    if (strand->path == path) return strand;
  return nullptr;
}
} // namespace

// The canvas's actions that reach outside it: strand files, the program editor, the reset,
// window drops and the paths that must ignore what is not there.
class NodeCanvasActionsGL : public CommandGLTest {
protected:
  // The base comes first because the view's setup follows it. The provider is installed last, so a
  // save in a test reaches the panel instead of opening a real dialog.
  void SetUp() override {
    CommandGLTest::SetUp();
    view = NodeLayoutView::getService();
    view->setup();
    view->navigateToContent = false;
    ofSetDialogProvider(panel);
  }
  void TearDown() override {
    // Takes the provider away before the base tears down, so neither the panel nor a dialog
    // process a test installed in its place outlives the test.
    ofSetDialogProvider(nullptr);
    CommandGLTest::TearDown();
  }
  void frames(int count = 1) { gui.frames(count, draw); }
  // Makes the canvas's editor current around f, as the ed:: functions act on the current one. It
  // leaves no editor current afterwards, so calls must not be nested. f has to return a value,
  // because the result is stored in a variable.
  template <typename F> auto query(F f) {
    ed::SetCurrentEditor(view->editorContext);
    auto result = f();
    ed::SetCurrentEditor(nullptr);
    return result;
  }
  std::shared_ptr<Node> node(const std::shared_ptr<Connectable> &connectable) {
    return view->nodeForId(connectable->id());
  }

  // Shared with the dialog system, so tests can change the answer and read what was asked while
  // the panel stays installed.
  std::shared_ptr<SavePanel> panel = std::make_shared<SavePanel>();
  GuiDriver gui{ImVec2(1600, 1000)};
  NodeLayoutView *view = nullptr;
  // One frame of the canvas, update before draw. It reads view when it runs, so it may be built
  // here although SetUp() fills view in later.
  GuiDriver::Draw draw = [this] {
    view->update();
    view->draw();
  };
  TempFolder folder;
};

// Goes through a cancelled save, a successful one and two loads of one file. The cancelled save
// comes first, while the strands folder is still empty, so a single stray file would show.
TEST_F(NodeCanvasActionsGL, ASavedStrandAndItsPreviewTakeTheNameOfTheChosenFile) {
  auto source = addPatternSource();
  auto blur = graph()->makeShader(ShaderTypeBlur);
  link(source, blur);
  renderFrame();
  frames(2);

  // Start-up makes the application's folders.
  std::filesystem::create_directories(ConfigService::getService()->strandsFolder());
  panel->answer = "";
  view->saveStrandForNode(node(blur));
  // The proposed name is built from the chain in order, source first, followed by an underscore,
  // month and day, and the extension.
  const std::string strandName = Strand::strandName({source, blur});
  EXPECT_EQ(panel->proposed, strandName + "_" + ofGetTimestampString("%m-%d") + ".json");
  EXPECT_EQ(panel->message, "Save Strand");
  EXPECT_EQ(panel->folder, ConfigService::getService()->strandsFolder());
  EXPECT_TRUE(std::filesystem::is_empty(ConfigService::getService()->strandsFolder())) << "cancelled: nothing written";

  // The strand goes to the temporary folder while its preview goes to the strands folder under the
  // same stem: "My Chain.json" gives "My Chain.png". The strands folder must therefore hold
  // exactly one file afterwards.
  panel->answer = folder.path() + "/My Chain.json";
  view->saveStrandForNode(node(blur));
  ASSERT_TRUE(std::filesystem::exists(panel->answer));
  const std::string preview = ConfigService::getService()->strandsFolder() + "My Chain.png";
  EXPECT_TRUE(std::filesystem::exists(preview));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ConfigService::getService()->strandsFolder()), {}), 1)
      << "the preview's temporary name is gone";
  std::ifstream file(panel->answer);
  auto saved = nlohmann::json::parse(file);
  EXPECT_EQ(saved["preview"], preview);
  EXPECT_EQ(saved["shaders"].size(), 1u);
  EXPECT_EQ(saved["sources"].size(), 1u);
  // Path and name have to match on the same entry; two entries that each match one of them would
  // not count.
  bool registered = false;
  for (auto &strand : StrandService::getService()->availableStrands())
    registered |= strand->path == panel->answer && strand->name == "My Chain";
  EXPECT_TRUE(registered);

  // A strand loaded twice makes two independent copies.
  graph()->clear();
  VideoSourceService::getService()->clear();
  // Two effects and one link from s1 to s2, under fixed ids. Each load must give its copy ids of
  // its own, so two loads make 4 shaders and 2 connections; kept ids would let the second copy
  // collide with the first.
  nlohmann::json strand = {{"shaders", {{"s1", {{"shaderType", ShaderTypeHSB}, {"shaderId", "s1"}, {"x", 300}, {"y", 10}}},
                                        {"s2", {{"shaderType", ShaderTypeBlur}, {"shaderId", "s2"}, {"x", 600}, {"y", 10}}}}},
                           {"connections", {{"c1", {{"id", "c1"}, {"start", "s1"}, {"end", "s2"}, {"type", 0},
                                                    {"inputSlot", 0}, {"outputSlot", 0}}}}}};
  auto entry = std::make_shared<AvailableStrand>("Pair", folder.write("pair.json", strand.dump()), "", "strand-id");
  view->loadStrand(entry);
  view->loadStrand(entry);
  EXPECT_EQ(graph()->shaders.size(), 4u);
  EXPECT_EQ(graph()->connections.size(), 2u);
  frames(2);
  // Loading only queues the nodes; drawing the canvas places them and empties this list.
  EXPECT_TRUE(view->pendingNodeIds.empty()) << "every loaded node was placed";
}

// The dialog stays open for frames; whatever happens to the graph meanwhile, the strand saved is
// the chain as it was asked for, with the picture it showed then, and a preview that could not be
// written is not named.
TEST_F(NodeCanvasActionsGL, AStrandIsSavedAsItWasAskedForWhateverChangesWhileTheDialogIsOpen) {
  // What happens to the graph or the disk while the dialog is open, and whether the preview can
  // still be written after it.
  struct Case {
    std::string name;
    std::function<void(std::shared_ptr<Shader> blur)> change;
    bool previewWritten;
  };
  // Adding the pattern and linking leave no step in the history, so the undo in the second case
  // takes back the adding of the blur itself.
  const std::vector<Case> cases = {
      {"deleted", [&](std::shared_ptr<Shader> blur) { executor()->removeShader(blur); }, true},
      {"add undone", [&](std::shared_ptr<Shader>) { executor()->undo(); }, true},
      {"chain extended", [&](std::shared_ptr<Shader> blur) {
         // The new effect hangs behind the blur and is rendered, so a strand collected only when
         // the answer arrives could differ from the one asked for. The saved file must still hold
         // one shader and one connection.
         auto hsb = graph()->makeShader(ShaderTypeHSB);
         hsb->settings->parameters.front()->setValue(0.5f);
         link(blur, hsb);
         renderFrame();
       }, true},
      {"strands folder gone", [&](std::shared_ptr<Shader>) {
         // Only the preview lives in this folder. The strand itself goes to the temporary folder
         // and is still written, which is why the case expects a file without a preview.
         std::filesystem::remove_all(ConfigService::getService()->strandsFolder());
       }, false},
  };
  DialogStandIn standIn;
  AnswerQueue answers;
  ofSetDialogProvider(std::make_shared<ofDialogProcess>(standIn.program()));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an empty graph and history. Without clearing the history, steps of the
    // case before would remain under this one.
    graph()->clear();
    VideoSourceService::getService()->clear();
    executor()->clear();
    std::filesystem::create_directories(ConfigService::getService()->strandsFolder());
    auto source = addPatternSource();
    // Added through the executor rather than the graph, so that there is a step to undo and a
    // recorded effect to remove.
    auto blur = executor()->addShader(ShaderTypeBlur);
    link(source, blur);
    renderFrame();
    frames(2);

    // The name differs from case to case, so a file or catalogue entry left by an earlier case
    // cannot satisfy the checks of a later one.
    const std::string name = "Asked " + c.name;
    const std::string path = folder.path() + "/" + name + ".json";
    const std::string preview = ConfigService::getService()->strandsFolder() + name + ".png";
    view->saveStrandForNode(node(blur));
    ASSERT_TRUE(ofIsDialogOpen());
    // Read after the request but before the change, with no frame rendered in between, so it is
    // the picture the node showed when the save was asked for.
    const ofPixels asked = framePixels(blur);
    c.change(blur);
    // Draws the canvas with the changed graph while the dialog is still open; only then is a path
    // chosen.
    frames(2);
    standIn.choose(path);
    answers.waitForAnswer();

    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream file(path);
    auto saved = nlohmann::json::parse(file);
    // These counts hold for all four cases, even where the blur is no longer in the graph or has a
    // successor by now.
    EXPECT_EQ(saved["shaders"].size(), 1u);
    EXPECT_TRUE(saved["shaders"].contains(blur->shaderId));
    EXPECT_TRUE(saved["sources"].contains(source->id()));
    EXPECT_EQ(saved["connections"].size(), 1u);
    auto entry = catalogueEntry(path);
    ASSERT_TRUE(entry) << "listed in the catalogue";
    if (c.previewWritten) {
      EXPECT_EQ(saved["preview"], preview);
      EXPECT_EQ(entry->imagePath, preview);
      // PNG loses nothing, so the loaded preview can be compared byte for byte with the pixels
      // read from the GPU.
      ofPixels written;
      ASSERT_TRUE(ofLoadImage(written, preview));
      EXPECT_TRUE(samePixels(written, asked)) << "the picture of the moment it was asked for";
    } else {
      EXPECT_FALSE(saved.contains("preview")) << saved["preview"];
      EXPECT_EQ(entry->imagePath, "");
    }
  }
}

// A strand file that cannot be written is logged with its reason, listed nowhere, leaves no
// preview behind and keeps the picture of an existing strand of the same name.
TEST_F(NodeCanvasActionsGL, AStrandThatCouldNotBeWrittenIsLoggedAndListedNowhere) {
  DialogStandIn standIn;
  AnswerQueue answers;
  ofSetDialogProvider(std::make_shared<ofDialogProcess>(standIn.program()));
  const std::string strands = ConfigService::getService()->strandsFolder();
  std::filesystem::create_directories(strands);
  // Plain text is enough here: the file is never decoded, only compared with what is left of it at
  // the end.
  const std::string existing = "an existing strand's picture";
  std::ofstream(strands + "Lost.png") << existing;
  auto source = addPatternSource();
  auto blur = graph()->makeShader(ShaderTypeBlur);
  link(source, blur);
  renderFrame();
  frames(2);

  // The parent folder does not exist, so opening the file fails. The stem is "Lost" on purpose:
  // the preview of this strand would land on the existing Lost.png.
  const std::string path = folder.path() + "/no such folder/Lost.json";
  view->saveStrandForNode(node(blur));
  standIn.choose(path);
  // Capturing starts before the wait because the save, and with it the log message, runs inside
  // waitForAnswer().
  testing::internal::CaptureStdout();
  answers.waitForAnswer();
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_NE(log.find("Problem saving config."), std::string::npos) << log;
  EXPECT_NE(log.find("No such file or directory"), std::string::npos) << "says why: " << log;
  EXPECT_FALSE(catalogueEntry(path));
  std::vector<std::string> left;
  for (auto &entry : std::filesystem::directory_iterator(strands)) left.push_back(entry.path().filename().string());
  // Listing the whole folder catches both faults at once: a leftover temporary preview and a
  // missing Lost.png. The contents are checked separately, since an overwritten file would keep
  // its name.
  EXPECT_EQ(left, std::vector<std::string>{"Lost.png"});
  std::ifstream kept(strands + "Lost.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), existing);
}

// After a strand or a workspace loads, the canvas shows every node, however far from the view
// the file placed them.
TEST_F(NodeCanvasActionsGL, ALoadedStrandOrWorkspaceIsShownWhole) {
  // Positions in the thousands lie well outside the 1600 by 1000 window, so the nodes come into
  // view only if the canvas moves to them. The same text serves as strand and as workspace.
  nlohmann::json strand = {{"shaders", {{"s1", {{"shaderType", ShaderTypeHSB}, {"shaderId", "s1"}, {"x", 4000}, {"y", 3000}}},
                                        {"s2", {{"shaderType", ShaderTypeBlur}, {"shaderId", "s2"}, {"x", 5200}, {"y", 3600}}}}}};
  const std::string strandPath = folder.write("far.json", strand.dump());
  const std::string workspacePath = folder.write("far-workspace.json", strand.dump());
  const std::vector<std::pair<std::string, std::function<void()>>> loads = {
      {"strand", [&] { view->loadStrand(std::make_shared<AvailableStrand>("Far", strandPath, "", "far")); }},
      {"workspace", [&] { ConfigService::getService()->openWorkspace(std::make_shared<Workspace>("Far", workspacePath)); }},
  };
  for (auto &[name, load] : loads) {
    graph()->clear();
    // Lets the canvas drop the nodes of the previous load before the next one starts.
    frames(2);
    load();
    // More than the two frames used elsewhere, to give the view time to reach its final place.
    frames(30);
    ASSERT_EQ(graph()->shaders.size(), 2u) << name;
    for (auto &entry : graph()->shaders) {
      // Both corners are converted to screen coordinates, so the current zoom is part of the
      // rectangle. It can then be compared with canvasRect, and Contains() demands the whole node,
      // not just a corner.
      ImRect rect = query([&] {
        ed::NodeId id = node(entry.second)->id;
        ImVec2 corner = ed::GetNodePosition(id);
        return ImRect(ed::CanvasToScreen(corner), ed::CanvasToScreen(corner + ed::GetNodeSize(id)));
      });
      EXPECT_TRUE(view->canvasRect.Contains(rect)) << name << ": node at " << rect.Min.x << "," << rect.Min.y << " to "
                                                   << rect.Max.x << "," << rect.Max.y;
    }
  }
  // The workspace was opened in a service that outlives this test, so it is closed here.
  ConfigService::getService()->closeWorkspace();
}

TEST_F(NodeCanvasActionsGL, EditOpensTheProgramFileThroughXdgOpenWithoutAShell) {
  FakeFileManager fileManager;
  auto blur = graph()->makeShader(ShaderTypeBlur);
  // Puts the node at 100, 100 on the canvas, so that the click at 300, 200 falls inside it.
  blur->settings->x->value = 100;
  blur->settings->y->value = 100;
  frames(2);
  // A right click on the node opens the menu; "Edit" is its first entry.
  const ImVec2 point = query([] { return ed::CanvasToScreen(ImVec2(300, 200)); });
  // The mouse rests on the node for a frame before the button goes down, and press and release get
  // separate frames, because ImGui notices both by comparing one frame with the next.
  gui.io().MousePos = point;
  frames();
  gui.io().MouseDown[1] = true;
  frames();
  gui.io().MouseDown[1] = false;
  frames(2);
  ASSERT_EQ(view->contextMenuNodeId, node(blur)->id);
  // Aims 30 pixels into the menu and 8 pixels below its top padding, which is within the first
  // line of entries.
  gui.click(view->contextMenuPosition + ImVec2(30, ImGui::GetStyle().WindowPadding.y + 8), draw);
  EXPECT_EQ(fileManager.starts(), std::vector<std::vector<std::string>>{{ofToDataPath("shaders/blur.frag", true)}})
      << "the program's own file, as the one argument, not the display name";

  // Copied into a string because setenv may invalidate the pointer getenv returned. PATH then
  // names only the temporary folder, which has no xdg-open, and is restored since it belongs to
  // the whole process.
  std::string oldPath = getenv("PATH");
  setenv("PATH", folder.path().c_str(), 1);
  EXPECT_FALSE(NodeLayoutView::canEditPrograms()) << "hidden without xdg-open";
  setenv("PATH", oldPath.c_str(), 1);
}

// Throws missing ids, a missing file, a null entry and unknown payloads at the canvas one after
// the other. The one effect made at the start must remain alone, with nothing queued and nothing
// in the history.
TEST_F(NodeCanvasActionsGL, WhatIsNotThereIsIgnored) {
  auto effect = graph()->makeShader(ShaderTypeHSB);
  frames(2);
  // Node ids without records.
  view->blendNodes(0, node(effect)->id);
  view->blendNodes(node(effect)->id, 999999);
  EXPECT_EQ(graph()->shaders.size(), 1u);
  // Following audio without a selected audio source.
  auto settings = effect->settingsRef();
  // A parameter is chosen to follow audio, so the missing audio source is the only reason left for
  // not getting a driver.
  settings->audioReactiveParameter = settings->parameters.front();
  AudioSourceService::getService()->selectedAudioSource = nullptr;
  view->toggleAudioFollow(node(effect));
  EXPECT_FALSE(settings->audioReactiveParameter->driver);
  // A strand entry whose file is gone queues nothing.
  view->loadStrand(std::make_shared<AvailableStrand>("Gone", folder.path() + "/gone.json", "", "gone"));
  view->loadStrand(nullptr);
  EXPECT_TRUE(view->pendingNodeIds.empty());
  // Unknown payload ids.
  std::string payloadId = "no such entry";
  // dropDraw reads this by reference, so changing it between the two drags sends the same unknown
  // id as the other kind of payload.
  const char *type = "VideoSource";
  // Draws the canvas and then a button that acts as the drag source. It has to be drawn in every
  // frame of the drag, as ImGui keeps no items between frames. The button spans 1450 to 1550 by
  // 600 to 660, so the drag from 1500, 630 starts at its centre.
  auto dropDraw = [&] {
    draw();
    ImGui::SetCursorScreenPos(ImVec2(1450, 600));
    ImGui::Button("tile", ImVec2(100, 60));
    if (ImGui::BeginDragDropSource()) {
      // The extra byte carries the terminating zero, so the payload can be read as a C string.
      ImGui::SetDragDropPayload(type, payloadId.c_str(), payloadId.size() + 1);
      ImGui::EndDragDropSource();
    }
  };
  const ImVec2 empty = query([] { return ed::CanvasToScreen(ImVec2(900, 600)); });
  gui.drag(ImVec2(1500, 630), empty, dropDraw);
  type = "AvailableStrand";
  gui.drag(ImVec2(1500, 630), empty, dropDraw);
  // Two more frames give a wrongly accepted drop the chance to show before the counts are checked.
  gui.frames(2, dropDraw);
  EXPECT_EQ(graph()->shaders.size(), 1u);
  EXPECT_TRUE(VideoSourceService::getService()->videoSources().empty());
  EXPECT_TRUE(executor()->undoStack.empty());
}

TEST_F(NodeCanvasActionsGL, ResetEmptiesGraphHistoryAndFavouritesAndSavesAtOnce) {
  // Added through the executor so the history has a step to lose; with an effect made directly on
  // the graph, canUndo() would be false anyway.
  auto effect = executor()->addShader(ShaderTypeHSB);
  ParameterService::getService()->addFavorite(effect->settings->parameters.front());
  frames(2);
  view->clear();
  EXPECT_TRUE(graph()->shaders.empty());
  EXPECT_FALSE(executor()->canUndo());
  EXPECT_TRUE(ParameterService::getService()->favoriteParameters().empty());
  // Read straight after clear() with no frame in between, so a save left for a later frame would
  // fail here.
  EXPECT_TRUE(savedConfig()["shaders"].empty());
  EXPECT_EQ(view->nodeForId(effect->shaderId), nullptr);
  // The canvas must also draw without the nodes it showed before the reset.
  frames(2);
}

TEST_F(NodeCanvasActionsGL, TheRandomChainIsTwoGeneratorsThroughTwoEffectsIntoABlend) {
  auto sources = VideoSourceService::getService();
  if (sources->availableShaderVideoSources.size() < 2) sources->populateAvailableVideoSources();
  // Only asks whether the effect can be made. The probe does not join the graph, as the count of 3
  // below shows.
  if (!graph()->shaderForType(ShaderTypeBlend, "probe", 0)) GTEST_SKIP() << "no Blend effect in this build";
  graph()->addRandomChain(sources->availableShaderVideoSources, graph()->filterShaders, 50, 0);
  EXPECT_EQ(sources->videoSources().size(), 2u);
  // Two effects and the Blend make 3 shaders. Two links from generators to effects and two from
  // effects to the Blend make 4 connections.
  EXPECT_EQ(graph()->shaders.size(), 3u);
  EXPECT_EQ(graph()->connections.size(), 4u);
  // With no generators to choose from, nothing may be added, not even the effects, so the count
  // stays at 3.
  graph()->addRandomChain({}, graph()->filterShaders, 50, 0);
  EXPECT_EQ(graph()->shaders.size(), 3u) << "too short a list makes nothing";
}

TEST_F(NodeCanvasActionsGL, PastedNodesAndDroppedMoviesLandWhereTheyWereQueued) {
  auto effect = executor()->addShader(ShaderTypeHSB);
  effect->settings->x->value = 200;
  effect->settings->y->value = 100;
  frames(2);
  executor()->copy({effect});
  // The mouse is deliberately somewhere else than the queued position: the pasted node has to land
  // at x 900, not at 700.
  gui.io().MousePos = query([] { return ed::CanvasToScreen(ImVec2(700, 500)); });
  frames();
  view->pendingPosition = ImVec2(900, 600);
  executor()->paste();
  frames(2);
  ASSERT_EQ(graph()->shaders.size(), 2u);
  // The graph now holds the original and its copy; the one that is not the original is the pasted
  // node.
  for (auto &entry : graph()->shaders)
    if (auto shader = entry.second; shader != effect)
      EXPECT_EQ(query([&] { return ed::GetNodePosition(node(shader)->id).x; }), 900);

  // A movie dropped on the window lands under the mouse, converted from window to canvas.
  std::string movie = folder.path() + "/clip.mp4";
  ASSERT_TRUE(writeTestMovie(movie, 64, 32, 10, 30));
  const ImVec2 mouse = query([] { return ed::CanvasToScreen(ImVec2(400, 650)); });
  gui.io().MousePos = mouse;
  frames();
  MainApp app(nullptr);
  // The event itself says 0, 0, so a node near 400, 650 can only have taken its place from the
  // mouse.
  app.dragEvent({{movie}, {0, 0}});
  ASSERT_EQ(VideoSourceService::getService()->videoSources().size(), 1u);
  auto source = VideoSourceService::getService()->videoSources().front();
  EXPECT_EQ(source->name(), "clip");
  frames(2);
  ImVec2 placed = query([&] { return ed::GetNodePosition(node(source)->id); });
  // The point went from canvas to screen and back in floating point, so half a unit of difference
  // is allowed.
  EXPECT_NEAR(placed.x, 400, 0.5);
  EXPECT_NEAR(placed.y, 650, 0.5);
}

TEST_F(NodeCanvasActionsGL, SwappingAnEffectKeepsItsPlaceAndLinksUnderNewIdsAndIsOneStepOfTheHistory) {
  auto source = addPatternSource();
  source->position = ImVec2(50, 50);
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  hsb->settings->x->value = 800;
  hsb->settings->y->value = 50;
  link(source, hsb);
  frames(2);
  // A click on the title opens the node's browser.
  gui.click(query([] { return ed::CanvasToScreen(ImVec2(800 + 150, 50 + 325)); }), draw);
  EXPECT_EQ(view->browserNodeId, node(hsb)->id);

  // The browser's tile action runs while the canvas is being drawn, with its editor current.
  auto old = node(hsb);
  // query() supplies the current editor that the swap expects. The returned 0 has no use beyond
  // giving query() a value to store.
  query([&] {
    view->swapEffect(old, std::make_shared<TileItem>("Blur", 0, 0, nullptr, "", TileItemType_Shader, ShaderTypeBlur));
    return 0;
  });
  frames(2);
  EXPECT_EQ(view->browserNodeId, ed::NodeId(0));
  ASSERT_EQ(graph()->shaders.size(), 1u);
  auto blur = graph()->allShaders().front();
  EXPECT_EQ(blur->type(), ShaderTypeBlur);
  EXPECT_EQ(links(), (std::set<CommandGLTest::Link>{{source->id(), blur->id(), ConnectionTypeSource, 0, 0}}));
  EXPECT_NE(node(blur)->id, old->id);
  ImVec2 position = query([&] { return ed::GetNodePosition(node(blur)->id); });
  EXPECT_EQ(position.x, 800);
  EXPECT_EQ(position.y, 50);
  EXPECT_EQ(view->selectedConnectables, (std::vector<std::shared_ptr<Connectable>>{blur}));

  // One step of the history: undo puts the same HSB back in its place with its link, redo the
  // same Blur.
  ASSERT_EQ(executor()->undoStack.size(), 1u);
  // Undo has to come before redo, since redo needs a step that was undone. Comparing the pointers
  // proves that the same objects return and not new ones with equal settings.
  for (auto &step : {std::pair{true, hsb}, std::pair{false, blur}}) {
    const bool back = step.first;
    const std::shared_ptr<Shader> shown = step.second;
    SCOPED_TRACE(back ? "undo" : "redo");
    if (back) executor()->undo();
    else executor()->redo();
    frames(2);
    EXPECT_EQ(graph()->allShaders(), (std::vector<std::shared_ptr<Shader>>{shown}));
    EXPECT_EQ(links(), (std::set<CommandGLTest::Link>{{source->id(), shown->id(), ConnectionTypeSource, 0, 0}}));
    position = query([&] { return ed::GetNodePosition(node(shown)->id); });
    EXPECT_EQ(position.x, 800);
    EXPECT_EQ(position.y, 50);
  }
}

// Swaps a generator by clicking through the browser. The new generator takes over the id
// "generator", so lookups by id cannot tell the two apart; the checks compare pointers instead,
// across the node, the output window, the feedback ring and the oscillators.
TEST_F(NodeCanvasActionsGL, AGeneratorSwappedFromTheTitleBrowserKeepsItsPlaceLinksAndOutputWindowAndIsOneStepOfTheHistory) {
  auto sources = VideoSourceService::getService();
  auto spiral = sources->makeShaderVideoSource(66, "generator", 0, 50, 50);  // the Spiral generator
  sources->addVideoSource(spiral, spiral->id(), 0);
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  hsb->settings->x->value = 800;
  hsb->settings->y->value = 50;
  // The step before the swap links the generator in place of a pattern.
  auto pattern = addPatternSource();
  link(pattern, hsb);
  // Goes through the executor and takes input slot 0 from the pattern. This is the first of the
  // two steps in the history, and undoing it must bring the pattern's link back.
  ASSERT_TRUE(executor()->makeConnection(spiral, hsb, ConnectionTypeSource, 0, 0, true));
  sources->openOutputWindow(spiral);
  auto output = sources->outputWindowMap[spiral->id()];
  ASSERT_TRUE(output && output->window.lock());
  // Opening the output window can leave its GL context current, so the test's own is made current
  // again; the same is done after the window runs a frame or is destroyed.
  GLTestContext::makeCurrent();
  // The old generator's ring has frames (a feedback effect reads it) and its oscillators run.
  auto oldRing = spiral->feedbackDestination;
  // Registering a reader is what gives the ring its frames. Without them the later check that the
  // old ring was emptied would prove nothing.
  FeedbackSourceService::getService()->setConsumer("reader", oldRing);
  ASSERT_FALSE(oldRing->frames.empty());
  // Collected before the swap, because afterwards they can no longer be found through the service
  // under their parameters.
  std::vector<std::shared_ptr<Oscillator>> oldOscillators;
  for (auto &settings : spiral->registeredSettings())
    for (auto &oscillator : settings->oscillators) {
      oscillator->enabled->setBoolValue(true);
      oldOscillators.push_back(oscillator);
    }
  ASSERT_FALSE(oldOscillators.empty());
  frames(2);

  gui.click(query([] { return ed::CanvasToScreen(ImVec2(50 + 150, 50 + 325)); }), draw);
  ASSERT_EQ(view->browserNodeId, node(spiral)->id);
  // A tile of the first page for another generator, where its button was last drawn.
  auto &page = view->nodeVideoSourceBrowserView->sceneBrowser->items;
  std::shared_ptr<TileItem> tile;
  // Looks at no more than the first 9 items, as the tile has to be drawn to be clicked, and stops
  // at the first one that is a generator other than the Spiral.
  for (size_t i = 0; i < std::min<size_t>(page.size(), 9) && !tile; ++i)
    if (page[i]->shaderType != ShaderTypeNone && page[i]->shaderType != ShaderTypeSpiral) tile = page[i];
  ASSERT_TRUE(tile);
  ImVec2 tileCenter(-1, -1);
  // dragAction is called while the tile is drawn, with its button as ImGui's last item, so a
  // wrapper can record the button's centre there. It still calls the original action. The wrapper
  // refers to local variables, so the original is put back right after the one frame.
  auto drag = tile->dragAction;
  tile->dragAction = [&](std::string tileId) {
    tileCenter = (ImGui::GetItemRectMin() + ImGui::GetItemRectMax()) * 0.5f;
    if (drag) drag(tileId);
  };
  frames();
  tile->dragAction = drag;
  // The browser is drawn inside the canvas, so the recorded centre is in canvas coordinates and
  // has to be converted before the click.
  gui.click(query([&] { return ed::CanvasToScreen(tileCenter); }), draw);
  frames();

  auto swapped = std::dynamic_pointer_cast<ShaderSource>(sources->videoSourceForId("generator"));
  ASSERT_TRUE(swapped);
  ASSERT_NE(swapped, spiral);
  EXPECT_EQ(swapped->shader->type(), tile->shaderType);
  EXPECT_EQ(view->browserNodeId, ed::NodeId(0));
  EXPECT_EQ(links(), (std::set<CommandGLTest::Link>{{"generator", hsb->id(), ConnectionTypeSource, 0, 0}}));
  ImVec2 position = query([&] { return ed::GetNodePosition(node(swapped)->id); });
  EXPECT_EQ(position.x, 50);
  EXPECT_EQ(position.y, 50);
  EXPECT_EQ(node(swapped)->connectable, swapped);
  // The window's own object stays the same and only what it shows changes, so an open output
  // window survives the swap.
  EXPECT_EQ(output->connectable, swapped) << "the output window shows the new generator";
  EXPECT_EQ(sources->outputWindowMap["generator"], output);
  renderFrame();
  output->window.lock()->runFrame();
  GLTestContext::makeCurrent();
  // The window picks up the picture when it runs a frame, which is why the source is rendered and
  // runFrame() called first.
  EXPECT_EQ(output->fbo, swapped->frame());

  EXPECT_EQ(FeedbackSourceService::getService()->feedbackSourceForId("generator"), swapped->feedbackDestination);
  EXPECT_NE(swapped->feedbackDestination, oldRing);
  EXPECT_TRUE(oldRing->frames.empty()) << "the old ring gave back its frames";
  for (auto &oscillator : oldOscillators) {
    // The service must no longer return the old oscillators, and the swap must also have switched
    // them off. Undo is expected to reverse both.
    EXPECT_NE(OscillationService::getService()->oscillatorForParameter(oscillator->parameter), oscillator)
        << oscillator->parameter->name;
    EXPECT_FALSE(oscillator->enabled->boolValue) << oscillator->parameter->name;
  }

  // One step of the history: undo puts the same old generator back under the id with its link,
  // its oscillators and the window, redo the same new one; the link before it then undoes and
  // redoes as made.
  EXPECT_EQ(executor()->undoStack.size(), 2u);
  // Checks that node, window and feedback ring all follow the same generator. The ASSERT inside
  // leaves only this lambda, so the test itself goes on after a failure.
  auto expectShown = [&](const std::shared_ptr<VideoSource> &shown) {
    frames(2);
    ASSERT_EQ(sources->videoSourceForId("generator"), shown);
    EXPECT_EQ(node(shown)->connectable, shown);
    position = query([&] { return ed::GetNodePosition(node(shown)->id); });
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(position.y, 50);
    EXPECT_EQ(output->connectable, shown);
    EXPECT_EQ(sources->outputWindowMap["generator"], output);
    EXPECT_EQ(FeedbackSourceService::getService()->feedbackSourceForId("generator"), shown->feedbackDestination);
    renderFrame();
    output->window.lock()->runFrame();
    GLTestContext::makeCurrent();
    EXPECT_EQ(output->fbo, shown->frame());
  };
  const std::set<CommandGLTest::Link> linked = {{"generator", hsb->id(), ConnectionTypeSource, 0, 0}};
  executor()->undo();
  expectShown(spiral);
  EXPECT_EQ(links(), linked);
  for (auto &oscillator : oldOscillators) {
    EXPECT_EQ(OscillationService::getService()->oscillatorForParameter(oscillator->parameter), oscillator)
        << oscillator->parameter->name;
    EXPECT_TRUE(oscillator->enabled->boolValue) << oscillator->parameter->name;
  }
  // This second undo takes back only the link. The pattern feeds the HSB again, while the old
  // generator stays under its id.
  executor()->undo();
  EXPECT_EQ(links(), (std::set<CommandGLTest::Link>{{pattern->id(), hsb->id(), ConnectionTypeSource, 0, 0}}));
  EXPECT_EQ(sources->videoSourceForId("generator"), spiral);
  // The first redo restores the link while the Spiral is still in place; the second repeats the
  // swap and must bring back the very generator it made the first time.
  executor()->redo();
  EXPECT_EQ(links(), linked);
  executor()->redo();
  expectShown(swapped);
  EXPECT_EQ(links(), linked);

  // Closed here while the output still refers to it, and the test's context is made current again
  // for the teardown.
  ofDestroyWindow(output->window.lock());
  GLTestContext::makeCurrent();
}

TEST_F(NodeCanvasActionsGL, DebugPrintsShadersSourcesAndConnectionsBetweenSeparators) {
  auto source = addPatternSource();
  auto hsb = graph()->makeShader(ShaderTypeHSB);
  link(source, hsb);
  testing::internal::CaptureStdout();
  view->printGraph();
  std::string printed = testing::internal::GetCapturedStdout();
  // The whole text is compared, so order matters: shaders, then sources, then connections. For one
  // link the HSB counts one in and none out, and the source the reverse.
  EXPECT_EQ(printed, "==========\n" + hsb->name() + " - " + hsb->shaderId + ". Ins: 1, Outs: 0\n" + source->name() +
                         " - pattern. Ins: 0, Outs: 1\npattern -- " + hsb->shaderId + "\n==========\n");
}
