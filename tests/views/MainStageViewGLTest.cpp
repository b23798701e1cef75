#include "ofAppRunner.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/FontService.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "core/UIStrings.h"
#include "audio/AudioSourceService.h"
#include "audio/FileAudioSource.h"
#include "editor/CommandExecutor.h"
#include "editor/NodeLayoutView.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "editor/TutorialView.h"
#include "graph/ShaderChainerService.h"
#include "implot/implot.h"
#include "ofBaseApp.h"
#include "ofFbo.h"
#include "ofSystemUtils.h"
#include "online/LibraryFile.h"
#include "online/LibraryService.h"
#include "params/FavoriteParameter.h"
#include "params/OscillationService.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "params/WaveformOscillator.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "support/HeldAudioSource.h"
#include "support/TestMovie.h"
#include "widgets/CommonViews.h"
#include "widgets/ConfirmationDialog.h"
#include "views/MainStageView.h"

#include <backends/imgui_impl_opengl3.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <nlohmann/json.hpp>
#include <cfloat>
#include <functional>
#include <set>
#include <sstream>

namespace {
// The application's flags but for NoBringToFrontOnFocus, which would keep the window under the
// driver's own window.
constexpr ImGuiWindowFlags MainStageFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                            ImGuiWindowFlags_MenuBar;

// Cancels every dialog and keeps the titles it was asked with, in order.
struct CancellingDialogs : ofDialogProvider {
  std::vector<std::string> asked;
  void show(const ofFileDialogRequest &request, ofFileDialogAnswer answer) override {
    asked.push_back(request.title);
    answer({});
  }
};

// The active window whose name carries this child id.
ImGuiWindow *child(const std::string &id) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && std::string(window->Name).find("/" + id + "_") != std::string::npos) return window;
  return nullptr;
}

// The first tile drawn inside a browser panel.
ImGuiWindow *firstTile(const std::string &panel) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows) {
    std::string name = window->Name;
    if (window->Active && name.find("/" + panel + "_") != std::string::npos && name.find("/##tile_") != std::string::npos)
      return window;
  }
  return nullptr;
}

// Calls f for every vertex of a glyph that the window drew this frame, with the clip rectangle
// it was drawn under; shapes and pictures are left out.
void forEachGlyphVertex(ImGuiWindow *window, const std::function<void(const ImDrawVert &, const ImVec4 &)> &f) {
  const ImDrawList *list = window->DrawList;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (const ImDrawCmd &command : list->CmdBuffer) {
    if (command.UserCallback || command.TextureId != ImGui::GetIO().Fonts->TexID) continue;
    for (unsigned i = command.IdxOffset; i < command.IdxOffset + command.ElemCount; ++i) {
      const ImDrawVert &vertex = list->VtxBuffer[command.VtxOffset + list->IdxBuffer[i]];
      if (vertex.uv.x != white.x || vertex.uv.y != white.y) f(vertex, command.ClipRect);
    }
  }
}

// Where the window's text lies; an empty rectangle when it drew none.
ImRect textBounds(ImGuiWindow *window) {
  ImRect bounds(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  forEachGlyphVertex(window, [&](const ImDrawVert &vertex, const ImVec4 &) { bounds.Add(vertex.pos); });
  return bounds;
}

// Glyph corners past the edge they were clipped at: a label cut off.
int cutGlyphCorners(ImGuiWindow *window) {
  int cut = 0;
  forEachGlyphVertex(window, [&](const ImDrawVert &vertex, const ImVec4 &clip) {
    cut += vertex.pos.x < clip.x - 0.5f || vertex.pos.x > clip.z + 0.5f || vertex.pos.y < clip.y - 0.5f ||
           vertex.pos.y > clip.w + 0.5f;
  });
  return cut;
}

std::string describe(const ImRect &rect) {
  return "(" + std::to_string(int(rect.Min.x)) + "," + std::to_string(int(rect.Min.y)) + ")-(" +
         std::to_string(int(rect.Max.x)) + "," + std::to_string(int(rect.Max.y)) + ")";
}
} // namespace

class MainStageViewGL : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    FontService *fonts = FontService::getService();
    if (fonts->normalSet.atlas == nullptr) fonts->setup();
    fonts->selectFontSet(1);
    if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
    if (!ImPlot::GetCurrentContext()) ImPlot::CreateContext();
    if (TimeService::getService()->timeSpeed->paramId.empty()) TimeService::getService()->setup();
    ofSetDialogProvider(dialogs);
    // The main window is the test context's hidden one: the layout reads its size.
    GLTestContext::window()->setWindowShape(1440, 900);
    // The welcome screen's modal would take the pointer from the panels.
    layout->showWelcomeScreen = false;
    view.setup();
  }
  void TearDown() override {
    GLTestContext::window()->setWindowShape(64, 64);
    ofSetDialogProvider(nullptr);
    GraphGLTest::TearDown();
  }

  // The "Main Stage" window as the application draws it; the columns' widths are read before
  // the window closes them.
  GuiDriver::Draw mainWindow = [this] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(gui.io().DisplaySize);
    ImGui::Begin("Main Stage", nullptr, MainStageFlags);
    browser = layout->browserSize();
    view.draw();
    columns.clear();
    for (int i = 0; i < ImGui::GetColumnsCount(); ++i) columns.push_back(ImGui::GetColumnWidth(i));
    ImGui::End();
  };
  // One frame of it.
  void frame() {
    gui.frame(mainWindow);
    // As the app does once the frame's GUI is rendered: removals asked for while drawing.
    ShaderChainerService::getService()->guiRendered();
    view.update();
  }

  // The text the frame wrote, through Dear ImGui's log.
  std::string frameText() {
    std::string text;
    gui.frame([&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(gui.io().DisplaySize);
      ImGui::Begin("Main Stage", nullptr, MainStageFlags);
      // Logging ends with the window, so it is read before.
      ImGui::LogToBuffer();
      view.draw();
      text = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
      ImGui::End();
    });
    return text;
  }

  void release(int key) {
    view.keyPressed(key);
    view.keyReleased(key);
  }

  // A press at from, a drag over a few frames and the release at to, each frame the whole view.
  void drag(ImVec2 from, ImVec2 to) {
    gui.io().MousePos = from;
    frame();
    gui.io().MouseDown[0] = true;
    frame();
    for (int step = 1; step <= 4; ++step) {
      gui.io().MousePos = from + (to - from) * (step / 4.0f);
      frame();
    }
    gui.io().MouseDown[0] = false;
    frame();
  }
  void click(ImVec2 at) {
    gui.io().MousePos = at;
    frame();
    gui.io().MouseDown[0] = true;
    frame();
    gui.io().MouseDown[0] = false;
    frame();
  }
  void selectOnCanvas(const std::vector<std::shared_ptr<Connectable>> &nodes) {
    NodeLayoutView *canvas = NodeLayoutView::getService();
    ax::NodeEditor::SetCurrentEditor(canvas->editorContext);
    bool append = false;
    for (auto &node : nodes) {
      ax::NodeEditor::SelectNode(canvas->nodeForId(node->id())->id, append);
      append = true;
    }
    ax::NodeEditor::SetCurrentEditor(nullptr);
    frame();
    frame();
  }

  LayoutStateService *layout = LayoutStateService::getService();
  std::shared_ptr<CancellingDialogs> dialogs = std::make_shared<CancellingDialogs>();
  GuiDriver gui{ImVec2(1440, 900)};
  MainStageView view;
  ImVec2 browser;
  std::vector<float> columns;
};

TEST_F(MainStageViewGL, TwoColumnsUntilANodeIsSelectedThenTheSettingsColumn) {
  frame();
  frame();
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_FLOAT_EQ(browser.x, 321);  // 1440 / 5 is below the minimum
  EXPECT_FLOAT_EQ(columns[0], 321);
  EXPECT_NEAR(columns[1], 1440 - 321, 8) << "the rest of the window's inner width";
  ASSERT_NE(child("##sourceBrowser"), nullptr);
  EXPECT_FLOAT_EQ(child("##sourceBrowser")->Size.x, 321 - 18);
  EXPECT_EQ(child("##shaderInfo"), nullptr);

  // The canvas owns the selection: a node selected on it gets the settings column.
  auto source = addPatternSource();
  frame();
  selectOnCanvas({source});
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_FLOAT_EQ(columns[1], 1440 - 2 * 321);
  EXPECT_NEAR(columns[2], 321, 8);
  ASSERT_NE(child("##shaderInfo"), nullptr);
  EXPECT_FLOAT_EQ(child("##shaderInfo")->Size.x, 321);

  // A window narrower than two browser columns leaves the canvas nothing, and still draws.
  GLTestContext::window()->setWindowShape(500, 900);
  frame();
  frame();
  EXPECT_EQ(columns.size(), 3u);
  GLTestContext::window()->setWindowShape(1440, 900);

  // Stage mode hides the settings column.
  layout->stageModeEnabled = true;
  frame();
  EXPECT_EQ(columns.size(), 2u);
}

TEST_F(MainStageViewGL, CollapsedPanelsGiveTheirHeightToTheOpenOnes) {
  frame();
  frame();
  float h = browser.y;
  ASSERT_GT(h, 100);
  for (const char *id : {"##sourceBrowser", "##shaderBrowser", "##libraryOscillatorBrowser"})
    EXPECT_NEAR(child(id)->Size.y, h, 1) << id;

  view.sourcesCollapsed = true;
  frame();
  frame();
  EXPECT_FLOAT_EQ(child("##sourceBrowser")->Size.y, 56);
  // Child sizes are whole pixels.
  EXPECT_NEAR(child("##shaderBrowser")->Size.y, (3 * h - 56) / 2, 1);
  EXPECT_NEAR(child("##libraryOscillatorBrowser")->Size.y, (3 * h - 56) / 2, 1);

  view.utilityCollapsed = true;
  frame();
  frame();
  EXPECT_NEAR(child("##shaderBrowser")->Size.y, 3 * h - 112, 1);
  EXPECT_EQ(MainStageView::openPanelHeight(3, h), h);
}

TEST_F(MainStageViewGL, UtilityPanelKeepsTheClickedTabAndShowsTheOscillatorsEmptyText) {
  frame();
  ImGuiWindow *panel = child("##libraryOscillatorBrowser");
  ASSERT_NE(panel, nullptr);
  // The "Oscillators" tab of the panel's tab bar.
  ImGuiID barId = ImHashStr("##LibraryOscillatorTabBar", 0, panel->ID);
  ImGuiTabBar *bar = ImGui::GetCurrentContext()->TabBars.GetByKey(barId);
  ASSERT_NE(bar, nullptr);
  ImGuiTabItem *tab = ImGui::TabBarFindTabByID(bar, ImHashStr("Oscillators", 0, barId));
  ASSERT_NE(tab, nullptr);
  ImGuiID tabId = tab->ID;
  bool found = false;
  for (float x = bar->BarRect.Min.x + 2; x < bar->BarRect.Max.x && !found; x += 6) {
    gui.io().MousePos = ImVec2(x, bar->BarRect.GetCenter().y);
    frame();
    found = ImGui::GetCurrentContext()->HoveredId == tabId;
  }
  ASSERT_TRUE(found);
  gui.io().MouseDown[0] = true;
  frame();
  gui.io().MouseDown[0] = false;
  frame();
  EXPECT_EQ(layout->libraryTab, 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(layout->libraryTab, 1);
  ASSERT_TRUE(OscillationService::getService()->activeOscillators().empty());
  EXPECT_NE(frameText().find("No active Oscillators"), std::string::npos);

  layout->libraryTab = 2;
  frame();
  std::string text = frameText();
  EXPECT_NE(text.find("Time Speed"), std::string::npos);
  EXPECT_NE(text.find("Time Offset"), std::string::npos);
}

TEST_F(MainStageViewGL, ShortcutsActOnReleaseWithCtrlHeld) {
  CommandExecutor *commands = CommandExecutor::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  auto shader = commands->addShader(ShaderTypeBlur);
  ASSERT_TRUE(shader);
  ASSERT_EQ(graph->allShaders().size(), 1u);

  view.keyPressed(OF_KEY_COMMAND);
  view.keyPressed('z');
  EXPECT_EQ(graph->allShaders().size(), 1u) << "a press does nothing";
  view.keyReleased('z');
  EXPECT_EQ(graph->allShaders().size(), 0u);
  release('y');
  EXPECT_EQ(graph->allShaders().size(), 1u);

  frame();
  selectOnCanvas({graph->allShaders().front()});
  release('c');
  release('v');
  EXPECT_EQ(graph->allShaders().size(), 2u);

  release('b');
  EXPECT_TRUE(layout->stageModeEnabled);
  release('b');
  EXPECT_FALSE(layout->stageModeEnabled);

  release('k');  // every ring gets fresh frames; nothing to see but that it runs

  release('o');
  release('s');  // no workspace open: asks for a file
  view.keyPressed(OF_KEY_SHIFT);
  release('s');
  view.keyReleased(OF_KEY_SHIFT);
  EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"Open Workspace", "Save Workspace", "Save Workspace"}));

  release('n');
  ASSERT_TRUE(ConfirmationDialog::isOpen());
  EXPECT_EQ(ConfirmationDialog::title(), "New Workspace");
  EXPECT_EQ(graph->allShaders().size(), 2u) << "nothing is cleared before the answer";
  ConfirmationDialog::confirm();
  EXPECT_TRUE(graph->allShaders().empty());
  EXPECT_TRUE(NodeLayoutView::getService()->nodesById.empty()) << "the canvas forgets its records";
  EXPECT_FALSE(commands->canUndo());
  EXPECT_FALSE(ConfigService::getService()->hasWorkspace());

  view.keyReleased(OF_KEY_COMMAND);
  commands->addShader(ShaderTypeBlur);
  release('z');
  EXPECT_EQ(graph->allShaders().size(), 1u) << "z without Ctrl is no shortcut";
}

TEST_F(MainStageViewGL, KeysTypedIntoATextFieldAreNoShortcuts) {
  CommandExecutor *commands = CommandExecutor::getService();
  commands->addShader(ShaderTypeBlur);
  double lastTap = AudioSourceService::getService()->tapTempo.lastTapTime;
  // Give a search field the keyboard: focused in the first frame, active from the next.
  std::string query;
  bool changed = false;
  int frames = 0;
  auto field = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(gui.io().DisplaySize);
    ImGui::Begin("Main Stage", nullptr, MainStageFlags);
    if (frames++ == 0) ImGui::SetKeyboardFocusHere();
    CommonViews::SearchInput(query, &changed, "clear");
    ImGui::End();
  };
  gui.frames(3, field);
  ASSERT_TRUE(gui.io().WantTextInput);

  view.keyPressed(OF_KEY_COMMAND);
  release('z');
  view.keyReleased(OF_KEY_COMMAND);
  release(' ');
  release(OF_KEY_BACKSPACE);
  EXPECT_EQ(ShaderChainerService::getService()->allShaders().size(), 1u);
  EXPECT_EQ(AudioSourceService::getService()->tapTempo.lastTapTime, lastTap) << "Space typed is no tap";
}

TEST_F(MainStageViewGL, SpaceTapsTheTempoAndShiftShowsTheFrameRate) {
  gui.frame([] {});
  // Two taps in a row: the second always counts, whenever the clock last heard one.
  BPM &clock = AudioSourceService::getService()->tapTempo;
  release(' ');
  int taps = clock.tapCount;
  release(' ');
  EXPECT_EQ(clock.tapCount, taps + 1);
  view.keyPressed(OF_KEY_SHIFT);
  EXPECT_TRUE(view.showFrameRate);
  view.keyReleased(OF_KEY_SHIFT);
  EXPECT_FALSE(view.showFrameRate);
  layout->showWelcomeScreen = true;
  release(OF_KEY_ESC);
  EXPECT_FALSE(layout->showWelcomeScreen);
}

TEST_F(MainStageViewGL, ReleasingShiftGivesTheTitleBack) {
  // The frame rate stands in for the workspace's name while Shift is held.
  ofSetWindowTitle("Tuesday Set");
  view.keyPressed(OF_KEY_SHIFT);
  frame();
  EXPECT_NE(ofGetWindowTitle().find("FPS"), std::string::npos);
  view.keyReleased(OF_KEY_SHIFT);
  EXPECT_EQ(ofGetWindowTitle(), "Tuesday Set");

  // A workspace saved under a new name while Shift is down (Ctrl+Shift+S) keeps its new name.
  view.keyPressed(OF_KEY_SHIFT);
  frame();
  ofSetWindowTitle("Wednesday Set");
  frame();
  view.keyPressed(OF_KEY_SHIFT); // key repeat
  frame();
  view.keyReleased(OF_KEY_SHIFT);
  EXPECT_EQ(ofGetWindowTitle(), "Wednesday Set");
}

TEST_F(MainStageViewGL, QuestionsAskedWhileOneShowsWaitTheirTurn) {
  std::vector<std::string> opened;
  auto askStrand = [&](const std::string &name) {
    ConfirmationDialog::ask("Open Shared Strand", "Open shared strand '" + name + "'?", "Open",
                            [&opened, name] { opened.push_back(name); });
  };
  askStrand("Comets");
  frame();
  // A second link, then Ctrl+N, while the first question shows.
  askStrand("Tides");
  view.keyPressed(OF_KEY_COMMAND);
  release('n');
  view.keyReleased(OF_KEY_COMMAND);
  askStrand("Tides"); // the same link again is asked once
  frame();
  ASSERT_EQ(ConfirmationDialog::title(), "Open Shared Strand");
  ConfirmationDialog::confirm();
  EXPECT_EQ(opened, (std::vector<std::string>{"Comets"}));
  frame();
  ASSERT_TRUE(ConfirmationDialog::isOpen());
  ConfirmationDialog::confirm();
  EXPECT_EQ(opened, (std::vector<std::string>{"Comets", "Tides"}));
  frame();
  EXPECT_EQ(ConfirmationDialog::title(), "New Workspace");
  ConfirmationDialog::cancel();
  frame();
  EXPECT_FALSE(ConfirmationDialog::isOpen());
}

TEST_F(MainStageViewGL, StageModeColumnsFollowTheStageWidth) {
  EXPECT_EQ(StageModeView::columnCount(440), 2);
  EXPECT_EQ(StageModeView::columnCount(1280), 3);
  EXPECT_EQ(StageModeView::columnCount(100), 2);

  std::vector<std::shared_ptr<Parameter>> parameters;
  for (int i = 0; i < 4; ++i) {
    auto parameter = std::make_shared<Parameter>("Card " + std::to_string(i), 0.5f, 0.0f, 1.0f);
    parameter->paramId = "card-" + std::to_string(i);
    parameter->settingsId = "effect";
    parameters.push_back(parameter);
  }
  StageModeView stage;
  // Cards a row in a column this wide, in the current card mode.
  auto cardsInFirstRow = [&](float width) {
    stage.stageParameters = parameters;
    stage.favoriteParameters.clear();
    for (auto &parameter : parameters) stage.favoriteParameters.push_back(std::make_shared<FavoriteParameter>(parameter));
    gui.frames(2, [&] {
      ImGui::BeginChild("column", ImVec2(width, 860));
      stage.draw();
      ImGui::EndChild();
    });
    float top = child(parameters[0]->paramId)->Pos.y;
    int count = 0;
    for (auto &parameter : parameters)
      if (ImGuiWindow *card = child(parameter->paramId); card && card->Pos.y == top) count++;
    return count;
  };
  layout->allParametersInStageMode = true;
  EXPECT_EQ(cardsInFirstRow(440), 2);
  EXPECT_EQ(cardsInFirstRow(1280), 3);
  layout->allParametersInStageMode = false;
  EXPECT_EQ(cardsInFirstRow(440), 1);
  EXPECT_EQ(cardsInFirstRow(1280), 2);
  layout->allParametersInStageMode = true;
}

TEST_F(MainStageViewGL, StageOutputFallsBackToTheDeepestShaderThenTheLastSource) {
  auto source = addPatternSource();
  renderFrame();
  ParameterService *parameters = ParameterService::getService();
  parameters->stageShaderIds = {"gone"};
  StageModeView stage;
  auto shown = [&] {
    std::set<ImTextureID> textures;
    gui.frame([&] {
      ImGui::BeginChild("column", ImVec2(1000, 860));
      stage.draw();
      ImGui::EndChild();
    });
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
      if (window->Active && std::string(window->Name).find("stage_mode_output") != std::string::npos)
        for (const ImDrawCmd &command : window->DrawList->CmdBuffer) textures.insert(command.TextureId);
    return textures;
  };
  auto texture = [](const std::shared_ptr<Connectable> &node) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(node->frame()->getTexture().getId()));
  };
  // No shader at all: the last source's picture; the id that names no shader is dropped.
  EXPECT_TRUE(shown().count(texture(source)));
  EXPECT_TRUE(parameters->stageShaderIds.empty());

  auto blur = CommandExecutor::getService()->addShader(ShaderTypeBlur);
  link(source, blur);
  parameters->deepestShaderId.clear();
  parameters->deepestShaderDepth = -1;
  renderFrame();
  ASSERT_EQ(parameters->deepestShaderId, blur->shaderId);
  auto textures = shown();
  EXPECT_TRUE(textures.count(texture(blur)));
  EXPECT_FALSE(textures.count(texture(source)));
}

TEST_F(MainStageViewGL, StageModeShowsItsHelpPanelsAndTheAudioPanelWhileHelpIsOn) {
  UIStrings::load();
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));
  ImGui_ImplOpenGL3_NewFrame();
  auto held = AudioSourceService::getService()->selectedAudioSource;
  if (held && held->active) held->teardown();
  layout->stageModeEnabled = true;
  layout->helpEnabled = true;
  frame();
  std::string text = frameText();
  EXPECT_NE(text.find(UIStrings::text("stage_mode_title")), std::string::npos);
  EXPECT_NE(text.find(UIStrings::text("stage_mode_action_favorite")), std::string::npos);
  EXPECT_NE(text.find("Start Audio Analysis"), std::string::npos) << "the audio panel closes the column";
  ofFbo fbo;
  fbo.allocate(1440, 900, GL_RGBA8);
  renderGuiPicture(fbo, "stage-mode-help.png");

  // The output panel stays inside the stage, its right border shown.
  ImGuiWindow *stagePanel = child("stage_mode_child"), *output = child("stage_mode_output");
  ASSERT_TRUE(stagePanel && output);
  EXPECT_LE(output->Rect().Max.x, stagePanel->InnerRect.Max.x) << "the output runs past the stage";

  // Every help text stays inside its panel, wrapped to the panel's width.
  for (const char *panel : {"stage_mode_help", "stage_mode_actions"}) {
    ImGuiWindow *window = child(panel);
    ASSERT_NE(window, nullptr) << panel;
    EXPECT_LE(window->DC.CursorMaxPos.x, window->InnerRect.Max.x) << panel;
    EXPECT_LE(window->DC.CursorMaxPos.y, window->InnerRect.Max.y) << panel;
  }

  layout->helpEnabled = false;
  text = frameText();
  EXPECT_EQ(text.find(UIStrings::text("stage_mode_title")), std::string::npos);
  EXPECT_EQ(text.find(UIStrings::text("stage_mode_action_toggle")), std::string::npos);
  layout->helpEnabled = true;
  layout->stageModeEnabled = false;
  ImGui_ImplOpenGL3_Shutdown();
}

TEST_F(MainStageViewGL, NodeModeShowsTheCanvasWhoseSelectionTheKeysActOn) {
  CommandExecutor *commands = CommandExecutor::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  NodeLayoutView *canvas = NodeLayoutView::getService();
  auto first = commands->addShader(ShaderTypeHSB);
  auto second = commands->addShader(ShaderTypeBlur);
  first->settings->x->value = 100;
  second->settings->x->value = 600;
  frame();
  frame();
  ASSERT_TRUE(canvas->nodeForId(first->shaderId) && canvas->nodeForId(second->shaderId)) << "the canvas is drawn";
  ImGuiWindow *editor = child("My Editor");
  ASSERT_NE(editor, nullptr);
  EXPECT_GE(editor->Pos.x, columns[0] - 1) << "in the column after the browsers";

  // Ctrl+C copies what is selected on the canvas, not just the node whose settings show.
  selectOnCanvas({first, second});
  ASSERT_EQ(canvas->selectedConnectables.size(), 2u);
  view.keyPressed(OF_KEY_COMMAND);
  release('c');
  release('v');
  view.keyReleased(OF_KEY_COMMAND);
  frame();
  EXPECT_EQ(graph->allShaders().size(), 4u);
  commands->undo();
  frame();
  ASSERT_EQ(graph->allShaders().size(), 2u);

  // Backspace typed into the effects search box edits the query and keeps the nodes.
  selectOnCanvas({first, second});
  ImGuiWindow *search = child("##EffectsSearchView");
  ASSERT_NE(search, nullptr);
  click(search->Pos + ImVec2(search->Size.x * 0.6f, search->Size.y / 2));
  ASSERT_TRUE(gui.io().WantTextInput);
  release(OF_KEY_BACKSPACE);
  frame();
  frame();
  EXPECT_EQ(graph->allShaders().size(), 2u);

  // Once a click on the canvas takes the keyboard from the field, Backspace deletes the canvas
  // selection.
  click(ImVec2(700, 780));
  frame();  // the io's flag follows a frame behind
  ASSERT_FALSE(gui.io().WantTextInput);
  selectOnCanvas({first, second});
  release(OF_KEY_BACKSPACE);
  frame();
  frame();
  EXPECT_TRUE(graph->allShaders().empty());

  // The canvas's reset button is the new-workspace action: asked first.
  commands->addShader(ShaderTypeBlur);
  frame();
  canvas->requestReset({});
  ASSERT_TRUE(ConfirmationDialog::isOpen());
  EXPECT_EQ(graph->allShaders().size(), 1u);
  ConfirmationDialog::confirm();
  EXPECT_TRUE(graph->allShaders().empty());
  EXPECT_TRUE(canvas->nodesById.empty());
}

TEST_F(MainStageViewGL, TilesDraggedFromTheBrowsersOntoTheCanvasBecomeNodesThatLinkAndRender) {
  namespace ed = ax::NodeEditor;
  ShaderChainerService *graph = ShaderChainerService::getService();
  VideoSourceService *sources = VideoSourceService::getService();
  NodeLayoutView *canvas = NodeLayoutView::getService();
  // A downloaded library movie, so its tile shows under "Library" and its source plays at once.
  std::string videos = ConfigService::getService()->videosFolder();
  std::filesystem::create_directories(videos);
  ASSERT_TRUE(writeTestMovie(videos + "/waves.mov", 64, 32, 10, 10));
  LibraryService *library = LibraryService::getService();
  // A closed loopback port: a missing thumbnail's download fails at once and reaches nowhere.
  auto file = std::make_shared<LibraryFile>("waves", "Waves", "waves.mov", "https://127.0.0.1:1/waves.mov",
                                            "https://127.0.0.1:1/waves.png", "waves.png", "Nature");
  library->libraryFiles["waves"] = file;
  library->downloadedFiles["waves"] = true;
  sources->populateAvailableVideoSources();
  frame();
  frame();

  ImGuiWindow *effectTile = firstTile("##shaderBrowser");
  ASSERT_NE(effectTile, nullptr);
  drag(effectTile->Pos + effectTile->Size * 0.5f, ImVec2(1000, 150));
  ASSERT_EQ(graph->allShaders().size(), 1u);
  auto effect = graph->allShaders().front();

  ImGuiWindow *sceneTile = firstTile("##sourceBrowser");
  ASSERT_NE(sceneTile, nullptr);
  drag(sceneTile->Pos + sceneTile->Size * 0.5f, ImVec2(400, 150));
  ASSERT_EQ(sources->videoSources().size(), 1u);
  auto generator = sources->videoSources().front();
  EXPECT_EQ(generator->type, VideoSourceTypeShader);

  // The generator's output pin dragged onto the effect's input pin links them, and the
  // effect's picture is the generator's, not black.
  frame();
  auto pinCenter = [&](ed::PinId pin) {
    ed::SetCurrentEditor(canvas->editorContext);
    ImVec2 at = ed::CanvasToScreen(ed::GetPinPosition(pin) + ImVec2(20, 20));
    ed::SetCurrentEditor(nullptr);
    return at;
  };
  drag(pinCenter(canvas->nodeForId(generator->sourceId)->outputs[0]),
       pinCenter(canvas->nodeForId(effect->shaderId)->inputs[0]));
  ASSERT_TRUE(effect->hasInputAtSlot(0));
  for (int i = 0; i < 5; ++i) renderFrame();
  ASSERT_TRUE(effect->frame() && effect->frame()->isAllocated());
  ofPixels pixels;
  effect->frame()->readToPixels(pixels);
  int lit = 0;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) lit += pixels.getData()[i] + pixels.getData()[i + 1] + pixels.getData()[i + 2] > 30;
  EXPECT_GT(lit, 0) << "the effect shows the generator's picture";

  view.sourceBrowser.setSelectedTab(2);
  frame();
  frame();
  ImGuiWindow *libraryTile = firstTile("##sourceBrowser");
  ASSERT_NE(libraryTile, nullptr);
  drag(libraryTile->Pos + libraryTile->Size * 0.5f, ImVec2(700, 650));
  ASSERT_EQ(sources->videoSources().size(), 2u);
  bool libraryNode = false;
  for (auto &source : sources->videoSources()) libraryNode |= source->type == VideoSourceTypeLibrary;
  EXPECT_TRUE(libraryNode) << "library media become library sources";
  EXPECT_EQ(CommandExecutor::getService()->undoStack.size(), 4u) << "three drops and the link, a step each";

  library->libraryFiles.clear();
  library->downloadedFiles.clear();
  sources->populateAvailableVideoSources();
}

// The sample track's panel holds its playback row over the analysis area, whose tempo column
// ends with the nudge row: all of it inside the panel's fixed height.
TEST_F(MainStageViewGL, TheSampleTrackPanelShowsItsNudgeRowWhole) {
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));
  ImGui_ImplOpenGL3_NewFrame();
  AudioSourceService *service = AudioSourceService::getService();
  auto kept = service->selectedAudioSource;
  auto file = std::make_shared<FileAudioSource>();
  file->id = AudioSourceService::FileAudioSourceId;
  file->name = "Sample Track";
  file->active = true;
  service->selectedAudioSource = file;
  frame();
  frame();
  ofFbo fbo;
  fbo.allocate(1440, 900, GL_RGBA8);
  renderGuiPicture(fbo, "audio-panel-sample-track.png");

  ImGuiWindow *panel = child("##AudioSourceBrowser");
  ImGuiWindow *area = child("##audioAnalysisPaddedArea");
  ASSERT_TRUE(panel && area);
  EXPECT_FLOAT_EQ(panel->Size.y, 250.0f);
  EXPECT_LE(area->Rect().Max.y, panel->Rect().Max.y);
  EXPECT_LE(area->DC.CursorMaxPos.y, area->Rect().Max.y) << "the analysis area's content overruns the panel";

  file->active = false;
  service->selectedAudioSource = kept;
  ImGui_ImplOpenGL3_Shutdown();
}

TEST_F(MainStageViewGL, TheCanvasShareRequestsOpenTheShareDialogWithTheirStrand) {
  ShaderChainerService *graph = ShaderChainerService::getService();
  NodeLayoutView *canvas = NodeLayoutView::getService();
  view.shareWholeGraph();
  EXPECT_FALSE(view.shareOpen) << "an empty graph has nothing to share";

  // Two chains: pattern -> HSB, and Blur alone.
  auto source = addPatternSource();
  auto hsb = graph->makeShader(ShaderTypeHSB);
  auto blur = graph->makeShader(ShaderTypeBlur);
  link(source, hsb);
  hsb->settings->x->value = 400;
  blur->settings->x->value = 900;
  frame();
  frame();
  ASSERT_TRUE(canvas->nodeForId(hsb->shaderId));

  // A node's "Share Strand..." shares that node's chain only, from the next draw on.
  canvas->requestShareStrand(canvas->nodeForId(hsb->shaderId));
  frame();
  ASSERT_TRUE(view.shareOpen);
  EXPECT_FALSE(canvas->shareStrandRequested);
  EXPECT_EQ(view.shareStrandView.strand.connectables.size(), 2u);
  EXPECT_EQ(view.shareStrandView.strand.connections.size(), 1u);
  EXPECT_EQ(std::string(view.shareStrandView.title), view.shareStrandView.strand.name);

  // A second request while the dialog is open replaces its strand and resets the capture; the
  // action bar's share button asks for the whole graph.
  view.shareStrandView.state = ShareStrandView::Captured;
  ImGuiWindow *bar = child("##ActionButtons");
  ASSERT_NE(bar, nullptr);
  click(ImVec2(bar->Pos.x + bar->ContentSize.x - 15, bar->Pos.y + 15));
  EXPECT_TRUE(view.shareOpen);
  EXPECT_EQ(view.shareStrandView.strand.connectables.size(), 3u);
  EXPECT_EQ(view.shareStrandView.state, ShareStrandView::Idle);
}

TEST_F(MainStageViewGL, TheNodeMenuAndTheActionBarsTipsAreInTheAppsNormalFont) {
  // The canvas draws its nodes in a font twice the normal size; what opens over it does not.
  ImFont *normal = ImGui::GetDefaultFont();
  ASSERT_LT(normal->FontSize, FontService::getService()->font(&FontSet::regular32)->FontSize);
  const ImGuiStyle &style = ImGui::GetStyle();
  auto hsb = CommandExecutor::getService()->addShader(ShaderTypeHSB);
  hsb->settings->x->value = 100;
  // The view fits itself to the new node over a few frames.
  for (int i = 0; i < 30; ++i) frame();

  const ImRect fit = iconRect("focus.png", "ActionButtons");
  ASSERT_LT(fit.Min.x, fit.Max.x);
  gui.io().MousePos = fit.GetCenter();
  frame();
  frame();
  ImGuiWindow *tip = ImGui::FindWindowByName("##Tooltip_00");
  ASSERT_TRUE(tip && tip->Active);
  EXPECT_NEAR(tip->Size.y, normal->FontSize + 2 * style.WindowPadding.y, 1);

  NodeLayoutView *canvas = NodeLayoutView::getService();
  ax::NodeEditor::SetCurrentEditor(canvas->editorContext);
  gui.io().MousePos =
      ax::NodeEditor::CanvasToScreen(ax::NodeEditor::GetNodePosition(canvas->nodeForId(hsb->shaderId)->id)) + ImVec2(40, 40);
  ax::NodeEditor::SetCurrentEditor(nullptr);
  frame();
  gui.io().MouseDown[1] = true;
  frame();
  gui.io().MouseDown[1] = false;
  frame();
  frame();
  ASSERT_FALSE(ImGui::GetCurrentContext()->OpenPopupStack.empty());
  ImGuiWindow *menu = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
  ASSERT_TRUE(menu && menu->Active);
  // Save Strand, Share Strand..., Delete Node and Debug at least, one normal line each.
  const ImVec2 top = menu->Pos + ImVec2(30, style.WindowPadding.y);
  auto entries = gui.itemsAlong(top, ImVec2(top.x, menu->Pos.y + menu->Size.y), 2, mainWindow);
  ASSERT_GE(entries.size(), 4u);
  EXPECT_NEAR(entries[1].y - entries[0].y, normal->FontSize + style.ItemSpacing.y, 1);
}

TEST_F(MainStageViewGL, ASelectedEffectsSettingsEndWithItsSavedConfigsAndASourcesDoNot) {
  auto effect = CommandExecutor::getService()->addShader(ShaderTypeHSB);
  auto source = addPatternSource();
  effect->settings->x->value = 600;
  frame();
  selectOnCanvas({effect});
  std::string text = frameText();
  size_t settings = text.find(effect->name() + " Settings"), saved = text.find("Saved Configs");
  ASSERT_NE(settings, std::string::npos);
  ASSERT_NE(saved, std::string::npos);
  EXPECT_LT(settings, saved);
  ASSERT_NE(child("ShaderInfoSettingsViewPadding"), nullptr);

  selectOnCanvas({source});
  text = frameText();
  EXPECT_NE(text.find(source->name() + " Settings"), std::string::npos);
  EXPECT_EQ(text.find("Saved Configs"), std::string::npos);
}

namespace {
// Runs while set up, as a device source does.
class SwitchedAudioSource : public HeldAudioSource {
public:
  explicit SwitchedAudioSource(const std::string &label) { name = label; }
  void setup() override { active = true; }
  void teardown() override { active = false; }
};
} // namespace

// Every menu opened and every item clicked once. Items are found by their place in their menu:
// the menus' order is the program's, their ids are Dear ImGui's.
TEST_F(MainStageViewGL, EveryMenuItemDoesItsAction) {
  CommandExecutor *commands = CommandExecutor::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  ConfigService *config = ConfigService::getService();
  AudioSourceService *audio = AudioSourceService::getService();
  GuiDriver::Draw menuBar = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(gui.io().DisplaySize);
    ImGui::Begin("Main Stage", nullptr, MainStageFlags);
    view.drawMenuBar();
    ImGui::End();
  };
  gui.frame(menuBar);
  const float barMiddle = ImGui::GetFrameHeight() / 2;
  std::vector<ImVec2> bar = gui.itemsAlong(ImVec2(2, barMiddle), ImVec2(1400, barMiddle), 4, menuBar);
  enum { File, Edit, Capture, Display, Audio, View, SendFeedback, Demo, SaveDefault, LoadDefault };
  ASSERT_EQ(bar.size(), 10u) << "six menus and four items";
  // The items of the menu (or submenu) opened last, top to bottom.
  auto openItems = [&] {
    // A popup shown for the first time takes its place in its second frame.
    gui.frame(menuBar);
    ImGuiContext &g = *ImGui::GetCurrentContext();
    ImGuiWindow *popup = g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
    if (!popup) return std::vector<ImVec2>();
    auto scan = [&] {
      return gui.itemsAlong(popup->Pos + ImVec2(30, 1), popup->Pos + ImVec2(30, popup->Size.y - 1), 3, menuBar);
    };
    // The context's first menu takes the pointer only after a first pass over it.
    std::vector<ImVec2> items = scan();
    return items.empty() ? scan() : items;
  };
  auto choose = [&](int menu, size_t item, size_t count) {
    gui.click(bar[menu], menuBar);
    std::vector<ImVec2> items = openItems();
    EXPECT_EQ(items.size(), count) << "menu " << menu;
    if (item < items.size()) gui.click(items[item], menuBar);
  };
  auto chooseIn = [&](int menu, size_t item, size_t count, size_t entry, size_t entries) {
    choose(menu, item, count);
    std::vector<ImVec2> list = openItems();
    EXPECT_EQ(list.size(), entries) << "submenu " << item << " of menu " << menu;
    if (entry < list.size()) gui.click(list[entry], menuBar);
  };

  // File: "Save" is greyed out without an open workspace; the others ask, share or confirm.
  ASSERT_TRUE(commands->addShader(ShaderTypeBlur));
  ASSERT_FALSE(config->hasWorkspace());
  choose(File, 0, 6);
  EXPECT_TRUE(dialogs->asked.empty());
  gui.click(bar[File], menuBar);  // a greyed-out item leaves its menu open
  choose(File, 1, 6);
  EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Save Workspace"});
  choose(File, 2, 6);
  EXPECT_TRUE(view.shareOpen);
  EXPECT_EQ(view.shareStrandView.strand.connectables.size(), 1u);
  view.shareOpen = false;
  choose(File, 3, 6);
  EXPECT_EQ(dialogs->asked.back(), "Open Workspace");
  choose(File, 4, 6);
  ASSERT_TRUE(ConfirmationDialog::isOpen());
  EXPECT_EQ(ConfirmationDialog::title(), "New Workspace");
  ConfirmationDialog::cancel();
  EXPECT_EQ(graph->allShaders().size(), 1u);
  dialogs->asked.clear();
  choose(File, 5, 6);  // the updater only writes to the system log
  EXPECT_TRUE(dialogs->asked.empty());

  // Edit.
  choose(Edit, 0, 3);
  EXPECT_TRUE(graph->allShaders().empty());
  choose(Edit, 1, 3);
  ASSERT_EQ(graph->allShaders().size(), 1u);
  auto ring = std::make_shared<FeedbackSource>("menu-ring", nullptr);
  ring->resize();
  FeedbackSourceService::getService()->registerFeedbackSource(ring);
  // Held, so that a fresh frame cannot take the freed one's address.
  const std::shared_ptr<ofFbo> oldest = ring->frames.front();
  choose(Edit, 2, 3);
  ASSERT_FALSE(ring->frames.empty());
  EXPECT_NE(ring->frames.front(), oldest) << "the ring has fresh frames";
  FeedbackSourceService::getService()->removeFeedbackSource("menu-ring");

  // Capture: the open output window's frame, then every node, each through its dialog.
  auto shown = graph->allShaders().front();
  VideoSourceService::getService()->currentOutputWindow = std::make_shared<OutputWindow>(shown->frame(), shown);
  choose(Capture, 0, 2);
  EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Save Screenshot"});
  choose(Capture, 1, 2);
  EXPECT_EQ(dialogs->asked.back(), "Select folder to save screenshots");
  VideoSourceService::getService()->currentOutputWindow = nullptr;

  // Display.
  const bool follows = layout->outputWindowUpdatesAutomatically;
  choose(Display, 0, 3);
  EXPECT_EQ(layout->outputWindowUpdatesAutomatically, !follows);
  layout->outputWindowUpdatesAutomatically = follows;
  const int resolution = layout->resolution;
  chooseIn(Display, 1, 3, 4, ConfigKeys::ResolutionNames.size());
  EXPECT_EQ(layout->resolution, 4) << "1080p";
  const bool portrait = layout->portrait;
  choose(Display, 2, 3);
  EXPECT_EQ(layout->portrait, !portrait);
  layout->portrait = portrait;
  layout->setResolution(resolution);

  // Audio: the analysis item toggles the selected source; the submenu selects another one.
  auto keptSources = audio->sources;
  auto keptSelection = audio->selectedAudioSource;
  auto first = std::make_shared<SwitchedAudioSource>("First"), second = std::make_shared<SwitchedAudioSource>("Second");
  audio->sources = {{"a", first}, {"b", second}};
  audio->selectedAudioSource = first;
  choose(Audio, 0, 3);
  EXPECT_TRUE(first->active) << "Start Analysis";
  choose(Audio, 0, 3);
  EXPECT_FALSE(first->active) << "Stop Analysis";
  chooseIn(Audio, 1, 3, 1, 2);
  EXPECT_EQ(audio->selectedAudioSource, second);
  EXPECT_TRUE(second->active);
  const bool link = layout->abletonBPMEnabled;
  choose(Audio, 2, 3);
  EXPECT_EQ(layout->abletonBPMEnabled, !link);
  layout->abletonBPMEnabled = link;
  audio->sources = keptSources;
  audio->selectedAudioSource = keptSelection;

  // View.
  const bool midi = layout->midiEnabled, flow = layout->flowEnabled;
  choose(View, 0, 3);
  EXPECT_EQ(layout->midiEnabled, !midi);
  choose(View, 1, 3);
  EXPECT_EQ(layout->flowEnabled, !flow);
  layout->midiEnabled = midi;
  layout->flowEnabled = flow;
  ASSERT_FALSE(layout->showWelcomeScreen);
  choose(View, 2, 3);
  EXPECT_TRUE(layout->showWelcomeScreen);
  layout->showWelcomeScreen = false;

  // The four items on the bar itself.
  gui.click(bar[SendFeedback], menuBar);
  EXPECT_TRUE(view.feedbackOpen);
  view.feedbackOpen = false;
  gui.click(bar[Demo], menuBar);
  EXPECT_TRUE(view.demoWindowShown) << "the demo window shows from then on";
  view.demoWindowShown = false;

  // A preference changed since the last save is in the file after "Save Default Workspace".
  layout->midiEnabled = !midi;
  gui.click(bar[SaveDefault], menuBar);
  layout->midiEnabled = midi;
  ASSERT_TRUE(std::filesystem::exists(config->configPath()));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(config->configPath()))["layout"]["midiEnabled"], !midi);
  std::stringstream saved;
  saved << std::ifstream(config->configPath()).rdbuf();
  // Removing nodes saves too: the file is put back before it is loaded.
  graph->clear();
  ASSERT_TRUE(graph->allShaders().empty());
  std::ofstream(config->configPath()) << saved.str();
  gui.click(bar[LoadDefault], menuBar);
  EXPECT_EQ(graph->allShaders().size(), 1u) << "the saved graph comes back";
}

// The tutorial walked from the empty canvas to "Let me in!" in the main window at both common
// sizes: every step's text lies inside the canvas above its action bar, clear of the node it
// points at; the last two steps are finished by clicks.
TEST_F(MainStageViewGL, TheTutorialIsReadInsideTheCanvasAndEndsWithLetMeInAtBothSizes) {
  namespace ed = ax::NodeEditor;
  UIStrings::load();
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));
  ImGui_ImplOpenGL3_NewFrame();
  ShaderChainerService *graph = ShaderChainerService::getService();
  NodeLayoutView *canvas = NodeLayoutView::getService();
  TutorialView *tutorial = TutorialView::getService();
  layout->helpEnabled = true;
  auto nodeRect = [&](const std::shared_ptr<Connectable> &connectable) {
    ed::SetCurrentEditor(canvas->editorContext);
    ed::NodeId id = canvas->nodeForId(connectable->id())->id;
    ImVec2 corner = ed::GetNodePosition(id);
    ImRect rect(ed::CanvasToScreen(corner), ed::CanvasToScreen(corner + ed::GetNodeSize(id)));
    ed::SetCurrentEditor(nullptr);
    return rect;
  };
  auto pinCenter = [&](ed::PinId pin) {
    ed::SetCurrentEditor(canvas->editorContext);
    ImVec2 at = ed::CanvasToScreen(ed::GetPinPosition(pin) + ImVec2(20, 20));
    ed::SetCurrentEditor(nullptr);
    return at;
  };
  // A point over the item inside this window, searched from its top down.
  auto locateIn = [&](ImGuiWindow *within, ImGuiID id) {
    ImRect rect = within->Rect();
    for (float y = rect.Min.y + 2; y < rect.Max.y; y += 4)
      for (float x = rect.Min.x + 2; x < rect.Max.x; x += 4) {
        gui.io().MousePos = ImVec2(x, y);
        frame();
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
      }
    ADD_FAILURE() << "no point hovers the item in " << within->Name;
    return ImVec2(-1, -1);
  };

  for (ImVec2 size : {ImVec2(1440, 900), ImVec2(1920, 1080)}) {
    const std::string named = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    SCOPED_TRACE(named);
    GLTestContext::window()->setWindowShape(int(size.x), int(size.y));
    gui.io().DisplaySize = size;
    ofFbo fbo;
    fbo.allocate(int(size.x), int(size.y), GL_RGBA8);
    *tutorial = TutorialView();
    canvas->blendDeleted = false;
    graph->deselectConnectable();
    graph->clear();
    VideoSourceService::getService()->clear();

    auto expectInside = [&](const std::string &step, const std::shared_ptr<Connectable> &pointedAt) {
      // The canvas fits its nodes (a quarter-second glide), and a step settles where its measured height fits.
      canvas->navigateToContent = true;
      for (int i = 0; i < 20; ++i) frame();
      ImGuiWindow *overlay = child("##tutorialOverlay"), *editor = child("My Editor");
      ASSERT_TRUE(overlay && editor) << step;
      ImRect text = textBounds(overlay);
      ASSERT_LT(text.Min.x, text.Max.x) << step << ": no text";
      // The part of the canvas the main window shows, above the action bar.
      ImRect room(editor->Rect().Min, ImVec2(editor->Rect().Max.x, NodeLayoutView::actionBarTop()));
      room.ClipWith(editor->ParentWindow->InnerClipRect);
      EXPECT_TRUE(room.Contains(text)) << step << ": text at " << describe(text) << ", canvas " << describe(room);
      if (pointedAt) {
        ImRect node = nodeRect(pointedAt);
        EXPECT_FALSE(node.Overlaps(text)) << step << ": text at " << describe(text) << " on its node " << describe(node);
      }
    };

    expectInside("welcome", nullptr);
    // Ids of their own at each size: the canvas keeps node records by id.
    auto first = addPatternSource("first" + named);
    first->position = ImVec2(10, 10);
    expectInside("add an effect", nullptr);
    auto effect = graph->makeShader(ShaderTypeHSB);
    effect->settings->x->value = 500;
    effect->settings->y->value = 10;
    expectInside("connect", first);
    link(first, effect);
    expectInside("second source", nullptr);
    auto second = addPatternSource("second" + named);
    second->position = ImVec2(10, 450);
    expectInside("add a Blend", nullptr);
    auto blend = graph->makeShader(ShaderTypeBlend);
    blend->settings->x->value = 1000;
    blend->settings->y->value = 230;
    expectInside("connect the Blend", effect);
    link(effect, blend, 0, 0);
    expectInside("second Blend input", second);
    link(second, blend, 0, 1);
    expectInside("open the Blend's settings", blend);
    selectOnCanvas({blend});
    expectInside("change the mode", nullptr);
    renderGuiPicture(fbo, "tutorial-parameters-" + named + ".png");
    for (auto &parameter : blend->settings->parameters)
      if (parameter->name == "Mode") parameter->setIntValue(static_cast<int>(parameter->defaultValue) + 1);
    expectInside("change the alpha", nullptr);
    for (auto &parameter : blend->settings->parameters)
      if (parameter->name == "Alpha") parameter->setValue(parameter->defaultValue - 0.5f);
    expectInside("delete the Blend", nullptr);
    ed::SetCurrentEditor(canvas->editorContext);
    canvas->deleteNode(canvas->nodeForId(blend->shaderId));
    ed::SetCurrentEditor(nullptr);
    graph->deselectConnectable();
    ASSERT_TRUE(canvas->blendDeleted);
    expectInside("blend shortcut", nullptr);

    // The blend shortcut: the second source's output dropped on the effect's output.
    drag(pinCenter(canvas->nodeForId(second->sourceId)->outputs[0]),
         pinCenter(canvas->nodeForId(effect->shaderId)->outputs[0]));
    ASSERT_EQ(graph->allShaders().size(), 2u) << "a new Blend";
    expectInside("the action bar", nullptr);
    renderGuiPicture(fbo, "tutorial-action-bar-" + named + ".png");
    ImGuiWindow *okay = child("##completeHelpChild");
    ASSERT_NE(okay, nullptr);
    EXPECT_LE(okay->Rect().Max.y, NodeLayoutView::actionBarTop()) << "Okay! over the action bar or out of view";
    click(locateIn(okay, okay->GetID("Okay!")));
    ASSERT_TRUE(tutorial->actionsAcknowledged);

    frame();
    frame();
    frame();
    ImGuiWindow *popup = nullptr;
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
      if (window->Active && std::string(window->Name).rfind("CompletionPopup", 0) == 0) popup = window;
    ASSERT_NE(popup, nullptr);
    renderGuiPicture(fbo, "tutorial-completion-" + named + ".png");
    EXPECT_TRUE(ImRect(ImVec2(0, 0), size).Contains(popup->Rect())) << "the popup at " << describe(popup->Rect());
    EXPECT_EQ(cutGlyphCorners(popup), 0) << "a text of the popup is cut off";
    click(locateIn(popup, popup->GetID("Let me in!")));
    EXPECT_TRUE(tutorial->finished);
    frame();
    frame();
    EXPECT_FALSE(ImGui::IsPopupOpen("CompletionPopup", ImGuiPopupFlags_AnyPopupId));
  }
  *tutorial = TutorialView();
  canvas->blendDeleted = false;
  graph->deselectConnectable();
  ImGui_ImplOpenGL3_Shutdown();
}

// Stage mode at both common sizes with help on: the cards show whole rows, no card's label is
// cut at its edge, and the help texts stay inside their panels.
TEST_F(MainStageViewGL, StageModeCardsAndHelpAreWholeAtBothSizes) {
  UIStrings::load();
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));
  ImGui_ImplOpenGL3_NewFrame();
  ShaderChainerService *graph = ShaderChainerService::getService();
  auto source = addPatternSource();
  auto hsb = graph->makeShader(ShaderTypeHSB), blur = graph->makeShader(ShaderTypeBlur);
  link(source, hsb);
  link(hsb, blur);
  layout->stageModeEnabled = true;
  layout->helpEnabled = true;
  layout->allParametersInStageMode = true;
  for (ImVec2 size : {ImVec2(1440, 900), ImVec2(1920, 1080)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    GLTestContext::window()->setWindowShape(int(size.x), int(size.y));
    gui.io().DisplaySize = size;
    for (int i = 0; i < 3; ++i) {
      renderFrame();
      frame();
    }
    ofFbo fbo;
    fbo.allocate(int(size.x), int(size.y), GL_RGBA8);
    renderGuiPicture(fbo, "stage-mode-" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ".png");
    ImGuiWindow *cards = child("stage_mode_parameters");
    ASSERT_NE(cards, nullptr);
    int shown = 0;
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows) {
      if (!window->Active || window->ParentWindow != cards) continue;
      ImRect card = window->Rect();
      if (!card.Overlaps(cards->InnerClipRect)) continue;
      shown++;
      EXPECT_TRUE(cards->InnerClipRect.Contains(card)) << window->Name << " is cut: " << describe(card) << " in "
                                                       << describe(cards->InnerClipRect);
      EXPECT_EQ(cutGlyphCorners(window), 0) << "a label of " << window->Name << " is cut off";
    }
    EXPECT_GE(shown, 2) << "cards are shown";
    for (const char *panel : {"stage_mode_help", "stage_mode_actions"}) {
      ImGuiWindow *window = child(panel);
      ASSERT_NE(window, nullptr) << panel;
      EXPECT_LE(window->DC.CursorMaxPos.y, window->InnerRect.Max.y) << panel << " runs past its lower edge";
      EXPECT_EQ(cutGlyphCorners(window), 0) << "a text of " << panel << " is cut off";
    }
  }
  layout->stageModeEnabled = false;
  ImGui_ImplOpenGL3_Shutdown();
}

// Stage mode with the oscillators of an effect's three float cards running, at both common
// sizes: each card is as tall as its mini oscillator and foot row, so every control of it lies
// whole inside the card, clear of the mini oscillator's column, and a click reaches it.
TEST_F(MainStageViewGL, CardsWithARunningOscillatorShowEveryControlWholeAndClickable) {
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));
  ImGui_ImplOpenGL3_NewFrame();
  ShaderChainerService *graph = ShaderChainerService::getService();
  auto source = addPatternSource();
  auto hsb = graph->makeShader(ShaderTypeHSB);
  link(source, hsb);
  layout->stageModeEnabled = true;
  layout->helpEnabled = false;
  layout->allParametersInStageMode = true;
  for (ImVec2 size : {ImVec2(1440, 900), ImVec2(1920, 1080)}) {
    const std::string named = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    SCOPED_TRACE(named);
    GLTestContext::window()->setWindowShape(int(size.x), int(size.y));
    gui.io().DisplaySize = size;
    for (auto &oscillator : hsb->settings->oscillators) {
      oscillator->enabled->setBoolValue(true);
      for (int i = 0; i < 5; ++i) {
        WaveformOscillator::advanceClock(0.1f);
        oscillator->tick();
      }
    }
    for (int i = 0; i < 3; ++i) {
      renderFrame();
      frame();
    }
    ofFbo fbo;
    fbo.allocate(int(size.x), int(size.y), GL_RGBA8);
    renderGuiPicture(fbo, "stage-oscillators-" + named + ".png");

    ImGuiWindow *cards = child("stage_mode_parameters");
    ASSERT_NE(cards, nullptr);
    int checked = 0;
    for (auto &oscillator : hsb->settings->oscillators) {
      auto wave = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
      ASSERT_TRUE(wave);
      std::shared_ptr<Parameter> parameter = wave->parameter;
      SCOPED_TRACE(parameter->name);
      ImGuiWindow *card = nullptr, *mini = nullptr;
      for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows) {
        if (!window->Active) continue;
        if (window->ParentWindow == cards && std::string(window->Name).find("/" + parameter->paramId + "_") != std::string::npos)
          card = window;
        else if (std::string(window->Name).find("/##freqChild" + parameter->name + "_") != std::string::npos)
          mini = window;
      }
      if (!card) continue;  // a Parameter the effect's render does not use
      checked++;
      ASSERT_TRUE(mini);
      ASSERT_EQ(mini->ParentWindow, card);
      EXPECT_TRUE(cards->InnerClipRect.Contains(card->Rect())) << describe(card->Rect()) << " in " << describe(cards->InnerClipRect);

      // The foot row, drawn by the card itself: whole in the card and under no window of the card.
      const ImRect reset = iconRect("undo.png", card), pause = iconRect("pause.png", card),
                   heart = iconRect("heart.png", card);
      for (auto &[name, rect] : {std::pair{"reset", reset}, std::pair{"pause", pause}, std::pair{"heart", heart}}) {
        ASSERT_LT(rect.Min.x, rect.Max.x) << name << " is not drawn";
        EXPECT_TRUE(card->Rect().Contains(rect)) << name << " at " << describe(rect) << " in " << describe(card->Rect());
        EXPECT_FALSE(mini->Rect().Overlaps(rect)) << name << " at " << describe(rect) << " under " << describe(mini->Rect());
      }

      // Across the band all of the mini oscillator's sliders share: the card's own slider, then
      // "F", "A" and "S", each of which a click moves.
      const float band = mini->Rect().Max.y - 30;
      std::vector<ImVec2> items =
          gui.itemsAlong(ImVec2(card->Pos.x + 2, band), ImVec2(card->Pos.x + card->Size.x - 2, band), 2, mainWindow);
      ASSERT_GE(items.size(), 4u) << "the card's slider and F, A and S";
      std::vector<std::shared_ptr<Parameter>> controls = {wave->frequencyParam, wave->maxOutputParam, wave->minOutputParam};
      for (size_t k = 0; k < controls.size(); ++k) {
        controls[k]->setValue(controls[k]->defaultValue);
        click(items[items.size() - controls.size() + k]);
        EXPECT_NE(controls[k]->value, controls[k]->defaultValue) << controls[k]->name << " did not move";
      }

      parameter->setValue(parameter->max);
      click(reset.GetCenter());
      EXPECT_FLOAT_EQ(parameter->value, parameter->defaultValue) << "reset";
      click(heart.GetCenter());
      EXPECT_TRUE(ParameterService::getService()->isFavorite(parameter)) << "heart";
      // The oscillator button brings the oscillators tab.
      layout->libraryTab = 0;
      click(pause.GetCenter());
      EXPECT_EQ(layout->libraryTab, 1) << "pause";
      ParameterService::getService()->removeFavorite(parameter);
      wave->enabled->setBoolValue(true);
      for (int i = 0; i < 2; ++i) frame();
    }
    EXPECT_GE(checked, 3) << "the hue, saturation and brightness cards";
  }
  for (auto &oscillator : hsb->settings->oscillators) oscillator->enabled->setBoolValue(false);
  layout->stageModeEnabled = false;
  ImGui_ImplOpenGL3_Shutdown();
}

// With a node selected the settings column covers the canvas's right part: fitting the view to
// the nodes (what "Scale to fit" and a graph load ask for) puts them in the part of the canvas
// the window shows.
TEST_F(MainStageViewGL, FittingTheViewPutsEveryNodeInTheShownCanvasBesideTheSettingsColumn) {
  auto left = CommandExecutor::getService()->addShader(ShaderTypeHSB);
  auto right = CommandExecutor::getService()->addShader(ShaderTypeBlur);
  left->settings->x->value = 10;
  left->settings->y->value = 10;
  right->settings->x->value = 3000;
  right->settings->y->value = 400;
  for (int i = 0; i < 30; ++i) frame();
  selectOnCanvas({left});
  ASSERT_EQ(columns.size(), 3u) << "the settings column shows";

  NodeLayoutView::getService()->navigateToContent = true;
  // The view glides there in a quarter second.
  for (int i = 0; i < 30; ++i) frame();
  ASSERT_EQ(columns.size(), 3u) << "the node is still selected";

  NodeLayoutView *canvas = NodeLayoutView::getService();
  ax::NodeEditor::SetCurrentEditor(canvas->editorContext);
  for (auto &shader : {left, right}) {
    ax::NodeEditor::NodeId id = canvas->nodeForId(shader->shaderId)->id;
    ImVec2 corner = ax::NodeEditor::GetNodePosition(id);
    ImRect node(ax::NodeEditor::CanvasToScreen(corner), ax::NodeEditor::CanvasToScreen(corner + ax::NodeEditor::GetNodeSize(id)));
    EXPECT_TRUE(canvas->shownRect.Contains(node)) << shader->name() << " at " << describe(node) << ", shown "
                                                  << describe(canvas->shownRect);
  }
  ax::NodeEditor::SetCurrentEditor(nullptr);
}
