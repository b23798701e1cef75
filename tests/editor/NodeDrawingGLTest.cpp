/*
 * Drives the node canvas with synthetic mouse input and checks what a node shows and what its
 * buttons, preview and title do. A test builds a graph, runs a couple of frames so the view
 * records and places the nodes, then finds a button through the rectangle its icon was drawn in
 * and clicks there. Frames run through the fixture's draw callback, which updates the view before
 * drawing it, and questions to the node editor go through query(), which makes the view's editor
 * current. The services outlive a test, so TearDown closes the output windows and puts back the
 * dialog provider.
 */
#include "core/ConfigService.h"
#include "core/ImageService.h"
#include "audio/AudioSourceService.h"
#include "browsers/NodeVideoSourceBrowserView.h"
#include "editor/NodeLayoutView.h"
#include "ofAppRunner.h"
#include "ofSystemUtils.h"
#include "params/Parameter.h"
#include "sources/AvailableVideoSourceShader.h"
#include "sources/OutputWindow.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "support/CommandGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "support/HeldAudioSource.h"
#include "support/ScriptedDialogs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

// One node on the canvas at a time, its buttons found by their icons.
class NodeDrawingGL : public CommandGLTest {
protected:
  void SetUp() override {
    CommandGLTest::SetUp();
    // The image service outlives a test, so the icons are loaded only when it holds none. Without
    // them no button could be found by its icon.
    if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
    view = NodeLayoutView::getService();
    view->setup();
    // A fit to the content would glide the canvas while a test is finding and clicking points on
    // it.
    view->navigateToContent = false;
    ofSetDialogProvider(dialogs);
  }
  void TearDown() override {
    VideoSourceService *sources = VideoSourceService::getService();
    // An entry may be null, or its window may already be gone; lock() covers the second case, so
    // only living windows are destroyed. The map is emptied after the loop because the loop walks
    // it.
    for (auto &[id, window] : sources->outputWindowMap)
      if (auto shown = window ? window->window.lock() : nullptr) ofDestroyWindow(shown);
    sources->outputWindowMap.clear();
    sources->currentOutputWindow = nullptr;
    // Work on other windows can leave their GL context current, and the base teardown must run in
    // the test's own.
    GLTestContext::makeCurrent();
    ofSetDialogProvider(nullptr);
    CommandGLTest::TearDown();
  }

  void frames(int count = 1) { gui.frames(count, draw); }
  // Runs f with the view's editor as the current one, which the ed:: calls act on, then clears it
  // again. The result is stored, so f has to return a value; callers with nothing to say return 0.
  template <typename F> auto query(F f) {
    ed::SetCurrentEditor(view->editorContext);
    auto result = f();
    ed::SetCurrentEditor(nullptr);
    return result;
  }
  // The middle of the button showing this icon, or a failure when no node shows it.
  ImVec2 icon(const std::string &name) {
    // A fresh frame first, so that the rectangle matches the current icon and position. A missing
    // icon gives a rectangle whose Min lies beyond its Max. The check is an EXPECT because a
    // function that returns a value can't use ASSERT.
    frames();
    ImRect rect = iconRect(name);
    EXPECT_LT(rect.Min.x, rect.Max.x) << name << " is not shown";
    return rect.GetCenter();
  }
  void press(const std::string &name) { gui.click(icon(name), draw); }
  // A point of the canvas, on the screen.
  ImVec2 screen(ImVec2 canvas) {
    return query([&] { return ed::CanvasToScreen(canvas); });
  }
  float zoom() {
    return query([] { return ed::GetCurrentZoom(); });
  }

  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  GuiDriver gui{ImVec2(1600, 1000)};
  NodeLayoutView *view = nullptr;
  // Reads view when called, so it can be initialised before SetUp fills in the pointer.
  GuiDriver::Draw draw = [this] {
    view->update();
    view->draw();
  };
};

TEST_F(NodeDrawingGL, TheButtonRowHasThreeButtonsOrFourWithFollowAudioAndEachActs) {
  auto effect = graph()->makeShader(ShaderTypeHSB);
  // The canvas takes a stored position only when its x is not 0.
  effect->settings->x->value = 100;
  effect->settings->y->value = 100;
  // Kept for the second half of the test, which puts it back to get the fourth button.
  auto audioParameter = effect->settings->audioReactiveParameter;
  effect->settings->audioReactiveParameter = nullptr;
  frames(2);
  ImRect none = iconRect("music.png");
  EXPECT_GT(none.Min.x, none.Max.x) << "no follow-audio button without an audio parameter";
  // Buttons are 148 points wide with 8 between them.
  EXPECT_NEAR((icon("save.png").x - icon("pause.png").x) / zoom(), 156, 0.5);
  // Icon centres lie one width and one gap apart, 148 + 8 = 156. Dividing by the zoom turns the
  // screen distance into canvas points.
  EXPECT_NEAR((icon("fullscreen.png").x - icon("save.png").x) / zoom(), 156, 0.5);

  // Play and pause flip the node's active flag and their icon.
  press("pause.png");
  EXPECT_FALSE(effect->active);
  press("play.png");
  EXPECT_TRUE(effect->active);

  // Save asks where to write the node's strand.
  press("save.png");
  EXPECT_EQ(dialogs->asked, 1);
  EXPECT_EQ(dialogs->lastMessage, "Save Strand");

  // The output-window button opens one window for the node.
  press("fullscreen.png");
  // Opening the window may have switched the GL context.
  GLTestContext::makeCurrent();
  EXPECT_TRUE(VideoSourceService::getService()->hasOutputWindow(effect));

  // With an audio parameter the row has four buttons, 109 points wide.
  effect->settings->audioReactiveParameter = audioParameter ? audioParameter : effect->settings->parameters.front();
  // Now 109 + 8 = 117 from centre to centre. Both rows fill the same width: 3 * 148 + 2 * 8 = 460
  // and 4 * 109 + 3 * 8 = 460.
  EXPECT_NEAR((icon("pause.png").x - icon("music.png").x) / zoom(), 117, 0.5);
  EXPECT_NEAR((icon("save.png").x - icon("pause.png").x) / zoom(), 117, 0.5);
}

TEST_F(NodeDrawingGL, FollowAudioDrivesTheParameterByTheSelectedSourcesBeatThenItsLoudness) {
  AudioSourceService *audio = AudioSourceService::getService();
  // The selection is shared with other tests, so it is put back at the end.
  auto kept = audio->selectedAudioSource;
  auto microphone = std::make_shared<HeldAudioSource>();
  audio->selectedAudioSource = microphone;
  auto effect = graph()->makeShader(ShaderTypeHSB);
  effect->settings->x->value = 100;
  auto parameter = effect->settings->parameters.front();
  effect->settings->audioReactiveParameter = parameter;
  frames(2);

  press("music.png");
  EXPECT_EQ(parameter->driver, microphone->analysis.beatPulse) << "a running analysis offers its beat";
  press("no-music.png");
  EXPECT_EQ(parameter->driver, nullptr);
  // The driver is picked at the press, so the flag changes between switching off and switching on
  // again.
  microphone->analysis.beatRunning = false;
  press("music.png");
  EXPECT_EQ(parameter->driver, microphone->analysis.loudness);
  EXPECT_TRUE(executor()->undoStack.empty()) << "not an edit of the history";

  // The driver comes from the local source's analysis, so it is let go before that source is.
  parameter->clearDriver();
  audio->selectedAudioSource = kept;
}

TEST_F(NodeDrawingGL, DoubleClickingThePreviewOpensAnOutputWindow) {
  auto source = addPatternSource();
  source->position = ImVec2(100, 100);
  frames(2);
  // The middle of the preview, 250 right of and 140 below the node's corner.
  const ImVec2 preview = screen(ImVec2(100 + 250, 100 + 140));
  gui.click(preview, draw);
  EXPECT_FALSE(VideoSourceService::getService()->hasOutputWindow(source)) << "a single click selects";
  // One more press and release, soon after the click and at the same point, makes the pair a
  // double click.
  gui.io().MouseDown[0] = true;
  frames();
  gui.io().MouseDown[0] = false;
  frames();
  GLTestContext::makeCurrent();
  EXPECT_TRUE(VideoSourceService::getService()->hasOutputWindow(source));
}

TEST_F(NodeDrawingGL, ATileChosenInAGeneratorsBrowserSwapsItsGeneratorInPlace) {
  VideoSourceService *sources = VideoSourceService::getService();
  if (sources->availableShaderVideoSources.size() < 2) sources->populateAvailableVideoSources();
  // Entry 1 is read next, so the test has to stop here when there are fewer than two.
  ASSERT_GE(sources->availableShaderVideoSources.size(), 2u);
  // Made from the second entry, so the browser's first tile names another generator.
  ShaderSourceType made = sources->availableShaderVideoSources[1]->shaderSourceType;
  auto generator = sources->makeShaderVideoSource(made, "generator", nullptr, 100, 100);
  ASSERT_TRUE(generator);
  sources->addVideoSource(generator, "generator", nullptr);
  generator->position = ImVec2(100, 100);
  frames(2);

  // A click on the title opens the browser in the node, from the next frame on.
  gui.click(screen(ImVec2(100 + 150, 100 + 325)), draw);
  ASSERT_EQ(view->browserNodeId, view->nodeForId("generator")->id);
  frames(2);
  // The browser's first scene tile chosen: its action runs while the canvas is being drawn.
  auto &tiles = view->nodeVideoSourceBrowserView->sceneTiles;
  ASSERT_FALSE(tiles.empty()) << "the browser shows no scene";
  // Calls the swap with the editor current, as it is while the canvas draws.
  query([&] {
    view->swapGenerator(view->nodeForId("generator"), tiles.front());
    return 0;
  });
  frames(2);

  EXPECT_EQ(view->browserNodeId, ed::NodeId(0)) << "a choice closes the browser";
  ASSERT_EQ(sources->videoSources().size(), 1u);
  auto swapped = std::dynamic_pointer_cast<ShaderSource>(sources->videoSources().front());
  ASSERT_TRUE(swapped);
  EXPECT_EQ(swapped->sourceId, "generator");
  EXPECT_NE(swapped->shaderSourceType, made);
  // Asked of the editor rather than the source, since the editor's position is the one on screen.
  ImVec2 at = query([&] { return ed::GetNodePosition(view->nodeForId("generator")->id); });
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 100);
}
