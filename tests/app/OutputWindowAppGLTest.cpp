#include "app/MainApp.h"
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "platform/linux/AVFRecorder.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"
#include "support/AppRun.h"
#include "support/FakeFileManager.h"
#include "support/GraphGLTest.h"
#include "support/ProbeMovie.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {
// The centre of what a window showed at its last frame: its back buffer, which the swap leaves
// in place here.
Rgba shownCentre(ofAppGLFWWindow &window) {
  window.makeCurrent();
  unsigned char pixel[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(window.getFramebufferWidth() / 2, window.getFramebufferHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
               pixel);
  glReadBuffer(GL_BACK);
  GLTestContext::makeCurrent();
  return {pixel[0], pixel[1], pixel[2], 255};
}

// A red source into HSB, Blur beside it unlinked; what the window is opened on and what is done
// to the graph from the GUI pass, a few frames apart. Every picture of the graph is red.
struct MoveCase {
  std::string name;
  std::string shown;
  bool blurLinked;
  std::vector<std::function<void(std::map<std::string, std::shared_ptr<Connectable>> &)>> actions;
  std::string endsOn;  // the node the window shows after them
};

std::string caseName(const testing::TestParamInfo<MoveCase> &info) { return info.param.name; }
void PrintTo(const MoveCase &c, std::ostream *out) { *out << c.name; }

std::shared_ptr<Shader> shaderOf(const std::shared_ptr<Connectable> &node) {
  return std::static_pointer_cast<Shader>(node);
}

const std::vector<MoveCase> MoveCases = {
    {"UndoOfARemoval",
     "blur",
     true,
     {[](auto &nodes) { CommandExecutor::getService()->removeShader(shaderOf(nodes["blur"])); },
      [](auto &) { CommandExecutor::getService()->undo(); }},
     "blur"},
    {"ALinkThatExtendsTheChain",
     "hsb",
     false,
     {[](auto &nodes) {
       CommandExecutor::getService()->makeConnection(nodes["hsb"], nodes["blur"], ConnectionTypeShader, 0, 0, false);
     }},
     "blur"},
    {"AnInsertAfterTheShownNode",
     "hsb",
     false,
     {[](auto &nodes) {
       nodes["inserted"] = CommandExecutor::getService()->insertShader(nodes["hsb"], ShaderTypeMirror, 0);
     }},
     "inserted"},
    {"ASwapOfTheShownNode",
     "blur",
     true,
     {[](auto &nodes) {
       nodes["swapped"] = CommandExecutor::getService()->replaceShader(shaderOf(nodes["blur"]), ShaderTypeMirror);
     }},
     "swapped"},
};
} // namespace

class OutputWindowApp : public GraphGLTest, public testing::WithParamInterface<MoveCase> {
protected:
  TempFolder folder;
  FakeFileManager fileManager;
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();

  void SetUp() override {
    GraphGLTest::SetUp();
    ofSetDialogProvider(dialogs);
  }
  void TearDown() override {
    ofSetDialogProvider(nullptr);
    GraphGLTest::TearDown();
  }
};

// A window moved where the main window's GUI pass moves it, after the graph has rendered and
// before the output window's frame (a button, a menu, a dragged link, a browser's tile), goes on
// showing its last picture until the graph has rendered the node it now shows: no black frame in
// the window, from its first picture on, nor in the take it records.
TEST_P(OutputWindowApp, AWindowMovedFromTheGuiShowsNoBlackFrameInTheWindowOrTheTake) {
  const MoveCase &c = GetParam();
  constexpr int ActionsFrom = 5, ActionEvery = 4;
  const int stopAt = ActionsFrom + int(c.actions.size()) * ActionEvery + 3;
  auto *graph = ShaderChainerService::getService();
  auto *sources = VideoSourceService::getService();
  std::map<std::string, std::shared_ptr<Connectable>> nodes;
  std::shared_ptr<OutputWindow> output;
  std::string path = folder.path() + "/take.mov";
  dialogs->choose(path);
  auto window = GLTestContext::window();
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 0);
  // What the output window showed at each of its frames, and its frames while recording.
  std::vector<Rgba> shown;
  int recordingFrom = -1, recordedDraws = 0;
  // The window records from the frame in which its recorder started, this frame's draw included.
  auto noteRecording = [&](int frame) {
    if (recordingFrom < 0 && output && output->recorder.isRecording()) recordingFrom = frame;
  };
  runner->until = [&] {
    int frame = runner->updates;
    // The window opened in frame 2 draws from frame 3 on.
    if (auto opened = output ? output->window.lock() : nullptr; opened && frame > 3)
      shown.push_back(shownCentre(*opened));
    noteRecording(frame);
    return frame > stopAt;
  };
  // Right after the main window's GUI pass, where a click's handler runs.
  runner->drawn = [&] {
    int frame = runner->updates;
    if (frame == 1) {
      LayoutStateService::getService()->showWelcomeScreen = false;
      LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
      CommandExecutor::getService()->clear();
      auto red = std::make_shared<FlatSource>("red", Red);
      sources->addVideoSource(red, red->id(), 0);
      nodes = {{"red", red}, {"hsb", graph->makeShader(ShaderTypeHSB)}, {"blur", graph->makeShader(ShaderTypeBlur)}};
      link(red, nodes["hsb"]);
      if (c.blurLinked) link(nodes["hsb"], nodes["blur"]);
    }
    // Opened once the graph has rendered it, as a double click does.
    if (frame == 2) {
      sources->openOutputWindow(nodes[c.shown]);
      output = sources->outputWindowMap[nodes[c.shown]->id()];
      ASSERT_TRUE(output);
    }
    if (frame == 3 && output) {
      output->startRecording();
      noteRecording(frame);
    }
    int step = (frame - ActionsFrom) / ActionEvery;
    if (frame >= ActionsFrom && (frame - ActionsFrom) % ActionEvery == 0 && step < int(c.actions.size()))
      c.actions[size_t(step)](nodes);
    if (frame == stopAt && output) {
      recordedDraws = frame - recordingFrom;
      output->stopRecording();
    }
  };
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  ofRunApp(window, nullptr);
  ASSERT_TRUE(output);
  EXPECT_EQ(output->connectable, nodes[c.endsOn]);
  if (auto opened = output->window.lock()) ofDestroyWindow(opened);
  GLTestContext::makeCurrent();
  AVFRecorder::waitForFinishes();

  ASSERT_EQ(shown.size(), size_t(stopAt - 2));
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_TRUE(near(shown[i], Red, 60)) << "window frame " << i << ": " << shown[i][0] << ", " << shown[i][1] << ", "
                                         << shown[i][2];
  ProbedMovie movie = probeMovie(path);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(int(movie.centreColours.size()), recordedDraws) << "every frame of the window is in the take";
  for (size_t i = 0; i < movie.centreColours.size(); ++i) {
    auto [r, g, b] = movie.centreColours[i];
    EXPECT_TRUE(near({r, g, b, 255}, Red, 60)) << "take frame " << i << ": " << r << ", " << g << ", " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, OutputWindowApp, testing::ValuesIn(MoveCases), caseName);
