#include "implot/implot.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace {
const ImVec4 lineColor(1, 0, 1, 1);

// Runs one headless GUI frame with a plot of the given values and returns the x extent
// of the plotted line's vertices, and the plot frame's extent.
struct Extent {
  float lineMin = FLT_MAX, lineMax = -FLT_MAX, frameMin = 0, frameMax = 0;
};

Extent plotFrame(const float *values, int count, bool setLimits) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(400, 300));
  ImGui::Begin("plots", nullptr, ImGuiWindowFlags_NoTitleBar);
  Extent extent;
  if (ImPlot::BeginPlot("##p", ImVec2(200, 100), ImPlotFlags_CanvasOnly | ImPlotFlags_NoFrame)) {
    if (setLimits) ImPlot::SetupAxesLimits(0, 2 * (count - 1), 0, 10, ImPlotCond_Always);
    ImPlot::SetNextLineStyle(lineColor, 1);
    ImPlot::PlotLine("values", values, count);
    ImPlot::EndPlot();
  }
  extent.frameMin = ImGui::GetItemRectMin().x;
  extent.frameMax = ImGui::GetItemRectMax().x;
  ImU32 wanted = ImGui::ColorConvertFloat4ToU32(lineColor);
  for (const ImDrawVert &v : ImGui::GetWindowDrawList()->VtxBuffer)
    if (v.col == wanted) {
      extent.lineMin = std::min(extent.lineMin, v.pos.x);
      extent.lineMax = std::max(extent.lineMax, v.pos.x);
    }
  ImGui::End();
  ImGui::Render();
  return extent;
}
} // namespace

TEST(ImPlot, FitsAxesToDataUnlessLimitsAreSet) {
  ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.DisplaySize = ImVec2(800, 600);
  io.IniFilename = nullptr;
  unsigned char *pixels;
  int w, h;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ImPlotContext *ctx = ImPlot::CreateContext();
  ASSERT_EQ(ImPlot::GetCurrentContext(), ctx);

  const float values[5] = {3, 1, 4, 1, 5};
  Extent fitted = plotFrame(values, 5, false);
  float width = fitted.frameMax - fitted.frameMin;
  ASSERT_GT(width, 100);
  // Without limits the line spans the whole plot width.
  EXPECT_GT(fitted.lineMax - fitted.lineMin, 0.9f * width);
  // With x limits twice the data's span it covers half.
  Extent limited = plotFrame(values, 5, true);
  EXPECT_NEAR(limited.lineMax - limited.lineMin, 0.5f * (fitted.lineMax - fitted.lineMin), 3.0f);

  ImPlot::DestroyContext(ctx);
  EXPECT_EQ(ImPlot::GetCurrentContext(), nullptr);
  ImGui::DestroyContext();
}
