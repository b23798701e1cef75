/*
 * Draws three frames of a GUI window holding a plot into the shared GL test window, then checks
 * that the last frame left vertices, no GL error and multisampling still on. It reads the draw
 * data after the last `gui.end()`, since ImGui keeps it only until a new frame starts.
 */
#include "implot/implot.h"
#include "ofxImGui.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

class Gui : public GLTest {};

TEST_F(Gui, FrameWithPlotsRendersThroughBothBackends) {
  ofxImGui::Gui gui;
  gui.setup(nullptr, true, 0, false, false, GLTestContext::window().get());
  ASSERT_TRUE(gui.isSetUp());
  ImPlotContext *plots = ImPlot::CreateContext();
  const float values[5] = {0, 1, 0.5f, 2, 1};
  const double marks[2] = {1, 3};
  glEnable(GL_MULTISAMPLE);
  for (int frame = 0; frame < 3; ++frame) {
    gui.begin();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(64, 64));
    ImGui::Begin("Main Stage", nullptr, ImGuiWindowFlags_NoTitleBar);
    if (ImPlot::BeginPlot("##spectrum", ImVec2(-1, 40), ImPlotFlags_CanvasOnly)) {
      // The five values sit at x = 0 to 4, so the marks at 1 and 3 fall inside the plotted range.
      ImPlot::PlotLine("line", values, 5);
      ImPlot::PlotBars("bars", values, 5);
      ImPlot::PlotInfLines("marks", marks, 2);
      ImPlot::EndPlot();
    }
    ImGui::End();
    gui.end();
  }
  ASSERT_NE(ImGui::GetDrawData(), nullptr);
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  // The GUI draws without multisampling but leaves it on for whatever draws after it.
  EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
  ImPlot::DestroyContext(plots);
}
