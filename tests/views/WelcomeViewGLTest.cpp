/*
 * Drives the welcome screen and the strand grid through the shared layout, strand and graph
 * services, and checks what loading a template does to each. The fixture writes one-shader strand
 * files into a temporary folder and sets the shared flags before each test, because getService
 * hands every test the same state.
 */
#include "core/LayoutStateService.h"
#include "graph/ShaderChainerService.h"
#include "online/StrandService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "widgets/ConfirmationDialog.h"
#include "views/WelcomeView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Matches on part of the name because ImGui builds a child window's name from its parent's name
// and its own id. Windows stay in the context's list after they stop being drawn, hence the Active
// check.
ImGuiWindow *windowNamed(const std::string &part) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find(part) != std::string::npos && window->Active) return window;
  return nullptr;
}
} // namespace

class WelcomeViewGLTest : public GraphGLTest {
protected:
  void SetUp() override {
    GraphGLTest::SetUp();
    layout->showWelcomeScreen = true;
    layout->helpEnabled = true;
    strands->demoStrand = nullptr;
  }
  // The file holds a single HSB shader, so a loaded strand can be told from the Mirror shader the
  // first test starts with.
  std::shared_ptr<AvailableStrand> strandFile(const std::string &name) {
    nlohmann::json data = {{"configType", "strand"},
                           {"shaders", {{"s1", {{"shaderId", "s1"}, {"shaderType", ShaderTypeHSB}}}}}};
    return std::make_shared<AvailableStrand>(name, folder.write(name + ".json", data.dump()), "", "id-" + name);
  }

  TempFolder folder;
  LayoutStateService *layout = LayoutStateService::getService();
  StrandService *strands = StrandService::getService();
  WelcomeView view;
};

TEST_F(WelcomeViewGLTest, TryThisOutNeedsTheDemoAndAsksBeforeReplacingAGraph) {
  view.tryItOut();
  EXPECT_TRUE(layout->showWelcomeScreen) << "without the demo strand nothing happens";
  EXPECT_FALSE(ConfirmationDialog::isOpen());

  // A lone brace is not complete JSON, so the load reports false and the welcome screen stays up.
  EXPECT_FALSE(WelcomeView::startFromStrand(folder.write("broken.json", "{"), false));
  EXPECT_TRUE(layout->showWelcomeScreen);

  auto kept = graph()->makeShader(ShaderTypeMirror);
  strands->demoStrand = strandFile("vestrel_final");
  view.tryItOut();
  ASSERT_TRUE(ConfirmationDialog::isOpen()) << "the user's graph is not dropped unasked";
  EXPECT_EQ(graph()->shaders.size(), 1u);
  ConfirmationDialog::confirm();
  ASSERT_EQ(graph()->shaders.size(), 1u);
  // The count is 1 before and after confirming, so only the type, HSB instead of Mirror, proves
  // the graph was replaced.
  EXPECT_EQ(graph()->shaders.begin()->second->type(), ShaderTypeHSB);
  EXPECT_FALSE(layout->showWelcomeScreen);
  EXPECT_FALSE(layout->helpEnabled);

  // On an empty canvas a template starts at once.
  graph()->clear();
  layout->showWelcomeScreen = true;
  EXPECT_TRUE(WelcomeView::startFromStrand(strandFile("Template")->path, false));
  EXPECT_FALSE(ConfirmationDialog::isOpen());
  EXPECT_EQ(graph()->shaders.size(), 1u);
  EXPECT_FALSE(layout->showWelcomeScreen);
}

TEST_F(WelcomeViewGLTest, ThreeStrandsMakeTwoRowsAndAClickOpensOne) {
  StrandGridView grid(1);
  grid.strands = {strandFile("A"), strandFile("B"), strandFile("C")};
  std::shared_ptr<AvailableStrand> opened;
  grid.onOpen = [&](std::shared_ptr<AvailableStrand> strand) { opened = strand; };
  GuiDriver gui(ImVec2(600, 600));
  auto draw = [&] { grid.draw(); };
  gui.frames(2, draw);
  ImGuiWindow *a = windowNamed("id-A"), *b = windowNamed("id-B"), *c = windowNamed("id-C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Pos.y, b->Pos.y);
  EXPECT_LT(a->Pos.x, b->Pos.x);
  // With two columns the third strand wraps: C shares A's left edge and starts below it, give or
  // take a pixel.
  EXPECT_EQ(c->Pos.x, a->Pos.x);
  EXPECT_GT(c->Pos.y, a->Pos.y + a->Size.y - 1);
  gui.click(b->Rect().GetCenter(), draw);
  EXPECT_EQ(opened, grid.strands[1]);

  StrandGridView empty(0);
  gui.frames(2, [&] { empty.draw(); });
  EXPECT_EQ(windowNamed("id-"), nullptr);
}
