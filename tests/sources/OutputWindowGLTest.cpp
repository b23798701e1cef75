#include "sources/OutputWindow.h"

#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "editor/CommandExecutor.h"
#include "editor/NodeSnapshot.h"
#include "editor/PasteCommand.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "platform/linux/AVFRecorder.h"
#include "sources/ShaderSource.h"
#include "sources/VideoSourceService.h"
#include "support/FakeFileManager.h"
#include "support/FileSizeLimit.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/ProbeMovie.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"
#include "views/WorkspaceActions.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <imgui_internal.h>
#include <set>

namespace fs = std::filesystem;

namespace {
// The frame number n drawn as eight vertical bars in the top half (white for a set bit, most
// significant first), over a bottom half that is blue on the left and red on the right.
class CountingSource : public PatternSource {
public:
  using PatternSource::PatternSource;
  void saveFrame() override {
    float w = fbo->getWidth(), h = fbo->getHeight();
    fbo->begin();
    ofClear(0, 0, 0, 255);
    ofSetColor(255, 255, 255);
    for (int bit = 0; bit < 8; ++bit)
      if (framesRendered & (0x80 >> bit)) ofDrawRectangle(bit * w / 8, 0, w / 8, h / 2);
    ofSetColor(0, 0, 255);
    ofDrawRectangle(0, h / 2, w / 2, h / 2);
    ofSetColor(255, 0, 0);
    ofDrawRectangle(w / 2, h / 2, w / 2, h / 2);
    fbo->end();
    framesRendered++;
  }
};

// The frame number a decoded movie frame shows.
int frameNumber(const ProbedMovie &movie, size_t frame) {
  int n = 0;
  for (int bit = 0; bit < 8; ++bit)
    n = n * 2 + (movie.pixelAt(frame, bit * movie.width / 8 + movie.width / 16, movie.height / 4)[0] > 128);
  return n;
}

// A decoded movie frame of a counting source the right way up: blue below left, red below right.
void expectUpright(const ProbedMovie &movie, size_t frame) {
  auto blue = movie.pixelAt(frame, movie.width / 4, movie.height * 3 / 4);
  auto red = movie.pixelAt(frame, movie.width * 3 / 4, movie.height * 3 / 4);
  EXPECT_GT(blue[2], 200);
  EXPECT_LT(blue[0], 50);
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[2], 50);
}

// The main-thread task queue lives in the application object: one for the whole program.
MainApp &application() {
  static MainApp *app = new MainApp(nullptr);
  return *app;
}

// Stands in for the main window's application in the real run loop: each frame runs the
// queued tasks, one step of the test, then renders the graph.
class LoopApp : public ofBaseApp {
public:
  std::function<bool(int)> step;  // returns false to end the loop
  int frame = 0;
  void update() override {
    application().runMainThreadTasks();
    if (!step(frame++)) ofExit();
    TimeService::getService()->update();
    VideoSourceService::getService()->updateVideoSources();
    ShaderChainerService::getService()->update();
  }
};

class OutputWindowTest : public GraphGLTest {
protected:
  TempFolder folder;
  FakeFileManager fileManager;
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  VideoSourceService *service = VideoSourceService::getService();
  std::vector<std::weak_ptr<ofAppGLFWWindow>> windows;

  void SetUp() override {
    GraphGLTest::SetUp();
    application();
    ofSetEscapeQuitsApp(false);
    ofSetDialogProvider(dialogs);
    service->currentOutputWindow = nullptr;
  }
  void TearDown() override {
    for (auto &opened : windows)
      if (auto shown = opened.lock()) ofDestroyWindow(shown);
    ofSetDialogProvider(nullptr);
    GLTestContext::makeCurrent();
    GraphGLTest::TearDown();
  }

  // Runs the toolkit's loop with the test's main window as the main window.
  void runLoop(std::function<bool(int)> step) {
    auto loop = std::make_shared<LoopApp>();
    loop->step = std::move(step);
    ofSetFrameRate(0);
    ofRunApp(GLTestContext::window(), loop);
    ofRunMainLoop();
    ofRunApp(GLTestContext::window(), nullptr);
    ofSetFrameRate(60);
    GLTestContext::makeCurrent();
  }

  std::shared_ptr<OutputWindow> open(std::shared_ptr<Connectable> node) {
    service->openOutputWindow(node);
    auto window = service->outputWindowMap[node->id()];
    EXPECT_TRUE(window && window->window.lock()) << "no output window";
    if (window) windows.push_back(window->window);
    return window;
  }

  // Waits for a stopped recording to be in place, then runs its completion, which is posted
  // after that (later still on a loaded machine) and shows the movie's folder, the
  // shownBefore + 1st folder shown.
  void waitForMovie(const std::string &path, size_t shownBefore = 0) {
    waitUntil([&] { return fs::exists(path); });
    waitUntil([&] {
      application().runMainThreadTasks();
      return fileManager.shownFolders(0).size() > shownBefore;
    });
  }

  // A pattern source through HSB into Blur, rendered once.
  std::tuple<std::shared_ptr<PatternSource>, std::shared_ptr<Shader>, std::shared_ptr<Shader>> chain() {
    auto source = addPatternSource();
    auto hsb = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
    auto blur = ShaderChainerService::getService()->makeShader(ShaderTypeBlur);
    link(source, hsb);
    link(hsb, blur);
    renderFrame();
    return {source, hsb, blur};
  }

  // One frame of the output window alone, outside the run loop.
  static void drawFrame(const std::shared_ptr<OutputWindow> &window) {
    window->window.lock()->runFrame();
    GLTestContext::makeCurrent();
  }

  static void key(const std::shared_ptr<OutputWindow> &window, int glfwKey, int action) {
    window->window.lock()->handleKey(glfwKey, action);
  }
  static void typeCtrlR(const std::shared_ptr<OutputWindow> &window) {
    key(window, GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    key(window, GLFW_KEY_R, GLFW_PRESS);
    key(window, GLFW_KEY_R, GLFW_RELEASE);
    key(window, GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
  }
};
} // namespace

TEST_F(OutputWindowTest, RecordsEveryFrameFromTheFirstAndEveryWayOfEndingFinishesAPlayableMovie) {
  enum End { CloseButton, Escape, Quit };
  for (End end : {CloseButton, Escape, Quit}) {
    SCOPED_TRACE(end == CloseButton ? "close button" : end == Escape ? "Escape" : "quit");
    auto source = std::make_shared<CountingSource>("counter" + std::to_string(int(end)));
    service->addVideoSource(source, source->id(), 0);
    std::string path = folder.path() + "/takes" + std::to_string(int(end)) + "/Recording.mov";
    dialogs->choose(path);
    std::shared_ptr<OutputWindow> output;
    std::weak_ptr<ofAppGLFWWindow> gone;
    int firstRecorded = -1, endedAt = -1;
    runLoop([&](int frame) {
      if (frame == 0) output = open(source);
      if (frame == 3) {
        typeCtrlR(output);
        EXPECT_TRUE(output->recorder.isRecording());
        firstRecorded = source->framesRendered;
      }
      if (frame == 3 + 120) {
        endedAt = frame;
        gone = output->window;
        // The window system's close button: the loop closes the window at its turn this frame.
        if (end == CloseButton) output->window.lock()->setShouldClose(true);
        if (end == Escape) key(output, GLFW_KEY_ESCAPE, GLFW_RELEASE);
        // Quitting ends the loop before the window's turn; the loop's end stops the recording.
        if (end == Quit) return false;
      }
      return (endedAt < 0 || frame < endedAt + 3) && frame < 2000;
    });
    if (end == Quit) {
      // What the program does before it ends: the movie is in place once that returns.
      AVFRecorder::waitForFinishes();
      EXPECT_TRUE(fs::exists(path));
    } else {
      EXPECT_TRUE(gone.expired()) << "the closed window is released";
    }
    waitForMovie(path, size_t(end));
    EXPECT_FALSE(service->hasOutputWindow(source));
    EXPECT_EQ(service->currentOutputWindow, nullptr) << "a closed window is forgotten";

    ProbedMovie movie = probeMovie(path, true);
    ASSERT_TRUE(movie.opened);
    EXPECT_EQ(movie.width, GraphGLTest::Width);
    EXPECT_EQ(movie.height, GraphGLTest::Height);
    ASSERT_EQ(movie.frames.size(), 120u);
    EXPECT_EQ(frameNumber(movie, 0), firstRecorded) << "no frame of before the start";
    EXPECT_EQ(frameNumber(movie, 119), firstRecorded + 119) << "the frames in the ring at the end are kept";
    expectUpright(movie, 0);
    EXPECT_EQ(fileManager.shownFolders(size_t(end) + 1).back(), folder.path() + "/takes" + std::to_string(int(end)) + "/");
  }
}

TEST_F(OutputWindowTest, AFrameOfMoreThan720LinesIsRecordedScaledTo720Upright) {
  LayoutStateService::getService()->resolutionSize = ImVec2(96, 1080);
  auto source = std::make_shared<CountingSource>("tall");
  service->addVideoSource(source, source->id(), 0);
  std::string path = folder.path() + "/Tall.mov";
  dialogs->choose(path);
  std::shared_ptr<OutputWindow> output;
  int firstRecorded = -1, closedAt = -1;
  runLoop([&](int frame) {
    if (frame == 0) output = open(source);
    if (frame == 3) {
      typeCtrlR(output);
      firstRecorded = source->framesRendered;
    }
    if (frame == 3 + 10) {
      output->window.lock()->setShouldClose(true);
      closedAt = frame;
    }
    return (closedAt < 0 || frame < closedAt + 3) && frame < 2000;
  });
  waitForMovie(path);
  ProbedMovie movie = probeMovie(path, true);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(movie.width, 64);
  EXPECT_EQ(movie.height, 720);
  ASSERT_EQ(movie.frames.size(), 10u);
  EXPECT_EQ(frameNumber(movie, 0), firstRecorded);
  EXPECT_EQ(frameNumber(movie, 9), firstRecorded + 9);
  expectUpright(movie, 9);
}

// Mean absolute difference of two RGB pictures of one size, per channel.
double difference(const std::vector<uint8_t> &a, const ofPixels &b) {
  double sum = 0;
  for (int y = 0; y < b.getHeight(); ++y)
    for (int x = 0; x < b.getWidth(); ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a[(size_t(y) * b.getWidth() + x) * 3 + c]) - int(b.at(x, y, c)));
  return sum / (b.getWidth() * b.getHeight() * 3.0);
}

TEST_F(OutputWindowTest, RecordsAGeneratorSourceFromItsFirstFrameUntilTheCloseButton) {
  auto generator = std::make_shared<ShaderSource>("spiral", 66);  // the Spiral generator
  ASSERT_TRUE(generator->shader);
  service->addVideoSource(generator, generator->id(), 0);
  TimeService::getService()->timeSpeed->value = 20;  // every frame visibly different
  std::string path = folder.path() + "/Generator.mov";
  dialogs->choose(path);
  std::shared_ptr<OutputWindow> output;
  ofPixels beforeStart, firstRecorded;
  int closedAt = -1;
  auto frameOf = [&](ofPixels &pixels) {
    GLTestContext::makeCurrent();
    pixels.allocate(GraphGLTest::Width, GraphGLTest::Height, 3);
    generator->frame()->readToPixels(pixels);
  };
  runLoop([&](int frame) {
    if (frame == 0) output = open(generator);
    if (frame == 5) {
      frameOf(beforeStart);
      typeCtrlR(output);
    }
    if (frame == 6) frameOf(firstRecorded);  // what frame 5 rendered
    if (frame == 5 + 120) {
      output->window.lock()->setShouldClose(true);
      closedAt = frame;
    }
    return (closedAt < 0 || frame < closedAt + 3) && frame < 2000;
  });
  TimeService::getService()->timeSpeed->value = 1;
  waitForMovie(path);
  ProbedMovie movie = probeMovie(path, true);
  ASSERT_TRUE(movie.opened);
  ASSERT_EQ(movie.frames.size(), 120u);
  double first = difference(movie.frames[0], firstRecorded), earlier = difference(movie.frames[0], beforeStart);
  EXPECT_LT(first, 6) << "the movie starts with the first frame rendered while recording";
  EXPECT_GT(earlier, 2 * first) << "and not with an earlier one";
}

TEST_F(OutputWindowTest, KeysRecordCloseAndShowTheFrameRate) {
  auto source = addPatternSource();
  renderFrame();
  auto output = open(source);
  auto shown = output->window.lock();

  // r without Ctrl does nothing; a cancelled dialog leaves the window idle.
  key(output, GLFW_KEY_R, GLFW_RELEASE);
  EXPECT_EQ(dialogs->asked, 0);
  typeCtrlR(output);
  EXPECT_EQ(dialogs->asked, 1);
  EXPECT_EQ(dialogs->lastMessage, "Save Recording");
  EXPECT_TRUE(dialogs->lastDefaultName.rfind("Recording_", 0) == 0);
  EXPECT_EQ(dialogs->lastFolder, ConfigService::getService()->exportsFolder());
  EXPECT_FALSE(output->recorder.isRecording());

  // Shift shows the frame rate; releasing it empties the title.
  key(output, GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
  drawFrame(output);
  EXPECT_TRUE(shown->getWindowTitle().find(" FPS") != std::string::npos) << shown->getWindowTitle();
  key(output, GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
  EXPECT_EQ(shown->getWindowTitle(), "");

  // While recording the title counts the time, Shift or not.
  dialogs->choose(folder.path() + "/keys.mov");
  typeCtrlR(output);
  ASSERT_TRUE(output->recorder.isRecording());
  key(output, GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
  drawFrame(output);
  EXPECT_EQ(shown->getWindowTitle(), "REC ● 00:00");
  key(output, GLFW_KEY_LEFT_SHIFT, GLFW_RELEASE);
  typeCtrlR(output);
  EXPECT_FALSE(output->recorder.isRecording()) << "one Ctrl+R toggles once";
  waitForMovie(folder.path() + "/keys.mov");
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{folder.path() + "/"});

  // Escape forgets the window and asks it to close.
  key(output, GLFW_KEY_ESCAPE, GLFW_RELEASE);
  EXPECT_FALSE(service->hasOutputWindow(source));
  EXPECT_TRUE(shown->shouldClose());
  EXPECT_EQ(service->currentOutputWindow, nullptr) << "a closed window is forgotten";
}

TEST_F(OutputWindowTest, OneWindowPerNodeThatFollowsTheChainWhenAsked) {
  auto source = addPatternSource();
  auto first = ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  ASSERT_TRUE(first);
  renderFrame();

  auto output = open(source);
  service->openOutputWindow(source);
  EXPECT_EQ(service->outputWindowMap.size(), 1u);
  EXPECT_EQ(service->outputWindowMap[source->id()], output) << "the open window is reused";

  service->moveOutputWindow(first, source);
  EXPECT_EQ(output->connectable, source) << "nothing moves from a node without a window";

  LayoutStateService::getService()->outputWindowUpdatesAutomatically = false;
  link(source, first);
  EXPECT_TRUE(service->hasOutputWindow(source));
  ShaderChainerService::getService()->removeConnectionsForConnectable(source);

  LayoutStateService::getService()->outputWindowUpdatesAutomatically = true;
  link(source, first);
  EXPECT_FALSE(service->hasOutputWindow(source));
  EXPECT_TRUE(service->hasOutputWindow(first));
  EXPECT_EQ(output->connectable, first);
  // The node's frame once the graph has rendered it; until then the last picture, even drawn again.
  EXPECT_EQ(output->fbo, source->frame());
  drawFrame(output);
  EXPECT_EQ(output->fbo, source->frame());
  renderFrame();
  drawFrame(output);
  EXPECT_EQ(output->fbo, first->frame());
}

TEST_F(OutputWindowTest, AWindowWhoseNodeLeavesTheGraphFollowsItsInputUpstreamOrCloses) {
  auto *graph = ShaderChainerService::getService();
  auto *commands = CommandExecutor::getService();
  commands->clear();
  auto [source, hsb, blur] = chain();
  auto output = open(blur);
  auto shown = output->window.lock();
  // What the Capture menu lists: the window of each node shown, only nodes of the graph.
  auto listed = [&] {
    std::map<std::string, std::shared_ptr<Connectable>> nodes;
    for (auto &[id, window] : service->outputWindowMap) {
      EXPECT_TRUE(NodeSnapshot::inGraph(window->connectable)) << id;
      nodes[id] = window->connectable;
    }
    return nodes;
  };

  commands->removeShader(blur);
  EXPECT_EQ(output->connectable, hsb) << "the window follows the deleted node's input";
  renderFrame();
  drawFrame(output);
  EXPECT_EQ(output->fbo, hsb->frame());
  EXPECT_EQ(listed(), (std::map<std::string, std::shared_ptr<Connectable>>{{hsb->id(), hsb}}));

  auto mirror = graph->replaceShader(hsb, ShaderTypeMirror);
  ASSERT_TRUE(mirror);
  EXPECT_EQ(output->connectable, mirror) << "a replaced node's window shows its replacement";
  commands->removeShader(mirror);
  EXPECT_EQ(output->connectable, source);
  EXPECT_EQ(listed(), (std::map<std::string, std::shared_ptr<Connectable>>{{source->id(), source}}));
  EXPECT_FALSE(shown->shouldClose());

  // A node without an input: the window closes as Escape closes it, its recording finished and kept.
  std::string path = folder.path() + "/removed.mov";
  dialogs->choose(path);
  output->startRecording();
  ASSERT_TRUE(output->recorder.isRecording());
  for (int i = 0; i < 4; ++i) {
    renderFrame();
    drawFrame(output);
  }
  commands->removeVideoSource(source);
  EXPECT_FALSE(output->recorder.isRecording());
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(shown->shouldClose());
  waitForMovie(path);
  ProbedMovie movie = probeMovie(path, true);
  ASSERT_TRUE(movie.opened);
  EXPECT_EQ(movie.frames.size(), 4u);
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{folder.path() + "/"});

  commands->undo();
  EXPECT_TRUE(NodeSnapshot::inGraph(source));
  EXPECT_FALSE(service->hasOutputWindow(source)) << "a closed window stays closed";
}

// Undo gives back the window that its step moved (a removal upstream, a link or an insertion
// downstream, a swap to the new node) while that window still shows the node it was moved to,
// and a recording in it goes on in the same take; redo moves it again. Any other window stays on
// the node it shows, though the links remade lead downstream, and no undo or redo drops a link
// that its step did not make.
TEST_F(OutputWindowTest, UndoAndRedoMoveBackTheWindowThatTheirStepMoved) {
  enum Action {
    OpenAndRecord,
    Delete,
    Undo,
    Redo,
    LinkInputToBlur,
    LinkBlendToBlur,
    LinkRedToBlend,
    InsertAfterInput,
    SwapInserted,
    LinkOutsideTheHistory
  };
  struct Step {
    Action action;
    std::string shown;  // the node the window shows after the action
    Rgba picture;       // and its picture
  };
  // Red through HSB, lightened with blue in the Blend: magenta.
  const Rgba Magenta = {255, 0, 255, 255};
  const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
      {"delete, undo", {{OpenAndRecord, "blend", Magenta}, {Delete, "hsb", Red}, {Undo, "blend", Magenta}}},
      {"delete, undo, redo",
       {{OpenAndRecord, "blend", Magenta}, {Delete, "hsb", Red}, {Undo, "blend", Magenta}, {Redo, "hsb", Red}}},
      {"delete, link on, undo both, redo both",
       {{OpenAndRecord, "blend", Magenta},
        {Delete, "hsb", Red},
        {LinkInputToBlur, "blur", Red},
        {Undo, "hsb", Red},
        {Undo, "blend", Magenta},
        {Redo, "hsb", Red},
        {Redo, "blur", Red}}},
      {"a window on the input, delete, undo",
       {{OpenAndRecord, "hsb", Red}, {Delete, "hsb", Red}, {Undo, "hsb", Red}}},
      {"link on, undo, redo",
       {{OpenAndRecord, "blend", Magenta}, {LinkBlendToBlur, "blur", Magenta}, {Undo, "blend", Magenta},
        {Redo, "blur", Magenta}}},
      // The undo gives the Blend its link from HSB back, and the window stays on HSB.
      {"a window on the start of the link replaced, link, undo",
       {{OpenAndRecord, "hsb", Red}, {LinkRedToBlend, "hsb", Red}, {Undo, "hsb", Red}}},
      {"insert, undo, redo",
       {{OpenAndRecord, "hsb", Red}, {InsertAfterInput, "inserted", Red}, {Undo, "hsb", Red},
        {Redo, "inserted", Red}}},
      {"insert, swap, undo both, redo both",
       {{OpenAndRecord, "hsb", Red},
        {InsertAfterInput, "inserted", Red},
        {SwapInserted, "swapped", Red},
        {Undo, "inserted", Red},
        {Undo, "hsb", Red},
        {Redo, "inserted", Red},
        {Redo, "swapped", Red}}},
      // An edit outside the history takes the window on to Blur: the undo leaves it there.
      {"delete, window sent on, undo",
       {{OpenAndRecord, "blend", Magenta}, {Delete, "hsb", Red}, {LinkOutsideTheHistory, "blur", Red},
        {Undo, "blur", Red}}},
  };
  auto *graph = ShaderChainerService::getService();
  auto *commands = CommandExecutor::getService();
  for (size_t row = 0; row < cases.size(); ++row) {
    auto &[name, steps] = cases[row];
    SCOPED_TRACE(name);
    commands->clear();
    auto red = std::make_shared<FlatSource>("red", Red), blue = std::make_shared<FlatSource>("blue", Blue);
    service->addVideoSource(red, red->id(), 0);
    service->addVideoSource(blue, blue->id(), 0);
    std::map<std::string, std::shared_ptr<Connectable>> nodes = {{"hsb", graph->makeShader(ShaderTypeHSB)},
                                                                 {"blend", graph->makeShader(ShaderTypeBlend)},
                                                                 {"blur", graph->makeShader(ShaderTypeBlur)}};
    link(red, nodes["hsb"]);
    link(nodes["hsb"], nodes["blend"]);
    link(blue, nodes["blend"], 0, 1);
    renderFrame();
    std::string path = folder.path() + "/take" + std::to_string(row) + ".mov";
    std::shared_ptr<OutputWindow> output;
    // Three frames of each step's picture, in order.
    std::vector<Rgba> recorded;
    for (size_t i = 0; i < steps.size(); ++i) {
      auto &[action, shown, picture] = steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (action == OpenAndRecord) {
        output = open(nodes[shown]);
        dialogs->choose(path);
        output->startRecording();
      }
      if (action == Delete) commands->removeShader(std::static_pointer_cast<Shader>(nodes["blend"]));
      if (action == Undo) commands->undo();
      if (action == Redo) commands->redo();
      if (action == LinkInputToBlur)
        commands->makeConnection(nodes["hsb"], nodes["blur"], ConnectionTypeShader, 0, 0, false);
      if (action == LinkBlendToBlur)
        commands->makeConnection(nodes["blend"], nodes["blur"], ConnectionTypeShader, 0, 0, false);
      if (action == LinkRedToBlend) commands->makeConnection(red, nodes["blend"], ConnectionTypeSource, 0, 0, false);
      if (action == InsertAfterInput) nodes["inserted"] = commands->insertShader(nodes["hsb"], ShaderTypeHSB, 0);
      if (action == SwapInserted)
        nodes["swapped"] = commands->replaceShader(std::static_pointer_cast<Shader>(nodes["inserted"]), ShaderTypeBlur);
      if (action == LinkOutsideTheHistory)
        graph->makeConnection(nodes["hsb"], nodes["blur"], ConnectionTypeShader, 0, 0, false);
      ASSERT_TRUE(output);
      ASSERT_TRUE(nodes[shown]);
      for (auto &[id, shader] : graph->shaders)
        if (shader != nodes["blur"]) EXPECT_TRUE(shader->hasInputAtSlot(0)) << shader->name() << " keeps its input";
      std::string showing = output->connectable ? output->connectable->name() : "nothing";
      for (auto &[key, node] : nodes)
        if (node && node == output->connectable) showing = key;
      EXPECT_EQ(showing, shown);
      EXPECT_TRUE(NodeSnapshot::inGraph(output->connectable));
      EXPECT_TRUE(service->hasOutputWindow(nodes[shown]));
      EXPECT_TRUE(output->recorder.isRecording()) << "the take goes on";
      EXPECT_EQ(output->recordingPath, path);
      for (int frame = 0; frame < 3; ++frame) {
        renderFrame();
        drawFrame(output);
        recorded.push_back(picture);
      }
    }
    output->stopRecording();
    waitForMovie(path, row);
    ProbedMovie movie = probeMovie(path);
    ASSERT_TRUE(movie.opened);
    ASSERT_EQ(movie.centreColours.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
      auto [r, g, b] = movie.centreColours[i];
      EXPECT_TRUE(near({r, g, b, 255}, recorded[i], 60)) << "frame " << i << ": " << r << ", " << g << ", " << b;
    }
    output->close(true);
    service->clear();
    graph->clear();
  }
}

// A swap of an effect or of a generator hands the swapped node's window and stage mark to the
// new node; every other window and mark stays on its node through the swap, its undo and its
// redo, however the ids sort (the windows are kept by node id, in id order).
TEST_F(OutputWindowTest, ASwapMovesOnlyTheSwappedNodesWindowAndStageMark) {
  auto *graph = ShaderChainerService::getService();
  auto *commands = CommandExecutor::getService();
  auto *parameters = ParameterService::getService();
  enum Step { Swap, Undo, Redo };
  for (std::string prefix : {"-", "z"})  // ids that sort before, then after, every generated one
    for (bool generator : {false, true}) {
      SCOPED_TRACE(prefix + (generator ? " generator" : " effect"));
      commands->clear();
      // A generator -> HSB -> Pixel -> Blur, with a window on each of the first three nodes.
      auto source = service->makeShaderVideoSource(82, prefix + "source", 0, 0, 0);
      service->addVideoSource(source, source->id(), 0);
      auto effect = [&](ShaderType type, const std::string &name) {
        auto shader = graph->shaderForType(type, prefix + name, 0);
        graph->addShader(shader);
        return shader;
      };
      auto hsb = effect(ShaderTypeHSB, "hsb"), pixel = effect(ShaderTypePixel, "pixel"),
           blur = effect(ShaderTypeBlur, "blur");
      link(source, hsb);
      link(hsb, pixel);
      link(pixel, blur);
      renderFrame();
      std::vector<std::shared_ptr<Connectable>> shown = {source, hsb, pixel};
      std::vector<std::shared_ptr<OutputWindow>> outputs;
      for (auto &node : shown) outputs.push_back(open(node));
      // The node swapped, and the node marked above it.
      std::shared_ptr<Connectable> old = generator ? std::shared_ptr<Connectable>(source) : pixel, replacement;
      parameters->toggleStageShader(old->id());
      parameters->toggleStageShader(hsb->id());

      for (Step step : {Swap, Undo, Redo}) {
        SCOPED_TRACE(step == Swap ? "swap" : step == Undo ? "undo" : "redo");
        if (step == Swap && generator)
          replacement = commands->replaceShaderSource(std::static_pointer_cast<VideoSource>(old), 66);
        if (step == Swap && !generator)
          replacement = commands->replaceShader(std::static_pointer_cast<Shader>(old), ShaderTypeMirror);
        if (step == Undo) commands->undo();
        if (step == Redo) commands->redo();
        ASSERT_TRUE(replacement);
        auto now = step == Undo ? old : replacement;
        auto expected = shown;
        std::replace(expected.begin(), expected.end(), old, now);
        auto chain = expected;
        chain.push_back(blur);
        for (size_t i = 0; i < expected.size(); ++i) {
          EXPECT_TRUE(outputs[i]->connectable == expected[i])
              << "window " << i << " shows " << outputs[i]->connectable->name() << ", not " << expected[i]->name();
          auto kept = service->outputWindowMap.find(expected[i]->id());
          EXPECT_TRUE(kept != service->outputWindowMap.end() && kept->second == outputs[i]) << "window " << i;
        }
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
          auto input = chain[i + 1]->inputs.find(0);
          ASSERT_NE(input, chain[i + 1]->inputs.end()) << chain[i + 1]->name() << " keeps its input";
          EXPECT_TRUE(input->second->start == chain[i]) << chain[i + 1]->name() << " is fed by " << chain[i]->name();
        }
        std::set<std::string> marks = {hsb->id(), now->id()};
        EXPECT_EQ(parameters->stageShaderIds, marks);
      }
      for (auto &output : outputs) output->close(true);
      parameters->stageShaderIds.clear();
      service->clear();
      graph->clear();
    }
}

// A pasted copy is fed as its original is: the window and the stage mark of the node feeding it
// stay there, through the paste, its undo and its redo.
TEST_F(OutputWindowTest, APasteLeavesTheWindowAndStageMarkOfTheNodeFeedingTheCopy) {
  auto *commands = CommandExecutor::getService();
  auto *parameters = ParameterService::getService();
  commands->clear();
  auto [source, hsb, blur] = chain();
  auto output = open(hsb);
  parameters->toggleStageShader(hsb->id());
  commands->copy({blur});
  commands->paste();
  ASSERT_EQ(commands->undoStack.size(), 1u);
  auto copy = std::static_pointer_cast<PasteCommand>(commands->undoStack.back())->pasted.at(0);
  for (const char *step : {"paste", "undo", "redo"}) {
    if (std::string(step) == "undo") commands->undo();
    if (std::string(step) == "redo") commands->redo();
    EXPECT_TRUE(output->connectable == hsb) << step << ": the window shows " << output->connectable->name();
    EXPECT_EQ(parameters->stageShaderIds, std::set<std::string>{hsb->id()}) << step;
  }
  EXPECT_TRUE(copy->inputs.at(0)->start == hsb) << "the copy is fed as Blur is";
  parameters->stageShaderIds.clear();
}

TEST_F(OutputWindowTest, ANewOrLoadedWorkspaceClosesEveryOutputWindow) {
  auto [source, hsb, blur] = chain();
  auto first = open(source), second = open(hsb), third = open(blur);

  // One window per node: a window whose input node has its own closes instead of following.
  ShaderChainerService::getService()->removeShader(hsb);
  EXPECT_TRUE(second->window.lock()->shouldClose());
  EXPECT_EQ(first->connectable, source);
  EXPECT_EQ(third->connectable, blur) << "the node below keeps its window";

  std::string path = folder.path() + "/new.mov";
  dialogs->choose(path);
  first->startRecording();
  ASSERT_TRUE(first->recorder.isRecording());
  for (int i = 0; i < 4; ++i) {
    renderFrame();
    drawFrame(first);
  }
  WorkspaceActions::newWorkspace();
  EXPECT_TRUE(service->outputWindowMap.empty());
  EXPECT_FALSE(first->recorder.isRecording());
  EXPECT_TRUE(first->window.lock()->shouldClose());
  EXPECT_TRUE(third->window.lock()->shouldClose());
  waitForMovie(path);
  EXPECT_TRUE(probeMovie(path, true).opened);

  // Loading the graph again under the same ids closes the window of the node it replaces.
  auto generator = service->makeShaderVideoSource(66, "spiral", 0, 0, 0);  // the Spiral generator
  service->addVideoSource(generator, generator->id(), 0);
  ConfigService::getService()->saveConfig();
  renderFrame();
  auto fourth = open(generator);
  ConfigService::getService()->loadDefaultConfig();
  ASSERT_TRUE(service->videoSourceForId("spiral"));
  EXPECT_NE(service->videoSourceForId("spiral"), generator);
  EXPECT_TRUE(service->outputWindowMap.empty());
  EXPECT_TRUE(fourth->window.lock()->shouldClose());
}

TEST_F(OutputWindowTest, AFailedRecordingIsReportedAndItsFolderNotShown) {
  auto source = addPatternSource();
  renderFrame();
  auto output = open(source);
  // A folder that cannot be made: a file stands in its way.
  std::string blocked = folder.write("file", "x");
  dialogs->choose(blocked + "/Recording.mov");
  output->startRecording();
  EXPECT_FALSE(output->recorder.isRecording());

  // Records four frames to the path; a start is refused while a failed take before it finishes.
  auto recordFourFrames = [&](const std::string &path) {
    dialogs->choose(path);
    waitUntil([&] {
      output->startRecording();
      return output->recorder.isRecording();
    });
    ASSERT_TRUE(output->recorder.isRecording());
    for (int i = 0; i < 4; ++i) {
      renderFrame();
      drawFrame(output);
    }
  };
  auto title = [&] {
    application().runMainThreadTasks();
    return output->window.lock()->getWindowTitle();
  };

  // The folder vanishes while recording: the movie cannot be put in place.
  std::string doomed = folder.path() + "/doomed";
  ASSERT_NO_FATAL_FAILURE(recordFourFrames(doomed + "/Recording.mov"));
  fs::remove_all(doomed);
  output->stopRecording();
  EXPECT_TRUE(waitUntil([&] { return title().rfind("Recording failed: ", 0) == 0; })) << title();

  // A folder takes the name while recording: the take is kept beside it, and the title says where.
  std::string taken = folder.path() + "/Taken.mov";
  ASSERT_NO_FATAL_FAILURE(recordFourFrames(taken));
  fs::create_directory(taken);
  output->stopRecording();
  std::string kept = folder.path() + "/Taken (recovered).mov";
  std::string reported = "Recording failed: Cannot put the movie under its name, " + taken +
                         ": Is a directory. It is kept at " + kept + ".";
  EXPECT_TRUE(waitUntil([&] { return title() == reported; })) << title();
  EXPECT_EQ(probeMovie(kept).centreColours.size(), 4u);

  // Then a good one, so the file manager's record is complete when it shows this folder.
  std::string good = folder.path() + "/good/Recording.mov";
  ASSERT_NO_FATAL_FAILURE(recordFourFrames(good));
  output->stopRecording();
  waitForMovie(good);
  EXPECT_FALSE(fs::exists(doomed));
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{folder.path() + "/good/"});
}

TEST_F(OutputWindowTest, AMovieStillBeingWrittenIsNotRecordedTwiceAndTheTitleSaysSo) {
  auto first = addPatternSource("first");
  auto second = addPatternSource("second");
  renderFrame();
  auto one = open(first);
  auto other = open(second);
  std::string path = folder.path() + "/Same.mov";
  dialogs->choose(path);
  one->startRecording();
  ASSERT_TRUE(one->recorder.isRecording());
  other->startRecording();
  EXPECT_FALSE(other->recorder.isRecording());
  EXPECT_EQ(other->window.lock()->getWindowTitle(), "Not recording: Another recording is still writing Same.mov.");
  for (int i = 0; i < 10; ++i) {
    renderFrame();
    drawFrame(one);
    drawFrame(other);
  }
  one->stopRecording();
  // A new take to another file starts at once, while the movie before it is finished.
  std::string next = folder.path() + "/Next.mov";
  dialogs->choose(next);
  one->startRecording();
  EXPECT_TRUE(one->recorder.isRecording()) << one->window.lock()->getWindowTitle();
  for (int i = 0; i < 5; ++i) {
    renderFrame();
    drawFrame(one);
  }
  one->stopRecording();
  waitForMovie(next, 1);
  EXPECT_EQ(probeMovie(path).centreColours.size(), 10u);
  EXPECT_EQ(probeMovie(next).centreColours.size(), 5u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2) << "no part left";
}

TEST_F(OutputWindowTest, ARecordingWhoseDiskFillsLeavesRecAndKeepsThePlayableFrames) {
  LayoutStateService::getService()->resolutionSize = ImVec2(320, 180);
  auto source = std::make_shared<CountingSource>("filling");
  service->addVideoSource(source, source->id(), 0);
  std::string path = folder.path() + "/Full.mov";
  dialogs->choose(path);
  std::shared_ptr<OutputWindow> output;
  int firstRecorded = -1;
  // Every title the window shows after the take starts, in order: when the writer fails is up
  // to its thread, so the check is that "REC" came before the failure, not on which frame.
  std::vector<std::string> titles;
  auto started = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(30000);
    runLoop([&](int frame) {
      if (frame == 0) output = open(source);
      if (frame == 3) {
        typeCtrlR(output);
        firstRecorded = source->framesRendered;
      }
      std::string title = output->window.lock()->getWindowTitle();
      if (frame > 3 && (titles.empty() || titles.back() != title)) titles.push_back(title);
      bool reported = frame > 3 && title.rfind("Recording failed", 0) == 0;
      return !reported && std::chrono::steady_clock::now() - started < std::chrono::minutes(2);
    });
  }
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_GE(titles.size(), 2u);
  EXPECT_EQ(titles.front().rfind("REC", 0), 0u) << titles.front();
  EXPECT_EQ(titles.back(), "Recording failed: File too large");
  EXPECT_FALSE(output->recorder.isRecording());
  EXPECT_NE(log.find("File too large"), std::string::npos) << log;
  EXPECT_NE(log.find("Kept the"), std::string::npos) << log;

  ProbedMovie movie = probeMovie(path, true);
  ASSERT_TRUE(movie.opened);
  ASSERT_GT(movie.frames.size(), 0u);
  for (size_t i = 0; i < movie.frames.size(); ++i) EXPECT_EQ(frameNumber(movie, i), firstRecorded + int(i)) << i;
  expectUpright(movie, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part left";
  EXPECT_TRUE(fileManager.shownFolders(0).empty()) << "an incomplete movie's folder is not shown";
  output->close(true);
}

TEST_F(OutputWindowTest, ScreenshotOfTheOutputFrameRunsNothingFromTheFolderName) {
  auto source = addPatternSource();
  renderFrame();
  dialogs->choose(folder.path() + "/x.jpg");
  service->saveScreenshot();
  EXPECT_EQ(dialogs->asked, 0) << "no output window yet: nothing asked";

  auto output = open(source);
  std::string marker = folder.path() + "/ran";
  std::string odd = folder.path() + "/say \"hi\" $(touch " + marker + ") `touch " + marker + "`";
  fs::create_directories(odd);
  dialogs->choose(odd + "/shot.jpg");
  service->saveScreenshot();
  EXPECT_EQ(dialogs->lastMessage, "Save Screenshot");
  EXPECT_TRUE(dialogs->lastDefaultName.rfind("vestrel_", 0) == 0);
  EXPECT_EQ(dialogs->lastFolder, ConfigService::getService()->exportsFolder());
  ofPixels picture;
  ASSERT_TRUE(ofLoadImage(picture, odd + "/shot.jpg"));
  EXPECT_EQ(picture.getWidth(), GraphGLTest::Width);
  EXPECT_EQ(picture.getHeight(), GraphGLTest::Height);
  // The pattern: red top left, white bottom right.
  EXPECT_GT(picture.at(8, 8, 0), 220);
  EXPECT_LT(picture.at(8, 8, 1), 40);
  EXPECT_GT(picture.at(56, 24, 2), 220);
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{odd + "/"});
  EXPECT_FALSE(fs::exists(marker)) << "no shell saw the folder name";
}

// However a window closes it is forgotten: it no longer holds its node's frame, and a capture
// with no window left says so and writes nothing. Another window still open is captured instead.
TEST_F(OutputWindowTest, AClosedOutputWindowIsForgottenAndNothingIsCaptured) {
  struct Case {
    std::string name;
    std::function<void(std::shared_ptr<PatternSource>, std::shared_ptr<OutputWindow>)> close;
    bool nodeGone;
  };
  const std::vector<Case> cases = {
      {"node deleted", [](auto source, auto) { CommandExecutor::getService()->removeVideoSource(source); }, true},
      {"new workspace", [](auto, auto) { WorkspaceActions::newWorkspace(); }, true},
      {"Escape", [](auto, auto output) { key(output, GLFW_KEY_ESCAPE, GLFW_RELEASE); }, false},
  };
  CommandExecutor::getService()->clear();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto source = addPatternSource("shown");
    renderFrame();
    auto output = open(source);
    std::weak_ptr<OutputWindow> window = output;
    std::weak_ptr<ofFbo> frame = source->frame();
    c.close(source, output);
    // What the loop does at the closed window's turn.
    if (auto shown = output->window.lock()) ofDestroyWindow(shown);
    GLTestContext::makeCurrent();
    output.reset();
    EXPECT_EQ(service->currentOutputWindow, nullptr);
    EXPECT_TRUE(window.expired()) << "nothing holds the closed window";
    if (c.nodeGone) EXPECT_TRUE(frame.expired()) << "nor the frame of its node";

    const std::string path = folder.path() + "/" + c.name + ".jpg";
    dialogs->choose(path);
    int asked = dialogs->asked;
    testing::internal::CaptureStdout();
    service->saveScreenshot();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dialogs->asked, asked) << "nothing asked";
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(log.find("Nothing to capture: no output window is open"), std::string::npos) << log;
    service->clear();
  }

  auto [source, hsb, blur] = chain();
  auto first = open(source), second = open(blur);
  ASSERT_EQ(service->currentOutputWindow, second);
  key(second, GLFW_KEY_ESCAPE, GLFW_RELEASE);
  EXPECT_EQ(service->currentOutputWindow, first) << "the window still open";
  dialogs->choose(folder.path() + "/first.png");
  service->saveScreenshot();
  EXPECT_TRUE(fs::exists(folder.path() + "/first.png"));
}

TEST_F(OutputWindowTest, AllNodesAreNumberedAndOnlyWrittenFilesCount) {
  addPatternSource("a");
  addPatternSource("b");
  auto idle = addPatternSource("c");
  idle->active = false;
  idle->fbo = std::make_shared<ofFbo>();  // never allocated: no frame to save
  ASSERT_TRUE(ShaderChainerService::getService()->makeShader(ShaderTypeHSB));
  renderFrame();

  // A folder that cannot take files: nothing is reported as saved and nothing shown.
  dialogs->choose(folder.write("not-a-folder", "x"));
  service->saveAllScreenshots();
  EXPECT_EQ(dialogs->lastMessage, "Select folder to save screenshots");
  EXPECT_EQ(dialogs->lastFolder, ConfigService::getService()->exportsFolder());

  std::string shots = folder.path() + "/shots";
  fs::create_directories(shots);
  dialogs->choose(shots);
  service->saveAllScreenshots();
  std::vector<std::string> names;
  for (auto &entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 3u);
  std::string timestamp = names[0].substr(2, names[0].size() - 6);
  EXPECT_EQ(names, (std::vector<std::string>{"1-" + timestamp + ".jpg", "2-" + timestamp + ".jpg",
                                             "3-" + timestamp + ".jpg"}));
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{shots});
}

TEST_F(OutputWindowTest, RecordMenuStartsAndStopsTheRecording) {
  auto source = addPatternSource();
  renderFrame();
  auto output = std::make_shared<OutputWindow>(source->frame(), source);
  dialogs->choose(folder.path() + "/menu.mov");
  GuiDriver gui;
  auto draw = [&] { output->drawMenu(); };
  // An item of the menu's popup, once it is open.
  auto menuItem = [&](const char *label) {
    gui.frame(draw);
    ImGuiWindow *popup = ImGui::FindWindowByName("##Menu_00");
    return popup ? popup->GetID(label) : 0;
  };
  gui.click(gui.locate(gui.idOf("Record##pattern"), draw), draw);
  gui.click(gui.locate(menuItem("Start Recording"), draw), draw);
  EXPECT_TRUE(output->recorder.isRecording());
  gui.click(gui.locate(gui.idOf("Record##pattern"), draw), draw);
  gui.click(gui.locate(menuItem("Stop Recording"), draw), draw);
  EXPECT_FALSE(output->recorder.isRecording());
  waitForMovie(folder.path() + "/menu.mov");
  EXPECT_EQ(fileManager.shownFolders(), std::vector<std::string>{folder.path() + "/"});
}
