#include "layoutcheck/LayoutTour.h"

#include "audio/AudioSourceService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "editor/NodeLayoutView.h"
#include "editor/StrandImport.h"
#include "editor/TutorialView.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofImage.h"
#include "params/OscillationService.h"
#include "params/Oscillator.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"
#include "views/MainStageView.h"
#include "layoutcheck/DrawDataPicture.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace ed = ax::NodeEditor;

namespace {
// Frames a state is given to settle (layouts measured in one frame are used in the next),
// and the most it may wait for something outside the GUI (a window resize, a failed send).
constexpr int SettleFrames = 12;
constexpr int LongestWait = 1200;

// The pieces of a strand file, as the graph files write them.
nlohmann::json generator(int sourceType, float x, float y) {
  return {{"videoSourceType", 4}, {"shaderSourceType", sourceType}, {"x", x}, {"y", y}};
}
nlohmann::json effect(int shaderType, float x, float y) {
  return {{"shaderType", shaderType}, {"x", x}, {"y", y}, {"param", nlohmann::json::object()},
          {"osc", nlohmann::json::object()}};
}

struct GraphText {
  nlohmann::json sources = nlohmann::json::object(), shaders = nlohmann::json::object(),
                 connections = nlohmann::json::object();
  GraphText &source(const std::string &id, int type, float x, float y) {
    sources[id] = generator(type, x, y);
    sources[id]["id"] = id;
    return *this;
  }
  GraphText &shader(const std::string &id, int type, float x, float y) {
    shaders[id] = effect(type, x, y);
    shaders[id]["shaderId"] = id;
    return *this;
  }
  GraphText &link(const std::string &start, const std::string &end, int slot = 0) {
    std::string id = start + "-" + end;
    bool fromSource = sources.contains(start);
    connections[id] = {{"id", id}, {"start", start}, {"end", end}, {"type", fromSource ? 1 : 0}, {"inputSlot", slot},
                       {"outputSlot", 0}};
    return *this;
  }
  std::string text() const {
    return nlohmann::json{{"sources", sources}, {"shaders", shaders}, {"connections", connections}}.dump();
  }
};

// Generators and effects by their stored numbers.
constexpr int Lava = 82, UnknownPleasures = 51;
constexpr int Hsb = 1, Blur = 2, Glitch = 4, Mirror = 5, Kaleidoscope = 9, Blend = 80;

// The tutorial's graph for a step: each step's goal is met by the one before.
std::string tutorialGraph(int step) {
  GraphText g;
  // Nodes apart as a person places them: a node is about 500 by 450 at the canvas's scale.
  if (step >= 2) g.source("first", Lava, 0, 0);
  if (step >= 3) g.shader("effect", Blur, 600, 0);
  if (step >= 4) g.link("first", "effect");
  if (step >= 5) g.source("second", UnknownPleasures, 0, 550);
  bool blend = (step >= 6 && step <= 10) || step == 12;
  if (blend) g.shader("blend", Blend, 1200, 275);
  if (blend && step >= 7) g.link("effect", "blend", 0);
  if (blend && step >= 8) g.link("second", "blend", 1);
  return g.text();
}

// A chain with well over twelve stage parameters: a generator with a long settings name, an
// effect with an option parameter (Kaleidoscope's "Sides") and plain slider effects.
std::string stageGraph() {
  return GraphText()
      .source("first", UnknownPleasures, 0, 0)
      .shader("kaleidoscope", Kaleidoscope, 450, 0)
      .shader("hsb", Hsb, 900, 0)
      .shader("blur", Blur, 1350, 0)
      .shader("glitch", Glitch, 1800, 0)
      .shader("mirror", Mirror, 2250, 0)
      .link("first", "kaleidoscope")
      .link("kaleidoscope", "hsb")
      .link("hsb", "blur")
      .link("blur", "glitch")
      .link("glitch", "mirror")
      .text();
}

// An effect with a link in and a link out, for the node menu's Break Connections.
std::string linkedGraph() {
  return GraphText()
      .source("first", Lava, 0, 0)
      .shader("effect", Blur, 450, 0)
      .shader("mirror", Mirror, 900, 0)
      .link("first", "effect")
      .link("effect", "mirror")
      .text();
}

// File names as people keep them, each wider than a tile.
const char *const LongFileNames[] = {"Harbour at dawn from the north pier, second take.png",
                                     "Rehearsal stage left projection test (final) copy.png",
                                     "Grandmother's garden in late summer light.png"};

// Where a person drops each node of the tutorial's graph in the canvas they see, as fractions of
// it: the first source at the top left, its effect beside it along the top, the second source
// below the first and the blend node on the right between them.
ImVec2 droppedAt(const std::string &id) {
  if (id == "first") return ImVec2(0.05f, 0.05f);
  if (id == "effect") return ImVec2(0.38f, 0.05f);
  if (id == "second") return ImVec2(0.05f, 0.55f);
  return ImVec2(0.68f, 0.3f);
}

std::string simpleGraph() { return GraphText().source("first", Lava, 0, 0).shader("effect", Blur, 450, 0).link("first", "effect").text(); }

// Whether an open popup was drawn this frame.
bool popupShown() {
  for (ImGuiPopupData &popup : GImGui->OpenPopupStack)
    if (popup.Window && popup.Window->Active) return true;
  return false;
}

// The tab of a tab bar whose label (before "##") is label: whether it lies wholly in the bar.
bool tabInView(const char *label) {
  ImGuiContext &g = *GImGui;
  for (int i = 0; i < g.TabBars.GetMapSize(); ++i) {
    ImGuiTabBar *bar = g.TabBars.TryGetMapData(i);
    // The frame's count moved on when it ended.
    if (!bar || bar->PrevFrameVisible < g.FrameCount - 1) continue;
    for (ImGuiTabItem &tab : bar->Tabs) {
      const char *name = bar->GetTabName(&tab);
      if (std::strncmp(name, label, std::strlen(label)) != 0 || (name[std::strlen(label)] != 0 && name[std::strlen(label)] != '#'))
        continue;
      // The bar's rectangle already leaves out its scroll arrows and its list button.
      float left = bar->BarRect.Min.x + tab.Offset - bar->ScrollingAnim;
      return left >= bar->BarRect.Min.x - 1 && left + tab.Width <= bar->BarRect.Max.x + 1;
    }
  }
  return false;
}
} // namespace

std::string LayoutTourState::line(const LayoutAudit::Report &report) const {
  std::string text = formatString("layout view=%s size=%dx%d audio_panel=%s selected=%s", view.c_str(), width, height,
                                  audioPanel ? "open" : "closed", selected ? "yes" : "no");
  if (view == "tutorial") text += formatString(" step=%d", step) + (drag ? " drag=yes" : "");
  if (view == "tutorial_drag") text += formatString(" step=%d", step);
  if (view == "stage") text += help ? " help=on" : " help=off";
  return text + formatString(" items=%d clipped=%d covered=%d", report.items, report.clipped, report.covered);
}

std::string LayoutTourState::pictureName() const {
  std::string name = formatString("layout-%s-%dx%d-audio-%s-selected-%s", view.c_str(), width, height,
                                  audioPanel ? "open" : "closed", selected ? "yes" : "no");
  if (view == "tutorial" || view == "tutorial_drag") name += formatString("-step-%02d", step) + (drag ? "-drag" : "");
  if (view == "stage") name += help ? "-help-on" : "-help-off";
  return name + ".png";
}

LayoutTour::LayoutTour(std::shared_ptr<MainApp> app, std::shared_ptr<ofAppGLFWWindow> window,
                       std::vector<LayoutTourState> states)
    : app(std::move(app)), window(std::move(window)), states(std::move(states)) {}

LayoutTour::~LayoutTour() = default;

std::vector<LayoutTourState> LayoutTour::allStates() {
  std::vector<LayoutTourState> all;
  for (auto [width, height] : {std::pair{1440, 900}, std::pair{1920, 1080}})
    for (bool audio : {false, true}) {
      LayoutTourState base;
      base.width = width, base.height = height, base.audioPanel = audio;
      auto add = [&](const std::string &view, bool selected, auto &&change) {
        LayoutTourState state = base;
        state.view = view;
        state.selected = selected;
        change(state);
        all.push_back(state);
      };
      for (int step = 1; step <= 12; ++step) {
        // A node selected before step 8 opens the settings column; it is step 8's goal, so that
        // step shows only without one and the two after it only with one.
        bool without = step <= 8 || step >= 11, with = step >= 2 && step != 8;
        if (without) add("tutorial", false, [&](LayoutTourState &s) { s.step = step; });
        if (with) add("tutorial", true, [&](LayoutTourState &s) { s.step = step; });
        if (step == 3 || step == 6 || step == 7)
          add("tutorial", false, [&](LayoutTourState &s) { s.step = step, s.drag = true; });
      }
      for (bool help : {true, false})
        for (bool selected : {false, true}) add("stage", selected, [&](LayoutTourState &s) { s.help = help; });
      for (bool selected : {false, true}) add("oscillators", selected, [](LayoutTourState &) {});
      for (bool selected : {false, true}) add("context_menu", selected, [](LayoutTourState &) {});
      add("share", false, [](LayoutTourState &) {});
      if (audio) continue;
      // Steps 6 and 7 with the nodes where a person dropped them and a link held on its way.
      for (int step : {6, 7})
        for (bool selected : {false, true}) add("tutorial_drag", selected, [&](LayoutTourState &s) { s.step = step; });
      add("stage_oscillator_cards", false, [](LayoutTourState &) {});
      if (width == 1440) add("effects_tabs", false, [](LayoutTourState &) {});
      add("node_menu_connections", false, [](LayoutTourState &) {});
      add("tiles", false, [](LayoutTourState &) {});
    }
  return all;
}

void LayoutTour::setup() {
  app->setup();
  // The tour looks at what the GUI draws, not at the graph's pictures: frames of the output's
  // shape at a quarter of its size lay out alike and render in a fraction of the time.
  LayoutStateService::getService()->resolutionSize = ImVec2(320, 180);
  // Dear ImGui keeps a copy of the hook.
  ImGuiContextHook hook;
  hook.Type = ImGuiContextHookType_NewFramePre;
  hook.Callback = overridePointer;
  hook.UserData = this;
  hookId = ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
  if (states.empty()) {
    // A tour that checks nothing proves nothing.
    failures.push_back("no state to walk");
    ofExit();
  }
  else arrange(states.front());
}

void LayoutTour::overridePointer(ImGuiContext *context, ImGuiContextHook *hook) {
  auto *tour = static_cast<LayoutTour *>(hook->UserData);
  if (!tour->pointerHeld) return;
  ImGuiIO &io = context->IO;
  io.MousePos = tour->pointer;
  io.MouseDown[0] = tour->buttons[0];
  io.MouseDown[1] = tour->buttons[1];
}

void LayoutTour::update() {
  // The app's fonts may have been built or swapped since the last frame.
  LayoutAudit::markFallbackGlyphs();
  app->update();
  if (current >= states.size()) return;
  frame++;
}

void LayoutTour::draw() {
  app->draw();
  if (current >= states.size()) return;
  const LayoutTourState &state = states[current];
  if (!act(state)) return;
  LayoutAudit::Report report = audit(state).inspect();
  // An audit that read no item read the wrong frame, or none.
  if (report.items == 0) failures.push_back(state.line(report) + ": the audit found nothing drawn");
  if (!namedTab.empty() && !tabInView(namedTab.c_str())) {
    report.clipped++;
    report.findings.push_back("the tab " + namedTab + " that the tutorial names is out of view");
  }
  if ((state.view == "context_menu" || state.view == "node_menu_connections") && !popupShown()) {
    report.clipped++;
    report.findings.push_back("the node's menu did not open");
  }
  if (!pictureFolder.empty()) keepPicture(state);
  visitedCount++;
  if (visited) visited(state, report);
  pointerHeld = false;
  buttons[0] = buttons[1] = false;
  if (++current == states.size()) {
    setAudioPanel(false);
    ofExit();
    return;
  }
  arrange(states[current]);
}

void LayoutTour::exit() {
  ImGui::RemoveContextHook(ImGui::GetCurrentContext(), hookId);
  app->exit();
  if (!tiles.empty()) std::filesystem::remove_all(tiles);
}

void LayoutTour::loadGraph(const std::string &json) {
  NodeLayoutView *canvas = NodeLayoutView::getService();
  ed::SetCurrentEditor(canvas->editorContext);
  ed::ClearSelection();
  ed::SetCurrentEditor(nullptr);
  canvas->clear();
  ShaderChainerService::getService()->deselectConnectable();
  if (json.empty()) return;
  StrandImport(nlohmann::json::parse(json)).apply();
}

void LayoutTour::selectNode(const std::string &id) {
  NodeLayoutView *canvas = NodeLayoutView::getService();
  auto node = canvas->nodeForId(id);
  if (!node) {
    // Stage mode draws no canvas: the node is selected in the graph alone.
    std::shared_ptr<Connectable> connectable = VideoSourceService::getService()->sourceNodeForId(id);
    if (!connectable) connectable = ShaderChainerService::getService()->shaderForId(id);
    if (connectable) ShaderChainerService::getService()->selectConnectable(connectable);
    else failures.push_back("no node " + id + " to select");
    return;
  }
  ed::SetCurrentEditor(canvas->editorContext);
  ed::ClearSelection();
  ed::SelectNode(node->id);
  ed::SetCurrentEditor(nullptr);
  ShaderChainerService::getService()->selectConnectable(node->connectable);
}

void LayoutTour::setAudioPanel(bool open) {
  auto source = AudioSourceService::getService()->selectedAudioSource;
  if (!source) {
    if (open) failures.push_back("no audio source selected to open the audio panel with");
    return;
  }
  if (source->active != open) source->toggle();
}

void LayoutTour::arrange(const LayoutTourState &state) {
  frame = 0;
  waited = 0;
  namedTab.clear();
  window->setWindowShape(state.width, state.height);
  LayoutStateService *layout = LayoutStateService::getService();
  layout->showWelcomeScreen = false;
  layout->stageModeEnabled = false;
  layout->allParametersInStageMode = true;
  layout->actionBarExpanded = true;
  layout->focusedOscillatorId.clear();
  layout->libraryTab = state.view == "oscillators" ? 1 : 0;
  // The tutorial shows its step over every canvas while help is on: the other views are
  // looked at with it off, stage mode both ways.
  bool tutorialView = state.view == "tutorial" || state.view == "tutorial_drag";
  layout->helpEnabled = tutorialView || (state.view == "stage" && state.help);
  MainStageView *main = app->getMainStageView();
  main->shareOpen = false;
  main->sourceBrowser.setSelectedTab(state.view == "tiles" ? 3 : 0);
  // The last tab of the effects: the strip scrolled to its end.
  main->effectBrowser.setSelectedTab(state.view == "effects_tabs" ? 6 : 0);
  if (state.view == "tiles") main->sourceBrowser.fileBrowser.setDirectory(tileFolder());
  main->sourcesCollapsed = main->effectsCollapsed = main->utilityCollapsed = false;
  if (!GImGui->OpenPopupStack.empty()) ImGui::ClosePopupToLevel(0, false);

  TutorialView *tutorial = TutorialView::getService();
  tutorial->finished = false;
  tutorial->actionsAcknowledged = false;
  tutorial->blendModeChanged = tutorial->blendAlphaChanged = state.step >= 10;
  NodeLayoutView::getService()->blendDeleted = state.step >= 11;

  if (tutorialView)
    loadGraph(state.step > 1 ? tutorialGraph(state.step) : "");
  else if (state.view == "stage" || state.view == "oscillators" || state.view == "stage_oscillator_cards")
    loadGraph(stageGraph());
  else if (state.view == "node_menu_connections")
    loadGraph(linkedGraph());
  else
    loadGraph(simpleGraph());
  if (state.view == "stage" || state.view == "stage_oscillator_cards") layout->stageModeEnabled = true;
  if (state.view == "tutorial" && state.step == 5) namedTab = "Mix";
  setAudioPanel(state.audioPanel);
}

bool LayoutTour::act(const LayoutTourState &state) {
  LayoutStateService *layout = LayoutStateService::getService();
  NodeLayoutView *canvas = NodeLayoutView::getService();
  ImGuiIO &io = ImGui::GetIO();
  bool sized = int(io.DisplaySize.x) == state.width && int(io.DisplaySize.y) == state.height;
  bool audio = layout->selectedAudioSourceActive() == state.audioPanel;
  if (!sized || !audio) {
    if (++waited > LongestWait) {
      failures.push_back(state.line({}) + ": the window or the audio panel did not change");
      return true;
    }
    // The state's steps count from the first frame at its size: a busy machine can take a
    // while to resize the window.
    frame = 0;
    return false;
  }
  if (state.selected && frame == 3) {
    std::string id = state.view == "tutorial" && state.step >= 9 && state.step <= 10 ? "blend"
                     : state.view == "context_menu"                                   ? "effect"
                                                                                      : "first";
    selectNode(id);
  }
  if (state.view == "tutorial" && state.drag) {
    // The left button pressed on an empty spot of the canvas near its lower left corner and
    // moved as when a link is dragged.
    ImVec2 start(canvas->canvasRect.Min.x + 40, canvas->canvasRect.Max.y - 150);
    if (frame >= 4) {
      pointerHeld = true;
      buttons[0] = true;
      pointer = start + ImVec2(float(std::min(frame - 4, 4)) * 8, 0);
    }
    return frame >= SettleFrames + 4 && hintPlaced();
  }
  if ((state.view == "oscillators" || state.view == "stage_oscillator_cards") && frame == 2) {
    // Three running oscillators, on the chain's first float parameters that have one.
    int started = 0;
    for (auto &parameter : ParameterService::getService()->activeParameters()) {
      if (started == 3 || !parameter || parameter->type != ParameterType_Float) continue;
      auto oscillator = OscillationService::getService()->oscillatorForParameter(parameter);
      if (!oscillator || oscillator->enabled->boolValue) continue;
      oscillator->enabled->value = 1;
      oscillator->enabled->intValue = 1;
      oscillator->enabled->boolValue = true;
      started++;
    }
    if (started < 3) failures.push_back(state.line({}) + ": fewer than three oscillators");
  }
  // The oscillators run a while, drawing their traces on the cards.
  if (state.view == "stage_oscillator_cards") return frame >= 40;
  if (state.view == "effects_tabs") return frame >= SettleFrames;
  // The files' previews are made as the folder is listed.
  if (state.view == "tiles") return frame >= SettleFrames;
  if (state.view == "tutorial_drag") return dragLink(state);
  if (state.view == "oscillators" && frame >= 20 && frame <= 30) {
    // The panel scrolled to its end: blocks out of view are never laid out, so the last one is
    // checked where a performer scrolls to it.
    for (ImGuiWindow *block : GImGui->Windows)
      if (const char *last = std::strrchr(block->Name, '/');
          block->Active && block->ParentWindow && last && std::strncmp(last, "/##oscillator", 13) == 0)
        ImGui::SetScrollY(block->ParentWindow, block->ParentWindow->ScrollMax.y);
  }
  if (state.view == "oscillators") return frame >= 40;
  if (state.view == "stage" && frame == 2 && ParameterService::getService()->activeParameters().size() < 12)
    failures.push_back(state.line({}) + ": fewer than twelve parameters on stage");
  if (state.view == "context_menu" || state.view == "node_menu_connections") {
    auto node = canvas->nodeForId("effect");
    if (!node) return frame > 20;
    ed::SetCurrentEditor(canvas->editorContext);
    // The view glides to a loaded graph for a quarter of a second, however many frames that
    // is: the node is placed once the view holds still.
    if (frame == 5 && ed::IsNavigating() && ++waited <= LongestWait) frame = 4;
    if (frame == 5) {
      // The node's right part past the shown canvas's right edge, as after panning it there.
      ImVec2 at(canvas->shownRect.Max.x - 100, canvas->shownRect.GetCenter().y - 50);
      ed::SetNodePosition(node->id, ed::ScreenToCanvas(at));
    }
    ImVec2 press = ed::CanvasToScreen(ed::GetNodePosition(node->id)) + ImVec2(40, 40);
    ed::SetCurrentEditor(nullptr);
    if (frame >= 8 && frame <= 10) {
      pointerHeld = true;
      pointer = press;
      buttons[1] = frame == 9;
    }
    if (state.view == "node_menu_connections" && frame > 10) return openSubmenu("Break Connections");
    return frame >= 10 + SettleFrames;
  }
  if (state.view == "share") {
    MainStageView *main = app->getMainStageView();
    ShareStrandView &share = main->shareStrandView;
    if (frame == 3) main->shareWholeGraph();
    if (frame == 10) {
      share.captureScreenshot();
      std::snprintf(share.title, sizeof share.title, "%s", "Lava through blur");
      std::snprintf(share.author, sizeof share.author, "%s", "Stage left");
      if (share.state == ShareStrandView::Captured) share.share();
      else failures.push_back(state.line({}) + ": no screenshot to share");
    }
    if (frame <= 10) return false;
    if (share.state == ShareStrandView::Uploading) {
      if (frame < LongestWait) return false;
      failures.push_back(state.line({}) + ": the send never failed");
    }
    if (shareFailedAt == 0) shareFailedAt = frame;
    if (frame < shareFailedAt + SettleFrames / 2) return false;
    shareFailedAt = 0;
    return true;
  }
  return frame >= SettleFrames && (state.view != "tutorial" || hintPlaced());
}

bool LayoutTour::dragLink(const LayoutTourState &state) {
  NodeLayoutView *canvas = NodeLayoutView::getService();
  // Step 6 links the effect to the blend node's first input, step 7 the second source to its second.
  auto start = canvas->nodeForId(state.step == 6 ? "effect" : "second"), blend = canvas->nodeForId("blend");
  if (!start || !blend) {
    failures.push_back(state.line({}) + ": no nodes to link");
    return true;
  }
  ed::SetCurrentEditor(canvas->editorContext);
  // The nodes are dropped once the view holds still after gliding to the loaded graph.
  if (frame == 5 && ed::IsNavigating() && ++waited <= LongestWait) frame = 4;
  if (frame == 5)
    for (const char *id : {"first", "effect", "second", "blend"})
      if (auto node = canvas->nodeForId(id)) {
        const ImRect &shown = canvas->shownRect;
        ed::SetNodePosition(node->id, ed::ScreenToCanvas(shown.Min + droppedAt(id) * shown.GetSize()));
      }
  // A pin's middle, as the canvas tests press it.
  ImVec2 from = ed::CanvasToScreen(ed::GetPinPosition(start->outputs[0]) + ImVec2(20, 20));
  ImVec2 to = ed::CanvasToScreen(ed::GetPinPosition(blend->inputs[state.step == 6 ? 0 : 1]) + ImVec2(20, 20));
  ed::SetCurrentEditor(nullptr);
  // Pressed on the output and moved half way to the blend node's input, held there.
  if (frame >= 8) {
    pointerHeld = true;
    buttons[0] = frame >= 9;
    pointer = from + (to - from) * (std::min(frame - 9, 8) / 16.0f) * float(frame >= 9);
  }
  return frame >= 20 + SettleFrames && hintPlaced();
}

bool LayoutTour::openSubmenu(const char *label) {
  if (!popupShown()) return frame > 10 + LongestWait;
  ImGuiWindow *menu = GImGui->OpenPopupStack.back().Window;
  // Open: the pointer stays on its item while the submenu settles.
  if (GImGui->OpenPopupStack.Size >= 2 && GImGui->OpenPopupStack.back().Window && menu != submenuOf) {
    if (submenuShownAt == 0) submenuShownAt = frame;
    if (frame < submenuShownAt + SettleFrames) return false;
    submenuShownAt = 0;
    submenuOf = nullptr;
    return true;
  }
  // Down the menu's middle a few points a frame until the item is under the pointer.
  ImGuiID item = ImHashStr(label, 0, menu->IDStack.back());
  if (GImGui->HoveredId == item) {
    submenuOf = menu;
    return false;
  }
  bool inMenu = pointer.x == menu->Pos.x + menu->Size.x / 2 && pointer.y < menu->Pos.y + menu->Size.y;
  pointer = inMenu ? pointer + ImVec2(0, 4) : ImVec2(menu->Pos.x + menu->Size.x / 2, menu->Pos.y + 4);
  pointerHeld = true;
  buttons[0] = buttons[1] = false;
  if (frame > 10 + LongestWait) {
    failures.push_back(std::string("the submenu ") + label + " did not open");
    return true;
  }
  return false;
}

bool LayoutTour::hintPlaced() const {
  // A hint with nowhere to go zooms the view out over a few frames.
  return !TutorialView::getService()->makingRoom || frame > LongestWait;
}

LayoutAudit LayoutTour::audit(const LayoutTourState &state) const {
  LayoutAudit audit;
  audit.pannable = {"/My Editor_"};
  if ((state.view != "tutorial" && state.view != "tutorial_drag") || LayoutStateService::getService()->stageModeEnabled)
    return audit;
  // The tutorial's hints keep off the nodes in view.
  NodeLayoutView *canvas = NodeLayoutView::getService();
  ed::SetCurrentEditor(canvas->editorContext);
  for (auto &node : canvas->drawnNodes) {
    ImVec2 position = ed::GetNodePosition(node->id);
    ImRect rect(ed::CanvasToScreen(position), ed::CanvasToScreen(position + ed::GetNodeSize(node->id)));
    rect.ClipWithFull(canvas->canvasRect);
    if (rect.GetWidth() > 0 && rect.GetHeight() > 0) audit.obstacles.push_back({rect, "##tutorialOverlay"});
  }
  ed::SetCurrentEditor(nullptr);
  return audit;
}

std::string LayoutTour::tileFolder() {
  if (!tiles.empty()) return tiles;
  tiles = (std::filesystem::temp_directory_path() / formatString("vestrel-layout-tiles-%d", int(getpid()))).string();
  std::filesystem::create_directories(tiles);
  ofPixels pixels;
  pixels.allocate(64, 48, 3);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) pixels.setColor(x, y, uint8_t(x * 4), 120, uint8_t(y * 5));
  for (const char *name : LongFileNames) ofSaveImage(pixels, (std::filesystem::path(tiles) / name).string());
  return tiles;
}

void LayoutTour::keepPicture(const LayoutTourState &state) const {
  ofFbo fbo;
  fbo.allocate(int(ImGui::GetIO().DisplaySize.x), int(ImGui::GetIO().DisplaySize.y), GL_RGBA8);
  ofImage image;
  image.setFromPixels(drawDataPicture(fbo));
  image.save((std::filesystem::path(pictureFolder) / state.pictureName()).string());
}
