#include "ImGuiCompat.h"
#include "node_editor/NodeEditor.h"
#include "support/FileSizeLimit.h"
#include "support/InjectedFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace ed = ax::NodeEditor;

namespace {


#define EXPECT_VEC2_NEAR(expected, actual, tolerance)                                                                  \
  do {                                                                                                                 \
    const ImVec2 e_ = (expected), a_ = (actual);                                                                       \
    EXPECT_NEAR(e_.x, a_.x, tolerance);                                                                                \
    EXPECT_NEAR(e_.y, a_.y, tolerance);                                                                                \
  } while (0)

// Wheel amount that multiplies the zoom by `factor` with smooth zoom power 1.1.
float wheelFor(float factor) { return std::log(factor) / std::log(1.1f); }

// Drives Dear ImGui headlessly: a host window holds the canvas at a fixed place on screen,
// input is set before each frame, nothing is rendered.
class NodeEditorTest : public ::testing::Test {
protected:
  const ImVec2 canvasMin{100, 50};
  ImVec2 canvasSize{800, 600};

  void SetUp() override {
    context = ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 800);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    unsigned char *pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    settingsPath = folder.path() + "/NodeLayout.json";
    editor = createEditor();
  }

  void TearDown() override {
    ed::DestroyEditor(editor);
    ImGui::DestroyContext(context);
  }

  ed::EditorContext *createEditor() {
    ed::Config config;
    config.SettingsFile = settingsPath;
    config.NavigateButtonIndex = 1;
    config.ContextMenuButtonIndex = 1;
    config.DragButtonIndex = 0;
    config.SelectButtonIndex = 0;
    config.EnableSmoothZoom = true;
    config.SmoothZoomPower = 1.1f;
    config.CanvasSizeMode = ed::CanvasSizeMode::FitVerticalView;
    return ed::CreateEditor(&config);
  }

  void frame() {
    ImGuiIO &io = ImGui::GetIO();
    io.MousePos = mouse;
    io.MouseDown[0] = buttons[0];
    io.MouseDown[1] = buttons[1];
    io.MouseWheel = wheel;
    io.KeyCtrl = ctrl;
    wheel = 0;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (host)
      host();
    ImGui::SetCursorScreenPos(canvasMin);
    ed::SetCurrentEditor(editor);
    ed::Begin("Canvas", canvasSize);
    if (scene)
      scene();
    ed::End();
    if (afterCanvas)
      afterCanvas();
    ed::SetCurrentEditor(nullptr);
    ImGui::End();
    ImGui::Render();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i)
      frame();
  }
  void moveTo(const ImVec2 &p) {
    mouse = p;
    frame();
  }
  void press(int button = 0) {
    buttons[button] = true;
    frame();
  }
  void release(int button = 0) {
    buttons[button] = false;
    frame();
  }
  // Moves in a few steps while the buttons stay as they are.
  void glide(const ImVec2 &to, int steps = 4) {
    const ImVec2 from = mouse;
    for (int i = 1; i <= steps; ++i)
      moveTo(from + (to - from) * ((float)i / steps));
  }
  void click(const ImVec2 &p, int button = 0) {
    moveTo(p);
    press(button);
    release(button);
  }
  void drag(const ImVec2 &from, const ImVec2 &to, int button = 0) {
    moveTo(from);
    press(button);
    glide(to);
    release(button);
  }
  void zoomBy(float factor, const ImVec2 &at) {
    mouse = at;
    wheel = wheelFor(factor);
    frame();
  }

  // Queries made outside a frame need the editor current.
  template <typename F> auto query(F f) {
    ed::SetCurrentEditor(editor);
    auto result = f();
    ed::SetCurrentEditor(nullptr);
    return result;
  }
  ImVec2 toScreen(const ImVec2 &p) {
    return query([&] { return ed::CanvasToScreen(p); });
  }
  ImVec2 nodePosition(ed::NodeId id) {
    return query([&] { return ed::GetNodePosition(id); });
  }
  ImVec2 nodeCenterOnScreen(ed::NodeId id) {
    return query([&] { return ed::CanvasToScreen(ed::GetNodePosition(id) + ed::GetNodeSize(id) * 0.5f); });
  }
  // Centre of a pin's 20 x 20 box on screen.
  ImVec2 pinOnScreen(ed::PinId id) {
    return query([&] { return ed::CanvasToScreen(ed::GetPinPosition(id) + ImVec2(10, 10)); });
  }
  std::vector<uint64_t> selectedNodes() {
    return query([&] {
      std::vector<ed::NodeId> ids(ed::GetSelectedObjectCount());
      ids.resize(ed::GetSelectedNodes(ids.data(), (int)ids.size()));
      return std::vector<uint64_t>(ids.begin(), ids.end());
    });
  }
  std::vector<uint64_t> selectedLinks() {
    return query([&] {
      std::vector<ed::LinkId> ids(ed::GetSelectedObjectCount());
      ids.resize(ed::GetSelectedLinks(ids.data(), (int)ids.size()));
      return std::vector<uint64_t>(ids.begin(), ids.end());
    });
  }
  void place(ed::NodeId id, const ImVec2 &p) {
    query([&] {
      ed::SetNodePosition(id, p);
      return 0;
    });
  }
  void removeFiles() {
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
      std::filesystem::remove(entry.path());
  }
  // The names of the files in the settings folder but the settings file.
  std::vector<std::string> filesBesideSettings() {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path() != settingsPath)
        names.push_back(entry.path().filename());
    return names;
  }

  // A node with an input pin on the left, a 160 x 100 body and an output pin on the right.
  static void drawNode(ed::NodeId id, ed::PinId input, ed::PinId output) {
    ed::BeginNode(id);
    ed::BeginPin(input, ed::PinKind::Input);
    ImGui::Dummy(ImVec2(20, 20));
    ed::EndPin();
    ImGui::SameLine();
    ImGui::Dummy(ImVec2(160, 100));
    ImGui::SameLine();
    ed::BeginPin(output, ed::PinKind::Output);
    ImGui::Dummy(ImVec2(20, 20));
    ed::EndPin();
    ed::EndNode();
  }

  TempFolder folder;
  std::string settingsPath;
  ImGuiContext *context = nullptr;
  ed::EditorContext *editor = nullptr;
  std::function<void()> host, scene, afterCanvas;
  ImVec2 mouse{1200, 780};
  bool buttons[2] = {false, false};
  float wheel = 0;
  bool ctrl = false;
};

TEST_F(NodeEditorTest, DraggingANodeMovesItByTheMouseDeltaAtAnyZoom) {
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(zoom);
    ed::DestroyEditor(editor);
    std::filesystem::remove(settingsPath);
    editor = createEditor();
    place(1, ImVec2(40, 40));
    place(2, ImVec2(400, 300));
    scene = [] {
      drawNode(1, 11, 12);
      drawNode(2, 21, 22);
    };
    frames(2);
    zoomBy(zoom, ImVec2(300, 200));
    EXPECT_NEAR(zoom, query([] { return ed::GetCurrentZoom(); }), 1e-4);

    const ImVec2 start = nodePosition(1);
    const ImVec2 grab = nodeCenterOnScreen(1);
    drag(grab, grab + ImVec2(60, 40));
    EXPECT_VEC2_NEAR(start + ImVec2(60, 40) * (1.0f / zoom), nodePosition(1), 1e-3);
    EXPECT_VEC2_NEAR(ImVec2(400, 300), nodePosition(2), 1e-3);
  }
}

TEST_F(NodeEditorTest, DraggingFromPinToPinIsReportedAndAcceptedOnRelease) {
  for (bool reject : {false, true}) {
    SCOPED_TRACE(reject);
    place(1, ImVec2(0, 0));
    place(2, ImVec2(400, 150));
    std::vector<std::pair<uint64_t, uint64_t>> queried, accepted;
    scene = [&] {
      drawNode(1, 11, 12);
      drawNode(2, 21, 22);
      if (ed::BeginCreate()) {
        ed::PinId start, end;
        if (ed::QueryNewLink(&start, &end)) {
          queried.emplace_back(start, end);
          if (reject)
            ed::RejectNewItem();
          if (ed::AcceptNewItem())
            accepted.emplace_back(start, end);
        }
      }
      ed::EndCreate();
    };
    frames(2);
    moveTo(pinOnScreen(12));
    press();
    glide(pinOnScreen(21));
    ASSERT_FALSE(queried.empty());
    EXPECT_EQ((std::pair<uint64_t, uint64_t>(12, 21)), queried.back());
    EXPECT_TRUE(accepted.empty()) << "nothing is accepted before the release";

    release();
    frames(2);
    if (reject)
      EXPECT_TRUE(accepted.empty());
    else
      EXPECT_EQ((std::vector<std::pair<uint64_t, uint64_t>>{{12, 21}}), accepted);
    // A drag from a pin does not move its node.
    EXPECT_VEC2_NEAR(ImVec2(0, 0), nodePosition(1), 1e-3);
  }
}

TEST_F(NodeEditorTest, ClicksAndRectangleSelectNodesInOrder) {
  place(1, ImVec2(0, 0));
  place(2, ImVec2(300, 0));
  place(3, ImVec2(0, 300));
  scene = [] {
    drawNode(1, 11, 12);
    drawNode(2, 21, 22);
    drawNode(3, 31, 32);
  };
  frames(2);
  const ImVec2 background = toScreen(ImVec2(600, 400));

  click(nodeCenterOnScreen(2));
  EXPECT_EQ((std::vector<uint64_t>{2}), selectedNodes());
  ctrl = true;
  click(nodeCenterOnScreen(1));
  EXPECT_EQ((std::vector<uint64_t>{2, 1}), selectedNodes());
  click(nodeCenterOnScreen(2));
  EXPECT_EQ((std::vector<uint64_t>{1}), selectedNodes());
  ctrl = false;
  click(background);
  EXPECT_TRUE(selectedNodes().empty());

  // From below-right of node 2 up to above-left of node 1: nodes 1 and 2, not 3.
  drag(toScreen(ImVec2(560, 150)), toScreen(ImVec2(-20, -20)));
  frames(3);
  EXPECT_EQ((std::vector<uint64_t>{1, 2}), selectedNodes());
  EXPECT_EQ(2, query([] { return ed::GetSelectedObjectCount(); }));

  // Dragging one of the selected nodes moves both; a click on it then selects it alone.
  const ImVec2 grab = nodeCenterOnScreen(1);
  drag(grab, grab + ImVec2(0, 50));
  EXPECT_VEC2_NEAR(ImVec2(300, 50), nodePosition(2), 1e-3);
  click(nodeCenterOnScreen(1));
  EXPECT_EQ((std::vector<uint64_t>{1}), selectedNodes());

  query([] {
    ed::SelectNode(3, true);
    ed::DeselectNode(1);
    return 0;
  });
  EXPECT_EQ((std::vector<uint64_t>{3}), selectedNodes());
  EXPECT_TRUE(query([] { return ed::IsNodeSelected(3); }));
  query([] {
    ed::ClearSelection();
    return 0;
  });
  EXPECT_EQ(0, query([] { return ed::GetSelectedObjectCount(); }));
}

TEST_F(NodeEditorTest, RightDragPansAndRightClickOpensTheNodeContextMenu) {
  place(1, ImVec2(100, 100));
  std::vector<uint64_t> menus;
  ImVec2 mouseInCanvas, mouseSuspended;
  scene = [&] {
    drawNode(1, 11, 12);
    mouseInCanvas = ImGui::GetMousePos();
    ed::Suspend();
    mouseSuspended = ImGui::GetMousePos();
    ed::NodeId node;
    if (ed::ShowNodeContextMenu(&node))
      menus.push_back(node);
    ed::Resume();
  };
  frames(2);
  EXPECT_VEC2_NEAR(query([&] { return ed::ScreenToCanvas(mouse); }), mouseInCanvas, 1e-3);
  EXPECT_VEC2_NEAR(mouse, mouseSuspended, 1e-3);

  const ImVec2 before = nodeCenterOnScreen(1);
  drag(before, before + ImVec2(80, -30), 1);
  frames(2);
  EXPECT_VEC2_NEAR(before + ImVec2(80, -30), nodeCenterOnScreen(1), 1e-3);
  // Panning moves the view, not the node.
  EXPECT_VEC2_NEAR(ImVec2(100, 100), nodePosition(1), 1e-3);
  EXPECT_TRUE(menus.empty());

  click(nodeCenterOnScreen(1), 1);
  frames(2);
  EXPECT_EQ((std::vector<uint64_t>{1}), menus);

  click(toScreen(ImVec2(700, 500)), 1);
  EXPECT_EQ(1u, menus.size()) << "no node menu over the empty canvas";
}

TEST_F(NodeEditorTest, WheelZoomsAroundTheMouseAndConversionsRoundTrip) {
  frames(2);
  const ImVec2 at(500, 300);
  const ImVec2 under = query([&] { return ed::ScreenToCanvas(at); });
  zoomBy(1.1f * 1.1f * 1.1f, at);
  EXPECT_NEAR(1.331f, query([] { return ed::GetCurrentZoom(); }), 1e-3);
  EXPECT_VEC2_NEAR(at, toScreen(under), 0.5f);
  for (const ImVec2 &p : {ImVec2(-1000, 250), ImVec2(0, 0), ImVec2(12345.5f, -678.25f)})
    EXPECT_VEC2_NEAR(p, query([&] { return ed::ScreenToCanvas(ed::CanvasToScreen(p)); }), 0.5f);
}

TEST_F(NodeEditorTest, PositionsViewAndSelectionSurviveRecreatingTheEditor) {
  place(1, ImVec2(10, 20));
  place(7, ImVec2(123, 45)); // never drawn
  scene = [] { drawNode(1, 11, 12); };
  frames(2);
  const ImVec2 grab = nodeCenterOnScreen(1);
  drag(grab, grab + ImVec2(30, 30));
  drag(ImVec2(850, 600), ImVec2(800, 500), 1);
  zoomBy(1.5f, ImVec2(600, 300));
  const ImVec2 position = nodePosition(1);
  const ImVec2 onScreen = toScreen(ImVec2(250, 250));
  const float zoom = query([] { return ed::GetCurrentZoom(); });

  ed::DestroyEditor(editor);
  EXPECT_TRUE(std::filesystem::exists(settingsPath));
  EXPECT_FALSE(std::filesystem::exists(settingsPath + ".tmp"));
  editor = createEditor();
  frames(1);
  EXPECT_VEC2_NEAR(position, nodePosition(1), 1e-3);
  EXPECT_VEC2_NEAR(ImVec2(123, 45), nodePosition(7), 1e-3);
  EXPECT_NEAR(zoom, query([] { return ed::GetCurrentZoom(); }), 1e-4);
  EXPECT_VEC2_NEAR(onScreen, toScreen(ImVec2(250, 250)), 1e-2);
  EXPECT_EQ((std::vector<uint64_t>{1}), selectedNodes());
}

// A settings file that reads whole but is not used as it is (cut short, say by a power cut
// during a save, not an object, or holding bad entries) is ignored in whole or in part. Its bytes
// are copied beside it, and the editor then saves a good file in its place, so that the next
// start finds what it kept and makes no second copy.
TEST_F(NodeEditorTest, ABadSettingsFileIsCopiedAsItWasBeforeASaveReplacesIt) {
  struct Case {
    const char *content;
    ImVec2 node3;
    bool copied;
  };
  const Case cases[] = {
      {R"({"nodes": {"3": {"x": 1, "y": 2}}, "selec)", ImVec2(0, 0), true},
      {"{not json", ImVec2(0, 0), true},
      {"[1, 2]", ImVec2(0, 0), true},
      {R"({"nodes": {"x": 5, "2": {"x": "a"}, "3": {"x": 1, "y": 2}}, "view": {"zoom": -1}})", ImVec2(1, 2), true},
      {"", ImVec2(0, 0), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.content);
    ed::DestroyEditor(editor);
    removeFiles();
    std::ofstream(settingsPath) << c.content;
    testing::internal::CaptureStderr();
    editor = createEditor();
    EXPECT_VEC2_NEAR(c.node3, nodePosition(3), 1e-4);
    EXPECT_EQ(1.0f, query([] { return ed::GetCurrentZoom(); }));
    ed::DestroyEditor(editor);
    const std::string log = testing::internal::GetCapturedStderr();

    editor = createEditor();
    EXPECT_VEC2_NEAR(c.node3, nodePosition(3), 1e-4);
    const std::vector<std::string> others = filesBesideSettings();
    EXPECT_EQ(c.copied ? 1u : 0u, others.size()) << log;
    if (c.copied && others.size() == 1) {
      EXPECT_EQ(0u, others[0].rfind("NodeLayout.json.broken-", 0)) << others[0];
      EXPECT_EQ(c.content, folder.read(others[0]));
      EXPECT_NE(log.find("Kept a copy of " + settingsPath + " as it was as " + folder.path() + "/" + others[0]),
                std::string::npos)
          << log;
    }
  }
}

// Where no copy can be made (here the disk takes no file as large as the bad one), nothing is
// saved over the file; a sync that fails leaves the old file, not one that may be lost.
TEST_F(NodeEditorTest, ASettingsFileIsNotReplacedWhereItsCopyOrTheSaveCannotReachTheDisk) {
  enum class Fault { NoRoomForACopy, SyncFails };
  for (Fault fault : {Fault::NoRoomForACopy, Fault::SyncFails}) {
    SCOPED_TRACE(int(fault));
    ed::DestroyEditor(editor);
    removeFiles();
    const std::string before = fault == Fault::NoRoomForACopy
                                   ? R"({"nodes": {"3": {"x": 1, "y": 2)" + std::string(100000, ' ')
                                   : R"({"nodes": {"3": {"x": 1, "y": 2}}})";
    std::ofstream(settingsPath) << before;
    testing::internal::CaptureStderr();
    {
      InjectedFaults faults;
      std::optional<FileSizeLimit> limit;
      if (fault == Fault::NoRoomForACopy)
        limit.emplace(50000);
      else
        faults.failSyncs();
      editor = createEditor();
      place(5, ImVec2(5, 5));
      ed::DestroyEditor(editor);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before, folder.read("NodeLayout.json")) << log;
    EXPECT_TRUE(filesBesideSettings().empty()) << "no part of a copy or a save is left";
    EXPECT_NE(log.find(fault == Fault::NoRoomForACopy ? "Cannot keep a copy of " + settingsPath
                                                       : "Cannot save settings file " + settingsPath),
              std::string::npos)
        << log;
    editor = createEditor();
  }
}

// A settings file whose reads fail (a flaky drive, a network home, a sector read that fails once)
// is not taken for a bad one that the editor may replace: the log names it and the error, and
// its bytes outlive the save the editor makes when it goes, under a second name beside it, or,
// where none can be given, in the file itself.
TEST_F(NodeEditorTest, ASettingsFileThatCannotBeReadOutlivesTheSaveThatFollows) {
  const std::string saved = R"({"nodes": {"3": {"x": 1, "y": 2}}, "selection": [3]})";
  enum class Fault { EveryRead, FirstReadOnce, EveryReadAndLinks };
  for (Fault fault : {Fault::EveryRead, Fault::FirstReadOnce, Fault::EveryReadAndLinks}) {
    SCOPED_TRACE(int(fault));
    ed::DestroyEditor(editor);
    removeFiles();
    std::ofstream(settingsPath) << saved;
    testing::internal::CaptureStderr();
    {
      InjectedFaults faults;
      if (fault == Fault::FirstReadOnce)
        faults.failRead(settingsPath, 1);
      else
        faults.failEveryRead(settingsPath);
      if (fault == Fault::EveryReadAndLinks)
        faults.failLinks();
      editor = createEditor();
      place(5, ImVec2(5, 5));
      ed::DestroyEditor(editor);
      EXPECT_GE(faults.reads(), 1) << "the editor reads the file";
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cannot read " + settingsPath + ": Input/output error"), std::string::npos) << log;

    std::vector<std::string> holding;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
      if (folder.read(entry.path().filename()) == saved)
        holding.push_back(entry.path().filename());
    ASSERT_EQ(holding.size(), 1u) << log;
    editor = createEditor();
    if (fault == Fault::EveryReadAndLinks) {
      EXPECT_EQ(holding[0], "NodeLayout.json") << "nothing is saved over it";
      EXPECT_VEC2_NEAR(ImVec2(1, 2), nodePosition(3), 1e-4);
    } else {
      EXPECT_EQ(holding[0].rfind("NodeLayout.json.unreadable-", 0), 0u) << holding[0];
      EXPECT_VEC2_NEAR(ImVec2(5, 5), nodePosition(5), 1e-4); // the editor saved its own
    }
  }
}

// A settings file whose bytes could not be kept aside as the editor started (its reads and links
// failed, or no copy fitted on the disk) is held from the saves; each save tries again to keep
// them. While that fails the edits stay unsaved, and once it works they are saved with the old
// bytes kept beside.
TEST_F(NodeEditorTest, AHeldSettingsFileIsSavedOnceASaveCanKeepItsBytes) {
  enum class Fault { ReadsAndLinks, NoRoomForACopy };
  for (Fault fault : {Fault::ReadsAndLinks, Fault::NoRoomForACopy}) {
    SCOPED_TRACE(int(fault));
    ed::DestroyEditor(editor);
    removeFiles();
    const std::string before = fault == Fault::ReadsAndLinks
                                   ? R"({"nodes": {"3": {"x": 1, "y": 2}}})"
                                   : R"({"nodes": {"3": {"x": 1, "y": 2)" + std::string(100000, ' ');
    std::ofstream(settingsPath) << before;
    testing::internal::CaptureStderr();
    {
      InjectedFaults faults;
      std::optional<FileSizeLimit> limit;
      if (fault == Fault::ReadsAndLinks) {
        faults.failEveryRead(settingsPath);
        faults.failLinks();
      } else {
        limit.emplace(50000);
      }
      editor = createEditor();
      place(5, ImVec2(5, 5));
      frames(60); // the save after an edit, refused
    }
    EXPECT_EQ(before, folder.read("NodeLayout.json"));
    EXPECT_TRUE(filesBesideSettings().empty());
    ed::DestroyEditor(editor);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Not saving over " + settingsPath), std::string::npos) << log;

    const std::vector<std::string> others = filesBesideSettings();
    ASSERT_EQ(1u, others.size()) << log;
    EXPECT_EQ(before, folder.read(others[0]));
    EXPECT_NE(log.find(settingsPath + " is kept as " + folder.path() + "/" + others[0]), std::string::npos) << log;
    editor = createEditor();
    EXPECT_VEC2_NEAR(ImVec2(5, 5), nodePosition(5), 1e-4);
  }
}

// A held settings file whose folder is away when the editor saves (a drive unplugged for a
// moment) stays held: once the folder is back, a save with no room for a copy still leaves the
// file as it was, and the quit's save, with room, keeps the old bytes beside it.
TEST_F(NodeEditorTest, AHeldSettingsFileStaysHeldThroughASaveWhileItsFolderIsAway) {
  ed::DestroyEditor(editor);
  removeFiles();
  const std::string before = R"({"nodes": {"3": {"x": 1, "y": 2)" + std::string(100000, ' ');
  std::ofstream(settingsPath) << before;
  const std::string away = folder.path() + "-away";
  testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(50000);
    editor = createEditor();
    place(5, ImVec2(5, 5));
    std::filesystem::rename(folder.path(), away);
    frames(60); // the save after the edit, with the folder away
    std::filesystem::rename(away, folder.path());
    place(6, ImVec2(6, 6));
    frames(60); // the save after the next edit, with no room for a copy
  }
  EXPECT_EQ(before, folder.read("NodeLayout.json"));
  EXPECT_TRUE(filesBesideSettings().empty());
  ed::DestroyEditor(editor);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Not saving over " + settingsPath + ", which could not be copied aside (File too large)"),
            std::string::npos)
      << log;

  const std::vector<std::string> others = filesBesideSettings();
  ASSERT_EQ(1u, others.size()) << log;
  EXPECT_EQ(before, folder.read(others[0]));
  editor = createEditor();
  EXPECT_VEC2_NEAR(ImVec2(6, 6), nodePosition(6), 1e-4);
}

TEST_F(NodeEditorTest, WidgetsInsideNodesTakeClicksAtHalfZoom) {
  place(1, ImVec2(50, 50));
  int pressed = 0, innerPressed = 0;
  scene = [&] {
    ed::BeginNode(1);
    if (ImGui::Button("Press", ImVec2(120, 40)))
      ++pressed;
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("tip");
    ImGui::BeginChild("inner", ImVec2(200, 100), true);
    if (ImGui::Button("Inner", ImVec2(120, 40)))
      ++innerPressed;
    ImGui::EndChild();
    ed::EndNode();
  };
  frames(2);
  zoomBy(0.5f, ImVec2(200, 100));
  frames(2);
  const ImVec2 node = nodePosition(1);
  const ImVec2 padding(8, 8);
  const ImVec2 button = toScreen(node + padding + ImVec2(60, 20));
  click(button);
  EXPECT_EQ(1, pressed);
  // Its tooltip shows next to the mouse on screen, not at the mouse's canvas coordinates.
  const ImGuiWindow *tooltip = ImGui::FindWindowByName("##Tooltip_00");
  ASSERT_NE(nullptr, tooltip);
  EXPECT_EQ(ImGui::GetFrameCount(), tooltip->LastFrameActive);
  EXPECT_NEAR(button.x + 16, tooltip->Pos.x, 8);
  EXPECT_NEAR(button.y + 8, tooltip->Pos.y, 16);

  // The child window's first button sits inside its window padding.
  const ImVec2 inner = toScreen(node + padding + ImVec2(0, 40 + ImGui::GetStyle().ItemSpacing.y) +
                                ImGui::GetStyle().WindowPadding + ImVec2(60, 20));
  click(inner);
  EXPECT_EQ(1, innerPressed);

  // A drag that starts on a button is the button's, not the node's.
  drag(button, button + ImVec2(80, 80));
  EXPECT_VEC2_NEAR(node, nodePosition(1), 1e-3);
}

TEST_F(NodeEditorTest, LinksAreSelectableOnlyWhileBothPinsAreDrawn) {
  place(1, ImVec2(0, 0));
  place(2, ImVec2(500, 250));
  bool drawSecond = true;
  scene = [&] {
    drawNode(1, 11, 12);
    if (drawSecond)
      drawNode(2, 21, 22);
    ed::Link(100, 12, 21);
  };
  frames(2);
  // The curve's midpoint lies halfway between the two pin anchors.
  const ImVec2 start = query([] { return ed::GetPinPosition(12) + ImVec2(20, 10); });
  const ImVec2 end = query([] { return ed::GetPinPosition(21) + ImVec2(0, 10); });
  const ImVec2 middle = toScreen((start + end) * 0.5f);

  click(middle);
  EXPECT_EQ((std::vector<uint64_t>{100}), selectedLinks());
  EXPECT_TRUE(selectedNodes().empty());

  drawSecond = false;
  frames(2);
  click(middle);
  EXPECT_TRUE(selectedLinks().empty());
}

TEST_F(NodeEditorTest, HoverQueriesReportTheNodeAndPinUnderTheMouse) {
  place(1, ImVec2(0, 0));
  ImVec2 pinMin;
  ed::NodeId hoveredNode = 99;
  ed::PinId hoveredPin = 99;
  scene = [&] {
    drawNode(1, 11, 12);
    ed::BeginNode(2);
    ed::BeginPin(21, ed::PinKind::Input);
    ImGui::Dummy(ImVec2(20, 20));
    pinMin = ImGui::GetItemRectMin();
    ed::EndPin();
    ed::EndNode();
  };
  afterCanvas = [&] {
    hoveredNode = ed::GetHoveredNode();
    hoveredPin = ed::GetHoveredPin();
  };
  place(2, ImVec2(300, 200));
  frames(2);
  EXPECT_VEC2_NEAR(pinMin, query([] { return ed::GetPinPosition(21); }), 1e-3);

  struct Case {
    ImVec2 at;
    uint64_t node, pin;
  };
  const Case cases[] = {
      {pinOnScreen(12), 1, 12},
      {nodeCenterOnScreen(1), 1, 0},
      {pinOnScreen(21), 2, 21},
      {toScreen(ImVec2(700, 500)), 0, 0},
  };
  for (const Case &c : cases) {
    moveTo(c.at);
    frame();
    EXPECT_EQ(c.node, hoveredNode.Get());
    EXPECT_EQ(c.pin, hoveredPin.Get());
  }
}

TEST_F(NodeEditorTest, NodesAreSizedByContentAndPaddingAndStylesPopBack) {
  place(1, ImVec2(0, 0));
  bool padded = false;
  scene = [&] {
    if (padded)
      ed::PushStyleVar(ed::StyleVar_NodePadding, ImVec4(10, 20, 30, 40));
    ed::BeginNode(1);
    ImGui::Dummy(ImVec2(200, 100));
    ed::EndNode();
    if (padded)
      ed::PopStyleVar();
  };
  frames(2);
  const ImVec2 plain = query([] { return ed::GetNodeSize(1); });
  padded = true;
  frames(1);
  EXPECT_VEC2_NEAR(ImVec2(240, 160), query([] { return ed::GetNodeSize(1); }), 1e-3);
  padded = false;
  frames(1);
  EXPECT_VEC2_NEAR(plain, query([] { return ed::GetNodeSize(1); }), 1e-3);
}

TEST_F(NodeEditorTest, ShrinkingTheCanvasKeepsTheVisibleHeight) {
  frames(2);
  const ImVec2 topLeft = query([&] { return ed::ScreenToCanvas(canvasMin); });
  const ImVec2 bottom = query([&] { return ed::ScreenToCanvas(canvasMin + canvasSize); });
  canvasSize.y = 300;
  frames(1);
  EXPECT_NEAR(0.5f, query([] { return ed::GetCurrentZoom(); }), 1e-4);
  EXPECT_VEC2_NEAR(topLeft, query([&] { return ed::ScreenToCanvas(canvasMin); }), 1e-3);
  EXPECT_NEAR(bottom.y, query([&] { return ed::ScreenToCanvas(canvasMin + canvasSize); }).y, 1e-2);
}

// Into the whole canvas, into the part of it the host shows when a column of the host covers
// the canvas's right half, and into the lower left quarter the host asks for, there at once.
TEST_F(NodeEditorTest, NavigateToContentShowsEveryNodeInThePartShownOrAsked) {
  place(1, ImVec2(-500, -200));
  place(2, ImVec2(3000, 2000));
  scene = [] {
    drawNode(1, 11, 12);
    drawNode(2, 21, 22);
  };
  struct Case {
    const char *what;
    ImRect shown, into; // into: empty for the part shown
  };
  const ImRect whole(canvasMin, canvasMin + canvasSize);
  const ImRect leftHalf(canvasMin, canvasMin + canvasSize * ImVec2(0.5f, 1));
  const ImRect lowerLeft(canvasMin + canvasSize * ImVec2(0, 0.5f), canvasMin + canvasSize * ImVec2(0.5f, 1));
  for (const Case &c : {Case{"whole", whole, {}}, Case{"left half shown", leftHalf, {}},
                        Case{"into the lower left quarter", whole, lowerLeft}}) {
    SCOPED_TRACE(c.what);
    host = [&] { ImGui::PushClipRect(ImVec2(0, 0), c.shown.Max, true); };
    afterCanvas = [] { ImGui::PopClipRect(); };
    frames(2);
    const bool asked = c.into.GetArea() > 0;
    query([&] {
      if (asked) ed::NavigateToContent(c.into.Min, c.into.Max, 0.0f);
      else ed::NavigateToContent(0.0f);
      return 0;
    });
    const ImRect target = asked ? c.into : c.shown;
    auto expectFitted = [&](const char *when) {
      SCOPED_TRACE(when);
      ImRect content(toScreen(nodePosition(1)), toScreen(nodePosition(1)));
      for (ed::NodeId id : {ed::NodeId(1), ed::NodeId(2)}) {
        const ImVec2 size = query([&] { return ed::GetNodeSize(id); });
        const ImRect node(toScreen(nodePosition(id)), toScreen(nodePosition(id) + size));
        EXPECT_TRUE(target.Contains(node)) << id.Get() << " reaches " << node.Max.x << "," << node.Max.y
                                           << ", fitted into " << target.Max.x << "," << target.Max.y;
        content.Add(node);
      }
      // Fitted, not merely small: the nodes span the rectangle one way.
      EXPECT_GT(std::max(content.GetWidth() / target.GetWidth(), content.GetHeight() / target.GetHeight()), 0.5f);
      EXPECT_LE(query([] { return ed::GetCurrentZoom(); }), 1.0f);
    };
    if (asked) expectFitted("before the next frame");
    frames(2);
    expectFitted("two frames later");
  }
}

// Bounding box on screen of every vertex of one colour in the rendered frame.
ImVec4 boundsOfColor(ImU32 color) {
  ImVec4 bounds(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
  const ImDrawData *data = ImGui::GetDrawData();
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const ImDrawVert &v : data->CmdLists[i]->VtxBuffer)
      if (v.col == color)
        bounds = ImVec4(std::min(bounds.x, v.pos.x), std::min(bounds.y, v.pos.y), std::max(bounds.z, v.pos.x),
                        std::max(bounds.w, v.pos.y));
  return bounds;
}

TEST_F(NodeEditorTest, DrawingInsideNodesLandsWhereTheViewShowsIt) {
  const ImU32 red = IM_COL32(255, 0, 0, 255), green = IM_COL32(0, 255, 0, 255);
  place(1, ImVec2(40, 60));
  ImVec2 childMin, childMax;
  scene = [&] {
    ed::PushStyleColor(ed::StyleColor_NodeBg, ImVec4(1, 0, 0, 1));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 1, 0, 1));
    ed::BeginNode(1);
    ImGui::Dummy(ImVec2(200, 50));
    ImGui::BeginChild("inner", ImVec2(150, 80));
    ImGui::EndChild();
    childMin = ImGui::GetItemRectMin();
    childMax = ImGui::GetItemRectMax();
    ed::EndNode();
    ImGui::PopStyleColor();
    ed::PopStyleColor();
  };
  frames(2);
  zoomBy(2.0f, ImVec2(300, 200));
  drag(ImVec2(850, 600), ImVec2(820, 580), 1);

  const ImVec2 nodeMin = toScreen(nodePosition(1));
  const ImVec2 nodeMax = toScreen(nodePosition(1) + query([] { return ed::GetNodeSize(1); }));
  const ImVec4 node = boundsOfColor(red);
  EXPECT_VEC2_NEAR(nodeMin, ImVec2(node.x, node.y), 1.5f);
  EXPECT_VEC2_NEAR(nodeMax, ImVec2(node.z, node.w), 1.5f);
  const ImVec4 child = boundsOfColor(green);
  EXPECT_VEC2_NEAR(toScreen(childMin), ImVec2(child.x, child.y), 1.5f);
  EXPECT_VEC2_NEAR(toScreen(childMax), ImVec2(child.z, child.w), 1.5f);
}

TEST_F(NodeEditorTest, ADropRightAfterEndLandsOnTheCanvasAndNamesTheHoveredNode) {
  place(1, ImVec2(200, 200));
  scene = [] { drawNode(1, 11, 12); };
  int dropped = 0;
  ed::NodeId dropNode;
  host = [] {
    ImGui::Button("Source", ImVec2(60, 30));
    if (ImGui::BeginDragDropSource()) {
      const int payload = 42;
      ImGui::SetDragDropPayload("NewShader", &payload, sizeof(payload));
      ImGui::EndDragDropSource();
    }
  };
  afterCanvas = [&] {
    if (ImGui::BeginDragDropTarget()) {
      if (const ImGuiPayload *payload = ImGui::AcceptDragDropPayload("NewShader")) {
        EXPECT_EQ(42, *(const int *)payload->Data);
        ++dropped;
        dropNode = ed::GetHoveredNode();
      }
      ImGui::EndDragDropTarget();
    }
  };
  frames(2);
  drag(ImVec2(30, 15), nodeCenterOnScreen(1));
  EXPECT_EQ(1, dropped);
  EXPECT_EQ(1u, dropNode.Get());
  EXPECT_VEC2_NEAR(ImVec2(200, 200), nodePosition(1), 1e-3);
}

} // namespace

TEST_F(NodeEditorTest, LinksAreDrawnOverChildWindowsInsideNodes) {
  // A node whose body is a child window, with a link passing right over it.
  place(1, ImVec2(0, 0));
  place(2, ImVec2(300, 0));
  place(3, ImVec2(600, 0));
  scene = [&] {
    drawNode(1, 11, 12);
    ed::BeginNode(2);
    ImGui::BeginChild("panel", ImVec2(200, 200), false);
    ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetWindowPos(), ImGui::GetWindowPos() + ImVec2(200, 200),
                                              IM_COL32(0, 0, 255, 255));
    ImGui::EndChild();
    ed::EndNode();
    drawNode(3, 31, 32);
    ed::Link(100, 12, 31, ImVec4(1, 0, 0, 1));
  };
  frames(2);
  // Draw lists render in order: the link's must come after the child window's.
  const ImU32 linkColor = IM_COL32(255, 0, 0, 255), panelColor = IM_COL32(0, 0, 255, 255);
  int linkList = -1, panelList = -1;
  ImDrawData *data = ImGui::GetDrawData();
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const ImDrawVert &vertex : data->CmdLists[i]->VtxBuffer) {
      if (vertex.col == linkColor && linkList < 0)
        linkList = i;
      if (vertex.col == panelColor && panelList < 0)
        panelList = i;
    }
  ASSERT_GE(linkList, 0);
  ASSERT_GE(panelList, 0);
  EXPECT_GT(linkList, panelList);
  // The layer of links takes no input: the node's child window stays hoverable under it.
  moveTo(toScreen(ImVec2(400, 100)));
  EXPECT_EQ(2u, query([] { return ed::GetHoveredNode().Get(); }));
}
