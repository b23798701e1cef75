/*
 * Clicks the action bar's buttons in a simulated GUI and checks what changes in the services
 * behind them. Each press draws a frame, looks up the button by its icon and clicks its centre, so
 * finding an icon also proves that the bar shows it in the current state. The services are shared
 * objects that outlive a test, which is why the fixture sets the layout flags it depends on and
 * takes its dialogs and output window away again.
 */
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "graph/ShaderChainerService.h"
#include "ofSystemUtils.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "support/ScriptedDialogs.h"
#include "views/ActionBarView.h"
#include "widgets/ConfirmationDialog.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

// The bar drawn over a 1440 x 900 main window, its buttons found by their icons.
class ActionBarViewGL : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    // Images are loaded once and kept by the service, so later tests skip this.
    if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
    GLTestContext::window()->setWindowShape(1440, 900);
    ofSetDialogProvider(dialogs);
    layout->actionBarExpanded = true;
    layout->stageModeEnabled = true;
  }
  // The output window was made from a shader and its frame, so it is dropped before the base
  // fixture tears down.
  void TearDown() override {
    VideoSourceService::getService()->currentOutputWindow = nullptr;
    ofSetDialogProvider(nullptr);
    GLTestContext::window()->setWindowShape(64, 64);
    GraphGLTest::TearDown();
  }

  // Clicks the middle of the button showing this icon; false when none shows it.
  bool press(const std::string &icon) {
    gui.frame(draw);
    ImRect rect = iconRect(icon);
    // An inverted rectangle is iconRect's answer for an icon that was not drawn.
    if (rect.Min.x > rect.Max.x) return false;
    gui.click(rect.GetCenter(), draw);
    return true;
  }
  static ImGuiWindow *window(const std::string &part) {
    // Windows of earlier frames stay in Dear ImGui's list, so only the active ones count as shown.
    for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
      if (window->Active && std::string(window->Name).find(part) != std::string::npos) return window;
    return nullptr;
  }

  LayoutStateService *layout = LayoutStateService::getService();
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  GuiDriver gui{ImVec2(1440, 900)};
  GuiDriver::Draw draw = [] { ActionBarView::draw(); };
};

TEST_F(ActionBarViewGL, EveryButtonActsOnItsService) {
  CommandExecutor *commands = CommandExecutor::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  // Added through the executor rather than the graph, so that there is a step to undo.
  commands->addShader(ShaderTypeBlur);
  ASSERT_EQ(graph->allShaders().size(), 1u);

  ASSERT_TRUE(press("undo.png"));
  EXPECT_TRUE(graph->allShaders().empty());
  ASSERT_TRUE(press("undo.png"));
  EXPECT_TRUE(graph->allShaders().empty()) << "nothing left to undo";
  ASSERT_TRUE(press("redo.png"));
  EXPECT_EQ(graph->allShaders().size(), 1u);
  ASSERT_TRUE(press("redo.png"));
  EXPECT_EQ(graph->allShaders().size(), 1u);

  // The capture asks where to save the open output window's frame, and does nothing without one.
  ASSERT_TRUE(press("camera.png"));
  EXPECT_EQ(dialogs->asked, 0);
  auto shader = graph->allShaders().front();
  VideoSourceService::getService()->currentOutputWindow = std::make_shared<OutputWindow>(shader->frame(), shader);
  ASSERT_TRUE(press("camera.png"));
  EXPECT_EQ(dialogs->asked, 1);

  // The icon follows the flag: help-outline.png shows while help is on and help.png while it is
  // off. Each press would fail if the picture had not changed with the state.
  layout->helpEnabled = true;
  ASSERT_TRUE(press("help-outline.png"));
  EXPECT_FALSE(layout->helpEnabled);
  ASSERT_TRUE(press("help.png"));
  EXPECT_TRUE(layout->helpEnabled);

  layout->allParametersInStageMode = true;
  ASSERT_TRUE(press("heart-fill.png"));
  EXPECT_FALSE(layout->allParametersInStageMode);
  ASSERT_TRUE(press("heart.png"));
  EXPECT_TRUE(layout->allParametersInStageMode);

  ASSERT_TRUE(press("nodes.png"));
  EXPECT_FALSE(layout->stageModeEnabled);

  // Reset is the new-workspace action: asked first, then everything goes, the history too.
  ASSERT_TRUE(press("delete.png"));
  ASSERT_TRUE(ConfirmationDialog::isOpen());
  EXPECT_EQ(graph->allShaders().size(), 1u);
  ConfirmationDialog::confirm();
  EXPECT_TRUE(graph->allShaders().empty());
  EXPECT_FALSE(commands->canUndo());
  // The emptied history leaves this press nothing to bring back.
  ASSERT_TRUE(press("undo.png"));
  EXPECT_TRUE(graph->allShaders().empty());
}

TEST_F(ActionBarViewGL, CollapsingLeavesOneButtonAtTheRightEdgeThatExpandsTheBarAgain) {
  gui.frame(draw);
  ImGuiWindow *bar = window("##ActionButtons");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->Size.x, ActionBarView::BarWidth);
  EXPECT_FLOAT_EQ(bar->Size.y, 30);
  // Noted before collapsing, because the bar's window is no longer drawn when the positions are
  // compared.
  const float right = bar->Pos.x + bar->Size.x, top = bar->Pos.y;

  ASSERT_TRUE(press("forward.png"));
  EXPECT_FALSE(layout->actionBarExpanded);
  // The click changes the flag; one more frame makes the active windows follow it.
  gui.frame(draw);
  EXPECT_EQ(window("##ActionButtons"), nullptr);
  ImGuiWindow *collapsed = window("##CollapsedActionBar");
  ASSERT_NE(collapsed, nullptr);
  EXPECT_FLOAT_EQ(collapsed->Size.x, 30);
  EXPECT_FLOAT_EQ(collapsed->Size.y, 30);
  EXPECT_FLOAT_EQ(collapsed->Pos.x + collapsed->Size.x, right) << "where the bar ended";
  EXPECT_FLOAT_EQ(collapsed->Pos.y, top);

  ASSERT_TRUE(press("back.png"));
  EXPECT_TRUE(layout->actionBarExpanded);
  gui.frame(draw);
  EXPECT_NE(window("##ActionButtons"), nullptr);
  EXPECT_EQ(window("##CollapsedActionBar"), nullptr);
}
