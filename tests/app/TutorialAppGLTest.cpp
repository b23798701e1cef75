#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "editor/NodeLayoutView.h"
#include "editor/TutorialView.h"
#include "graph/Connection.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"
#include "sources/VideoSourceService.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <set>

class TutorialApp : public GLTest {};

// The window's picture with where the tutorial's arrow and the welcome screen were drawn.
struct Shot {
  ofPixels picture;
  ImRect arrow{ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX)};
  bool welcome = false;
};

// A first start, with no configuration at all, shows the welcome screen over everything and
// the tutorial's first step on the empty canvas below it; Escape closes the welcome screen and
// the step greets the user: its titles and the arrow pointing at the source browser.
TEST_F(TutorialApp, AFirstStartShowsTheWelcomeStepOnTheCanvasOnceTheWelcomeScreenCloses) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto app = std::make_shared<MainApp>(window);
  auto runner = std::make_shared<FrameLimitedApp>(app, 80);
  ofFbo fbo;
  fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
  Shot underWelcome, alone;
  auto shoot = [&](Shot &shot, const std::string &fileName) {
    shot.picture = renderGuiPicture(fbo, fileName);
    if (auto arrow = ImageService::getService()->imageForName("left-arrow.png")) shot.arrow = textureRect(arrow->textureId);
    ImGuiWindow *popup = ImGui::FindWindowByName("##welcomeScreen");
    shot.welcome = popup && popup->Active;
  };
  runner->drawn = [&] {
    if (runner->updates == 40) {
      shoot(underWelcome, "first-start-welcome.png");
      app->keyPressed(OF_KEY_ESC);
      app->keyReleased(OF_KEY_ESC);
    }
    if (runner->updates == runner->frames) shoot(alone, "first-start.png");
  };
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  ASSERT_TRUE(underWelcome.picture.isAllocated() && alone.picture.isAllocated());
  EXPECT_TRUE(underWelcome.welcome) << "a first start shows the welcome screen";
  EXPECT_LT(underWelcome.arrow.Min.x, underWelcome.arrow.Max.x) << "the tutorial does not wait for it";
  EXPECT_FALSE(alone.welcome);

  const ofPixels &picture = alone.picture;
  const ImRect &arrowRect = alone.arrow;
  // 20 points right of the browser column, 321 points wide at this window width.
  const float left = 321 + 20;
  // The arrow is drawn 60 by 40 under the titles, at the step's left edge (bobbing a few points).
  ASSERT_LT(arrowRect.Min.x, arrowRect.Max.x) << "no tutorial arrow drawn";
  EXPECT_NEAR(arrowRect.Min.x, left, 8);
  EXPECT_NEAR(arrowRect.GetWidth(), 60, 1);
  EXPECT_GT(arrowRect.Min.y, 150);
  EXPECT_LT(arrowRect.Max.y, 400);
  // The titles above the arrow and the instructions under it are text on the canvas's background.
  EXPECT_GT(greyLevels(picture, ImRect(ImVec2(left, 150), ImVec2(left + 400, arrowRect.Min.y))), 4u);
  EXPECT_GT(greyLevels(picture, ImRect(ImVec2(left, arrowRect.Max.y), ImVec2(left + 400, arrowRect.Max.y + 80))), 4u);
}

namespace {
namespace ed = ax::NodeEditor;

// A tutorial state reached as a user reaches it: nodes dropped where a user drops them, at a
// window size, with the settings column open or closed, at rest or while a link is dragged out
// of a pin and held.
struct HintState {
  int width, height;
  bool settings;
  int step;
  bool drag;
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (settings ? " settings open" : "") + " step " +
           std::to_string(step) + (drag ? " dragging a link" : " at rest");
  }
};

std::string shaderId(bool blend);

// Drops and links the nodes of each state frame by frame, holds the pointer for a link drag,
// and once the hint has settled, and again well after, hands the frame to check.
class HintWalk : public ofBaseApp {
public:
  HintWalk(std::shared_ptr<MainApp> app, std::shared_ptr<ofAppGLFWWindow> window, std::vector<HintState> states)
      : app(std::move(app)), window(std::move(window)), states(std::move(states)) {}

  void setup() override {
    app->setup();
    LayoutStateService::getService()->showWelcomeScreen = false;
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_NewFramePre;
    hook.Callback = [](ImGuiContext *context, ImGuiContextHook *hook) {
      auto *walk = static_cast<HintWalk *>(hook->UserData);
      context->IO.MousePos = walk->pointer;
      context->IO.MouseDown[0] = walk->pressed;
    };
    hook.UserData = this;
    hookId = ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
    window->setWindowShape(states.front().width, states.front().height);
  }
  void update() override { app->update(); }
  void draw() override {
    app->draw();
    if (current >= states.size()) return;
    const HintState &state = states[current];
    ImGuiIO &io = ImGui::GetIO();
    if (int(io.DisplaySize.x) != state.width || int(io.DisplaySize.y) != state.height) {
      window->setWindowShape(state.width, state.height);
      frame = 0;
      return;
    }
    act(state, frame++);
  }
  void exit() override {
    ImGui::RemoveContextHook(ImGui::GetCurrentContext(), hookId);
    app->exit();
  }

  std::function<void(const HintState &, const std::string &when)> check;

private:
  // A point of the shown canvas, as fractions of its width and height.
  ImVec2 at(float x, float y) const {
    const ImRect &shown = NodeLayoutView::getService()->canvasRect;
    return shown.Min + ImVec2(x * shown.GetWidth(), y * shown.GetHeight());
  }
  // A node dropped with its corner at a point of the window, as a drop from a browser places it.
  void drop(const std::shared_ptr<Connectable> &connectable, ImVec2 point) {
    NodeLayoutView *canvas = NodeLayoutView::getService();
    canvas->pendingNodeIds.push_back(connectable->id());
    canvas->pendingPosition = point;
    canvas->pendingPositionInWindow = true;
  }
  std::shared_ptr<Connectable> source(ShaderSourceType type, const std::string &id) {
    auto made = VideoSourceService::getService()->makeShaderVideoSource(type, id, nlohmann::json::object(), 0, 0);
    VideoSourceService::getService()->addVideoSource(made, id, nlohmann::json::object());
    return made;
  }
  ImVec2 pinMiddle(const std::string &id, bool input, int slot) {
    auto node = NodeLayoutView::getService()->nodeForId(id);
    if (!node) return ImVec2(-FLT_MAX, -FLT_MAX);
    ed::PinId pin = input ? node->inputs[slot] : node->outputs[slot];
    ed::SetCurrentEditor(NodeLayoutView::getService()->editorContext);
    ImVec2 middle = ed::CanvasToScreen(ed::GetPinPosition(pin) + ed::GetPinSize(pin) * 0.5f);
    ed::SetCurrentEditor(nullptr);
    return middle;
  }

  void act(const HintState &state, int f) {
    NodeLayoutView *canvas = NodeLayoutView::getService();
    auto graph = ShaderChainerService::getService();
    if (f == 0) {
      pointer = ImVec2(-FLT_MAX, -FLT_MAX), pressed = false;
      ed::SetCurrentEditor(canvas->editorContext);
      ed::ClearSelection();
      // A fresh canvas's scale.
      ed::ZoomView(1.0f / ed::GetCurrentZoom(), canvas->canvasRect.GetCenter());
      ed::SetCurrentEditor(nullptr);
      graph->deselectConnectable();
      canvas->clear();
      LayoutStateService::getService()->helpEnabled = true;
      TutorialView *tutorial = TutorialView::getService();
      tutorial->finished = tutorial->actionsAcknowledged = false;
      tutorial->blendModeChanged = tutorial->blendAlphaChanged = state.step >= 10;
      canvas->blendDeleted = state.step >= 11;
    }
    // Dropped at full size one by one, the view zoomed out a few wheel notches to make room for
    // the Blend, dropped below the effect.
    if (f == 2) drop(source(60, "aerogel"), at(0.2f, 0.32f));
    if (f == 4) drop(graph->makeShader(ShaderTypeHSB), at(0.69f, 0.1f));
    if (f == 6) drop(source(1, "curly"), at(0.013f, 0.89f));
    if (f == 8) {
      graph->makeConnection(VideoSourceService::getService()->sourceNodeForId("aerogel"), graph->shaderForId(shaderId(false)),
                            ConnectionTypeSource, 0, 0, true);
      ed::SetCurrentEditor(canvas->editorContext);
      ed::ZoomView(0.56f, at(0.42f, 0.26f));
      ed::SetCurrentEditor(nullptr);
    }
    std::string effect = shaderId(false);
    if (f == 10 && state.step != 12) drop(graph->makeShader(ShaderTypeBlend), at(0.59f, 0.57f));
    if (f == 12 && state.step == 7)
      graph->makeConnection(graph->shaderForId(effect), graph->shaderForId(shaderId(true)), ConnectionTypeShader, 0, 0, true);
    // The shortcut: the second source's output dragged onto the effect's.
    if (f == 12 && state.step == 12) canvas->blendNodes(canvas->nodeForId("curly")->id, canvas->nodeForId(effect)->id);
    if (f == 14 && state.settings) {
      auto node = canvas->nodeForId(effect);
      ed::SetCurrentEditor(canvas->editorContext);
      ed::SelectNode(node->id);
      ed::SetCurrentEditor(nullptr);
      graph->selectConnectable(node->connectable);
    }
    if (state.drag && f >= 18) {
      // Over the output pin, pressed, then moved part of the way to the input it is meant for.
      ImVec2 from = state.step == 6 ? pinMiddle(effect, false, 0) : pinMiddle("curly", false, 0);
      std::string blend = shaderId(true);
      ImVec2 to = pinMiddle(blend, true, state.step == 6 ? 0 : 1);
      if (f == 18) pointer = from;
      pressed = f >= 20;
      if (f >= 21 && f <= 26) pointer = from + (to - from) * (0.07f * float(f - 20));
    }
    // The pictures play no part here: paused, the software renderer keeps up.
    for (auto &node : canvas->drawnNodes)
      if (node->connectable) node->connectable->active = false;
    bool settled = f >= 30 && (!TutorialView::getService()->makingRoom || f > 200);
    if (settled && !checkedAt) {
      checkedAt = f;
      check(state, "once settled");
    }
    if (checkedAt && f == checkedAt + 30) {
      check(state, "30 frames later");
      checkedAt = 0;
      if (++current == states.size()) ofExit();
      frame = 0;
      pointer = ImVec2(-FLT_MAX, -FLT_MAX), pressed = false;
    }
  }

  std::shared_ptr<MainApp> app;
  std::shared_ptr<ofAppGLFWWindow> window;
  std::vector<HintState> states;
  size_t current = 0;
  int frame = 0;
  int checkedAt = 0;
  ImVec2 pointer = ImVec2(-FLT_MAX, -FLT_MAX);
  bool pressed = false;
  unsigned hookId = 0;
};

// The id of the effect, or of the Blend: the graph keeps its shaders in no set order.
std::string shaderId(bool blend) {
  auto graph = ShaderChainerService::getService();
  for (auto &shader : graph->allShaders())
    if (graph->isShaderOfType(shader, ShaderTypeBlend) == blend) return shader->shaderId;
  return "";
}

bool segmentCrosses(ImVec2 a, ImVec2 b, const ImRect &rect) {
  // Sampled finely: a few points per pixel of the segment.
  int samples = std::max(2, int(std::sqrt(ImLengthSqr(b - a)) * 2));
  for (int i = 0; i <= samples; ++i)
    if (rect.Contains(a + (b - a) * (float(i) / samples))) return true;
  return false;
}

ImRect none() { return ImRect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX)); }
bool drawn(const ImRect &rect) { return rect.Min.x <= rect.Max.x; }
} // namespace

// Steps 6, 7 and 12 with the nodes where a user drops them, at both window sizes, with the
// settings column open and closed, at rest and while a link is dragged out of a pin: the hint
// covers no node and no pin, lies inside the shown canvas, step 12's texts are crossed by no
// link, and the arrow's tip stands at the pin the hint names, pointing at it.
TEST_F(TutorialApp, HintsAtUserPlacedNodesCoverNoNodeAndPointAtThePinTheyName) {
  TempHome home;
  std::vector<HintState> states;
  for (auto [width, height] : {std::pair{1440, 900}, std::pair{1920, 1080}})
    for (bool settings : {false, true})
      for (int step : {6, 7, 12})
        for (bool drag : {false, true}) states.push_back({width, height, settings, step, drag});
  auto window = GLTestContext::window();
  auto walk = std::make_shared<HintWalk>(std::make_shared<MainApp>(window), window, states);
  std::set<std::string> checked;
  walk->check = [&](const HintState &state, const std::string &when) {
    SCOPED_TRACE(state.name() + ", " + when);
    checked.insert(state.name());
    NodeLayoutView *canvas = NodeLayoutView::getService();
    EXPECT_EQ(TutorialView::stepFor([&](TutorialView::Condition c) {
                TutorialCanvas lent;
                lent.blendDeleted = canvas->blendDeleted;
                return TutorialView::getService()->holds(c, lent);
              }),
              state.step);
    EXPECT_EQ(state.drag, ImGui::IsMouseDragging(ImGuiMouseButton_Left));

    // What the hint drew: all of it, its texts, its arrow.
    ImRect hint = none(), text = none();
    for (ImGuiWindow *w : GImGui->Windows) {
      std::string name = w->Name;
      if (!w->Active) continue;
      if (name.find("/##completeHelpChild") != std::string::npos) hint.Add(w->Rect());
      if (name.find("/##tutorialOverlay") == std::string::npos || name.find("/##completeHelpChild") != std::string::npos)
        continue;
      const ImDrawList &list = *w->DrawList;
      for (const ImDrawCmd &command : list.CmdBuffer)
        for (unsigned i = 0; !command.UserCallback && i < command.ElemCount; ++i) {
          ImVec2 p = list.VtxBuffer[list.IdxBuffer[command.IdxOffset + i] + command.VtxOffset].pos;
          hint.Add(p);
          if (command.TextureId == ImGui::GetIO().Fonts->TexID) text.Add(p);
        }
    }
    ASSERT_TRUE(drawn(hint) && drawn(text)) << "no hint drawn";
    struct Arrow {
      const char *icon;
      ImVec2 way;
    };
    ImRect arrow = none();
    ImVec2 way;
    for (Arrow a : {Arrow{"left-arrow.png", ImVec2(-1, 0)}, Arrow{"right-arrow.png", ImVec2(1, 0)},
                    Arrow{"up.png", ImVec2(0, -1)}, Arrow{"down.png", ImVec2(0, 1)}})
      if (ImRect r = iconRect(a.icon, "/##tutorialOverlay"); drawn(r)) arrow = r, way = a.way;

    ed::SetCurrentEditor(canvas->editorContext);
    EXPECT_TRUE(canvas->shownRect.Contains(hint)) << "the hint leaves the shown canvas";
    auto screen = [](ImVec2 at, ImVec2 size) { return ImRect(ed::CanvasToScreen(at), ed::CanvasToScreen(at + size)); };
    auto nodeRect = [&](const Node &node) { return screen(ed::GetNodePosition(node.id), ed::GetNodeSize(node.id)); };
    auto pinRect = [&](ed::PinId pin) { return screen(ed::GetPinPosition(pin), ed::GetPinSize(pin)); };
    for (auto &node : canvas->drawnNodes) {
      EXPECT_FALSE(hint.Overlaps(nodeRect(*node))) << "the hint lies over " << node->name;
      for (auto *pins : {&node->inputs, &node->outputs})
        for (auto &[slot, pin] : *pins)
          if (ed::GetPinSize(pin).x > 0)
            EXPECT_FALSE(hint.Overlaps(pinRect(pin))) << "the hint lies over a pin of " << node->name;
    }
    if (state.step == 12)
      for (auto &[id, link] : canvas->linksById) {
        ImVec2 c[4];
        ASSERT_TRUE(ed::GetLinkCurve(id, c));
        for (auto &p : c) p = ed::CanvasToScreen(p);
        for (int i = 0; i < 64; ++i) {
          ImVec2 a = ImBezierCubicCalc(c[0], c[1], c[2], c[3], i / 64.0f), b = ImBezierCubicCalc(c[0], c[1], c[2], c[3], (i + 1) / 64.0f);
          EXPECT_FALSE(segmentCrosses(a, b, text)) << "a link crosses the hint's text near " << a.x << "," << a.y;
          if (segmentCrosses(a, b, text)) break;
        }
      }
    if (state.step != 12) {
      // The pin the hint names and its node.
      std::string effect = shaderId(false), blend = shaderId(true);
      auto node = canvas->nodeForId(state.drag ? blend : state.step == 6 ? effect : "curly");
      ed::PinId pin = state.drag ? node->inputs[state.step == 6 ? 0 : 1] : node->outputs[0];
      ImRect owner = nodeRect(*node), target = pinRect(pin);
      ASSERT_TRUE(drawn(arrow)) << "no arrow";
      ImVec2 tip = arrow.GetCenter() + ImVec2(way.x * arrow.GetWidth(), way.y * arrow.GetHeight()) * 0.5f;
      // In line with the pin, the pin ahead, the tip just outside its node.
      float across = way.x != 0 ? tip.y : tip.x;
      float from = way.x != 0 ? target.Min.y : target.Min.x, to = way.x != 0 ? target.Max.y : target.Max.x;
      EXPECT_TRUE(across >= from - 2 && across <= to + 2) << "the arrow at " << tip.x << "," << tip.y << " misses the pin at "
                                                        << target.Min.x << "," << target.Min.y;
      float ahead = ImDot(target.GetCenter() - tip, way);
      EXPECT_GT(ahead, 0) << "the arrow points away from the pin";
      ImVec2 nearest = ImClamp(tip, owner.Min, owner.Max);
      EXPECT_LE(std::sqrt(ImLengthSqr(nearest - tip)), 24) << "the arrow stands away from " << node->name;
    }
    ed::SetCurrentEditor(nullptr);
  };
  ofSetFrameRate(0);
  ofRunApp(window, walk);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);
  EXPECT_EQ(checked.size(), states.size()) << "states not reached";
}
