#include "core/LayoutStateService.h"
#include "core/UIStrings.h"
#include "editor/TutorialView.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "views/StageModeView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <set>

using Condition = TutorialView::Condition;

namespace {
// The active window whose name starts with this, or carries it as a child id.
ImGuiWindow *window(const std::string &name) {
  for (ImGuiWindow *w : ImGui::GetCurrentContext()->Windows) {
    std::string full = w->Name;
    if (w->Active && (full.rfind(name, 0) == 0 || full.find("/" + name + "_") != std::string::npos)) return w;
  }
  return nullptr;
}

// Vertices a frame of draw adds to the driver's window, over its bare background.
int drawnVertices(GuiDriver &gui, const GuiDriver::Draw &draw) {
  auto count = [] {
    ImGuiWindow *test = ImGui::FindWindowByName("Test");
    return test ? test->DrawList->VtxBuffer.Size : 0;
  };
  gui.frame([] {});
  int bare = count();
  gui.frame(draw);
  return count() - bare;
}

// A point over the item inside this window, searched from the window's bottom up.
ImVec2 locateIn(GuiDriver &gui, ImGuiWindow *within, ImGuiID id, const GuiDriver::Draw &draw) {
  ImRect rect = within->Rect();
  for (float y = rect.Max.y - 2; y > rect.Min.y; y -= 5)
    for (float x = rect.Min.x + 2; x < rect.Max.x; x += 5) {
      gui.io().MousePos = ImVec2(x, y);
      gui.frame(draw);
      if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
    }
  ADD_FAILURE() << "no point hovers the item in " << within->Name;
  return ImVec2(-1, -1);
}

// A node record as the canvas would lend it.
std::shared_ptr<Node> node(std::shared_ptr<Connectable> connectable, int type, ImVec2 position) {
  auto record = std::make_shared<Node>();
  record->type = type, record->connectable = std::move(connectable), record->position = position;
  return record;
}

// A node editor's view as the canvas lends it to the tutorial: a node at p is drawn at
// pan + p * scale. It zooms about a point as the wheel does and, with fitting on, fits the nodes
// into a rectangle as the editor does: centred, never magnified.
struct LentView {
  float scale = 1; // points per canvas unit
  ImVec2 pan{0, 0};
  int zooms = 0, fits = 0;
  void lend(TutorialCanvas &lent, ImVec2 nodeSize, bool fitting) {
    lent.toWindow = [this](ImVec2 p) { return pan + p * scale; };
    lent.nodeSize = [nodeSize](const Node &) { return nodeSize; };
    lent.zoomView = [this](float factor, ImVec2 at) {
      ImVec2 fixed = (at - pan) / scale;
      scale *= factor;
      pan = at - fixed * scale;
      zooms++;
    };
    if (fitting)
      lent.fitNodes = [this, &lent, nodeSize](const ImRect &rect) {
        fit(lent, nodeSize, rect, 0);
        fits++;
      };
  }
  void fit(const TutorialCanvas &lent, ImVec2 nodeSize, const ImRect &rect, float margin) {
    ImRect content(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
    for (auto &node : lent.drawnNodes) content.Add(ImRect(node->position, node->position + nodeSize));
    ImVec2 room = rect.GetSize() - ImVec2(2 * margin, 2 * margin);
    scale = std::min({room.x / content.GetWidth(), room.y / content.GetHeight(), 1.0f});
    pan = rect.GetCenter() - content.GetCenter() * scale;
  }
  // A frame of the tutorial over the view; returns what it drew, in cursor positions.
  ImRect draw(TutorialView &view, TutorialCanvas &lent) {
    lent.zoom = 1 / scale;
    ImDrawList *list = ImGui::GetWindowDrawList();
    int first = list->VtxBuffer.Size;
    view.draw(lent);
    ImRect hint(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
    for (int v = first; v < list->VtxBuffer.Size; ++v) hint.Add(list->VtxBuffer[v].pos - ImGui::GetWindowPos());
    return hint;
  }
};

std::string describe(const ImRect &r) {
  return std::to_string(r.Min.x) + "," + std::to_string(r.Min.y) + " " + std::to_string(r.Max.x) + "," +
         std::to_string(r.Max.y);
}

std::shared_ptr<Parameter> parameterNamed(const std::shared_ptr<Shader> &shader, const std::string &name) {
  for (auto &parameter : shader->settings->parameters)
    if (parameter->name == name) return parameter;
  return nullptr;
}
} // namespace

TEST(TutorialSteps, FirstUnmetGoalWins) {
  using C = TutorialView;
  const std::set<Condition> upToBlend = {C::HasSource, C::HasShader, C::HasConnection, C::HasTwoSources};
  auto with = [&](std::set<Condition> extra) {
    extra.insert(upToBlend.begin(), upToBlend.end());
    return extra;
  };
  struct Case {
    std::set<Condition> holding;
    int step;
  };
  const Case cases[] = {
      {{}, 1},
      // A goal further on does not skip an earlier one.
      {{C::HasShader, C::HasConnection, C::HasTwoSources}, 1},
      {{C::HasSource}, 2},
      {{C::HasSource, C::HasShader}, 3},
      {{C::HasSource, C::HasShader, C::HasConnection}, 4},
      {upToBlend, 5},
      {with({C::HasBlend}), 6},
      {with({C::HasBlend, C::BlendHasInput}), 7},
      {with({C::HasBlend, C::BlendHasInput, C::BlendHasTwoInputs}), 8},
      {with({C::HasBlend, C::BlendHasInput, C::BlendHasTwoInputs, C::ShaderInfoOpen}), 9},
      {with({C::HasBlend, C::BlendHasInput, C::BlendHasTwoInputs, C::ShaderInfoOpen, C::IsBlendModeChanged}), 9},
      {with({C::HasBlend, C::BlendHasInput, C::BlendHasTwoInputs, C::ShaderInfoOpen, C::IsBlendModeChanged,
             C::IsBlendAlphaChanged}),
       10},
      // A deleted Blend skips the Blend steps straight to the parameters.
      {with({C::BlendDeleted}), 9},
      {with({C::BlendDeleted, C::IsBlendModeChanged, C::IsBlendAlphaChanged}), 11},
      {with({C::BlendDeleted, C::IsBlendModeChanged, C::IsBlendAlphaChanged, C::HasBlend}), 12},
      // Losing every source brings the welcome back whatever else holds.
      {{C::HasShader, C::HasBlend, C::BlendDeleted, C::IsBlendModeChanged, C::IsBlendAlphaChanged}, 1},
  };
  for (const Case &c : cases) {
    std::vector<Condition> asked;
    int step = TutorialView::stepFor([&](Condition condition) {
      asked.push_back(condition);
      return c.holding.count(condition) > 0;
    });
    EXPECT_EQ(step, c.step) << "case expecting " << c.step << " with " << c.holding.size() << " conditions";
    // Latches are only asked once their step is reached.
    if (step < 9)
      for (Condition condition : asked) EXPECT_NE(condition, C::IsBlendModeChanged) << "step " << step;
  }
}

class Tutorial : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    layout->helpEnabled = true;
    layout->stageModeEnabled = false;
    graph->deselectConnectable();
  }
  int step() {
    return TutorialView::stepFor([&](Condition condition) { return tutorial.holds(condition, canvas); });
  }
  std::shared_ptr<Shader> addShader(ShaderType type) { return graph->makeShader(type); }
  // Two sources, an effect on the first, and a Blend fed by the effect on its first input.
  struct BlendGraph {
    std::shared_ptr<Connectable> first, second;
    std::shared_ptr<Shader> effect, blend;
  };
  BlendGraph blendGraph() {
    BlendGraph g{addPatternSource("first"), addPatternSource("second"), addShader(ShaderTypeHSB),
                 addShader(ShaderTypeBlend)};
    link(g.first, g.effect);
    link(g.effect, g.blend, 0, 0);
    return g;
  }

  // A source into an effect, the add-a-second-source step, with the app's texts at their size.
  std::pair<std::shared_ptr<Connectable>, std::shared_ptr<Shader>> secondSourceStep() {
    auto source = addPatternSource("first");
    auto effect = addShader(ShaderTypeHSB);
    link(source, effect);
    UIStrings::load();
    return {source, effect};
  }

  LayoutStateService *layout = LayoutStateService::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  TutorialView tutorial;
  TutorialCanvas canvas;
};

TEST_F(Tutorial, FollowsTheLiveGraphThroughTheBlendSteps) {
  EXPECT_EQ(step(), 1);
  auto first = addPatternSource("first");
  EXPECT_EQ(step(), 2);
  auto effect = addShader(ShaderTypeHSB);
  ASSERT_TRUE(effect);
  EXPECT_EQ(step(), 3);
  link(first, effect);
  EXPECT_EQ(step(), 4);
  auto second = addPatternSource("second");
  EXPECT_EQ(step(), 5);
  auto blend = addShader(ShaderTypeBlend);
  ASSERT_TRUE(blend);
  EXPECT_EQ(step(), 6);
  link(effect, blend, 0, 0);
  EXPECT_EQ(step(), 7);
  link(second, blend, 0, 1);
  EXPECT_EQ(step(), 8);
  graph->selectConnectable(blend);
  EXPECT_EQ(step(), 9);

  // Changing the mode and setting it back keeps the latch.
  auto mode = parameterNamed(blend, "Mode");
  auto alpha = parameterNamed(blend, "Alpha");
  ASSERT_TRUE(mode && alpha);
  mode->setIntValue(static_cast<int>(mode->defaultValue) + 1);
  EXPECT_EQ(step(), 9);
  EXPECT_TRUE(tutorial.blendModeChanged);
  mode->setIntValue(static_cast<int>(mode->defaultValue));
  alpha->setValue(alpha->defaultValue - 0.005f);
  EXPECT_EQ(step(), 9) << "an alpha within 0.01 of its default is unchanged";
  alpha->setValue(alpha->defaultValue - 0.5f);
  EXPECT_EQ(step(), 10);

  canvas.blendDeleted = true;
  graph->deselectConnectable();
  graph->removeShader(blend);
  EXPECT_EQ(step(), 11);
  addShader(ShaderTypeBlend);
  EXPECT_EQ(step(), 12);

  // Removing every source brings the first step back.
  VideoSourceService::getService()->clear();
  EXPECT_EQ(step(), 1);
}

TEST_F(Tutorial, TheFirstConnectionIntoABlendDecidesWhetherItHasTwoInputs) {
  auto [first, second, effect, blend] = blendGraph();
  EXPECT_TRUE(tutorial.holds(Condition::BlendHasInput, canvas));
  EXPECT_FALSE(tutorial.holds(Condition::BlendHasTwoInputs, canvas));
  link(second, blend, 0, 1);
  EXPECT_TRUE(tutorial.holds(Condition::BlendHasTwoInputs, canvas));
  EXPECT_FALSE(tutorial.holds(Condition::IsBlendModeChanged, canvas)) << "untouched Blend";
}

TEST_F(Tutorial, DrawsNothingWithHelpOffAndTheWelcomeOnAnEmptyCanvas) {
  GuiDriver gui(ImVec2(1200, 800));
  auto draw = [&] { tutorial.draw(canvas); };
  EXPECT_GT(drawnVertices(gui, draw), 0);
  layout->helpEnabled = false;
  EXPECT_EQ(drawnVertices(gui, draw), 0);
  // Stage mode's own view decides whether its help panel is drawn.
  StageModeView stageMode;
  GuiDriver stage(ImVec2(1200, 800));
  stage.frame([&] { stageMode.draw(); });
  EXPECT_EQ(window("stage_mode_help"), nullptr);
  layout->helpEnabled = true;
  stage.frame([&] { stageMode.draw(); });
  EXPECT_NE(window("stage_mode_help"), nullptr) << "with help on the panel is there to find";
}

TEST_F(Tutorial, DrawsEveryStepAtItsNodesWithoutFailing) {
  // Node records as the canvas would lend them.
  auto [first, second, effect, blend] = blendGraph();
  auto sourceNode = node(first, 0, ImVec2(300, 200));
  auto effectNode = node(effect, 1, ImVec2(600, 200));
  auto blendNode = node(blend, 1, ImVec2(900, 300));
  canvas.drawnNodes = {sourceNode, effectNode, blendNode, node(second, 0, ImVec2(300, 500))};
  canvas.chainEndNodes = {sourceNode, effectNode};
  canvas.nodeSize = [](const Node &) { return ImVec2(160, 120); };
  canvas.zoom = 0.8f;

  GuiDriver gui(ImVec2(1400, 900));
  EXPECT_EQ(step(), 7);
  // The connect-second-input hint sits beside the second source, the only chain end without outputs.
  canvas.chainEndNodes.insert(canvas.drawnNodes.begin(), canvas.drawnNodes.end());
  canvas.chainEndNodes.erase(blendNode);
  auto draw = [&] { tutorial.draw(canvas); };
  EXPECT_GT(drawnVertices(gui, draw), 0);
  link(second, blend, 0, 1);
  EXPECT_EQ(step(), 8);
  EXPECT_GT(drawnVertices(gui, draw), 0) << "the open-shader-info hint under the Blend";
  canvas.drawnNodes.erase(blendNode);
  EXPECT_EQ(drawnVertices(gui, draw), 0) << "no Blend node drawn: nothing";
}

// The add-a-second-source hint over a canvas at 1440 x 900 with the audio panel open, beside a
// node editor's view that only zooms: nodes that leave the hint no free place make the view zoom out, about the
// corner away from the hint, until the hint lies clear of them; then the view is the user's
// again. Small nodes leave the view alone.
TEST_F(Tutorial, AHintWithNowhereToGoZoomsTheViewOutUntilItLiesClearOfEveryNode) {
  auto [source, effect] = secondSourceStep();
  ASSERT_EQ(step(), 4);
  struct Case {
    const char *what;
    ImVec2 nodeSize; // canvas units
    bool zooms;
  };
  for (Case c : {Case{"nodes as large as the canvas's", ImVec2(460, 500), true}, Case{"small nodes", ImVec2(160, 120), false}}) {
    SCOPED_TRACE(c.what);
    TutorialView view;
    LentView lentView;
    TutorialCanvas lent;
    lent.drawnNodes = {node(source, 0, ImVec2(345, 60)), node(effect, 1, ImVec2(920, 60))};
    lent.chainEndNodes = lent.drawnNodes;
    lentView.lend(lent, c.nodeSize, false);
    lent.visible = ImRect(330, 40, 1430, 600);
    ImRect hint;
    auto draw = [&] { hint = lentView.draw(view, lent); };
    GuiDriver gui(ImVec2(1440, 900));
    gui.frames(30, draw);

    const float &scale = lentView.scale;
    EXPECT_FALSE(view.makingRoom);
    EXPECT_EQ(lentView.zooms > 0, c.zooms) << lentView.zooms << " zooms, hint " << describe(hint);
    EXPECT_GE(scale, 0.25f);
    EXPECT_TRUE(lent.visible.Contains(hint)) << describe(hint);
    for (auto &record : lent.drawnNodes) {
      ImVec2 at = lent.toWindow(record->position);
      EXPECT_FALSE(hint.Overlaps(ImRect(at, at + c.nodeSize * scale))) << "the hint lies over a node at zoom " << scale;
    }
    // The user zooms back in: the view stays where they put it.
    int made = lentView.zooms;
    lentView.scale = 1, lentView.pan = ImVec2(0, 0);
    gui.frames(10, draw);
    EXPECT_EQ(lentView.zooms, made);
  }
}

// The add-a-second-source hint over the canvas of a 1440 x 900 window, filled by four rows of
// nodes fitted into it as a load leaves them, at nearly a quarter size: zooming out cannot make
// room, so the view fits the nodes beside the hint once, and the hint then lies over no node,
// every node still in view; after that the view is the user's.
TEST_F(Tutorial, AHintWithNoRoomEvenAtAQuarterSizeHasTheNodesFittedBesideIt) {
  auto [source, effect] = secondSourceStep();
  ASSERT_EQ(step(), 4);
  const ImVec2 nodeSize(540, 520);
  TutorialView view;
  LentView lentView;
  TutorialCanvas lent;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column)
      lent.drawnNodes.insert(node(effect, 1, ImVec2(column * 570.0f, row * 550.0f)));
  lent.visible = ImRect(329, 39, 1435, 800);
  lentView.lend(lent, nodeSize, true);
  // As a load leaves them: 40 points in from the canvas's edges.
  lentView.fit(lent, nodeSize, lent.visible, 40);
  ImRect hint;
  auto draw = [&] { hint = lentView.draw(view, lent); };
  GuiDriver gui(ImVec2(1440, 900));
  gui.frames(40, draw);

  EXPECT_FALSE(view.makingRoom);
  EXPECT_EQ(lentView.fits, 1);
  EXPECT_EQ(lentView.zooms, 0);
  EXPECT_GE(lentView.scale, 0.25f);
  EXPECT_TRUE(lent.visible.Contains(hint)) << describe(hint);
  for (auto &record : lent.drawnNodes) {
    ImVec2 at = lent.toWindow(record->position);
    ImRect drawn(at, at + nodeSize * lentView.scale);
    EXPECT_FALSE(hint.Overlaps(drawn)) << "the hint lies over a node at zoom " << lentView.scale;
    EXPECT_TRUE(lent.visible.Contains(drawn)) << "a node left the canvas";
  }
  int moves = lentView.fits + lentView.zooms;
  lentView.scale = 1, lentView.pan = ImVec2(0, 0);
  gui.frames(10, draw);
  EXPECT_EQ(lentView.fits + lentView.zooms, moves);
}

TEST_F(Tutorial, OkayLeadsToTheCompletionPopupAndLetMeInEndsIt) {
  auto [first, second, effect, blend] = blendGraph();
  link(second, blend, 0, 1);
  tutorial.blendModeChanged = tutorial.blendAlphaChanged = true;
  canvas.blendDeleted = true;
  ASSERT_EQ(step(), 12);

  GuiDriver gui(ImVec2(1400, 900));
  auto draw = [&] { tutorial.draw(canvas); };
  // The step stands where its height, measured in its first frame, lets it end inside the window.
  gui.frames(2, draw);
  ImGuiWindow *okay = window("##completeHelpChild");
  ASSERT_NE(okay, nullptr);
  gui.click(locateIn(gui, okay, okay->GetID("Okay!"), draw), draw);
  EXPECT_TRUE(tutorial.actionsAcknowledged);

  // Opened, sized, then placed.
  gui.frames(3, draw);
  ImGuiWindow *popup = window("CompletionPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(window("##completeHelpChild"), nullptr);
  gui.click(locateIn(gui, popup, popup->GetID("Let me in!"), draw), draw);
  EXPECT_TRUE(tutorial.finished);
  EXPECT_FALSE(tutorial.actionsAcknowledged);
  gui.frames(2, draw);
  EXPECT_EQ(window("CompletionPopup"), nullptr);
  EXPECT_EQ(drawnVertices(gui, draw), 0) << "a finished tutorial draws nothing at its last step";

  // The graph falling back below a goal shows its step again.
  VideoSourceService::getService()->clear();
  EXPECT_GT(drawnVertices(gui, draw), 0);
}

// The last step's hint over a still canvas, a node and a link where it wants to lie: the place
// it moves to is searched for once, not again frame after frame, and again when the view pans.
TEST_F(Tutorial, AStillCanvasIsSearchedForThePlaceOfItsHintOnce) {
  auto [first, second, effect, blend] = blendGraph();
  link(second, blend, 0, 1);
  tutorial.blendModeChanged = tutorial.blendAlphaChanged = true;
  canvas.blendDeleted = true;
  UIStrings::load();
  ASSERT_EQ(step(), 12);
  const ImVec2 nodeSize(160, 120);
  LentView lentView;
  canvas.drawnNodes = {node(first, 0, ImVec2(1100, 600)), node(effect, 1, ImVec2(500, 300))};
  canvas.visible = ImRect(330, 40, 1430, 800);
  lentView.lend(canvas, nodeSize, false);
  const TutorialHintPlacement::Curve link{ImVec2(660, 360), ImVec2(900, 360), ImVec2(860, 660), ImVec2(1100, 660)};
  canvas.links = {link};
  ImRect hint;
  auto draw = [&] { hint = lentView.draw(tutorial, canvas); };
  auto overNode = [&] {
    for (auto &record : canvas.drawnNodes) {
      ImVec2 at = canvas.toWindow(record->position);
      if (hint.Overlaps(ImRect(at, at + nodeSize * lentView.scale))) return true;
    }
    return false;
  };
  GuiDriver gui(ImVec2(1440, 900));
  gui.frames(20, draw);
  ASSERT_FALSE(tutorial.makingRoom);
  EXPECT_FALSE(overNode()) << describe(hint);
  int searched = tutorial.hintPlacement.searches();
  EXPECT_GT(searched, 0);

  gui.frames(300, draw);
  EXPECT_EQ(tutorial.hintPlacement.searches(), searched) << "searched again over a still canvas";

  const ImVec2 pan(-120, -200);
  lentView.pan += pan;
  for (auto &p : canvas.links.front()) p += pan;
  gui.frame(draw);
  EXPECT_EQ(tutorial.hintPlacement.searches(), searched + 1);
  EXPECT_FALSE(overNode()) << describe(hint);
}
