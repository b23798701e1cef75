#include "graph/ShaderChainerService.h"
#include "graph/ShaderFactory.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"
#include "support/FakeCameras.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"
#include "support/TestPictures.h"
#include "views/CommonViews.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <set>
#include <string>

namespace {
// Tall enough that no panel needs a scroll bar, which would move the rows' buttons.
const ImVec2 Display(800, 4000);
const std::string DropdownSuffix = "-dd";

// The label of the item under the pointer, as Dear ImGui's stack tool reads it from the ids
// hashed while the panel draws; empty over no item.
std::string labelAt(GuiDriver &gui, ImVec2 at, const GuiDriver::Draw &panel) {
  auto withTool = [&] {
    panel();
    // Off the display, so it never covers the panel.
    ImGui::SetNextWindowPos(ImVec2(Display.x + 100, 0));
    ImGui::ShowStackToolWindow();
  };
  gui.io().MousePos = at;
  ImGuiStackTool &tool = ImGui::GetCurrentContext()->DebugStackTool;
  for (int frame = 0; frame < 40; frame++) {
    gui.frame(withTool);
    if (!tool.Results.empty() && tool.Results.back().QuerySuccess) return tool.Results.back().Desc;
  }
  return "";
}

// The paramIds of the rows a panel draws with MIDI learn, favourite and audio follow: each such
// row ends with a drop-down button labelled with its Parameter's id and "-dd", at the same place.
std::set<std::string> rowParamIds(const GuiDriver::Draw &panel) {
  GuiDriver gui(Display);
  float bottom = 0, right = 0;
  auto measured = [&] {
    panel();
    bottom = ImGui::GetCursorPosY();
    right = ImGui::GetWindowContentRegionMax().x;
  };
  gui.frames(2, measured);
  // The button is 30 pixels square, 4 pixels in from the content's right edge.
  float x = right - 19;
  std::set<std::string> ids;
  ImGuiID last = 0;
  for (float y = 0; y < bottom; y += 10) {
    gui.io().MousePos = ImVec2(x, y);
    gui.frames(2, panel);
    ImGuiID hovered = ImGui::GetCurrentContext()->HoveredIdPreviousFrame;
    if (!hovered || hovered == last) continue;
    last = hovered;
    std::string label = labelAt(gui, ImVec2(x, y), panel);
    if (label.size() > DropdownSuffix.size() && label.ends_with(DropdownSuffix))
      ids.insert(label.substr(0, label.size() - DropdownSuffix.size()));
  }
  return ids;
}

void expectRegistered(const std::set<std::string> &ids, const std::string &node) {
  for (auto &id : ids) EXPECT_TRUE(ParameterService::getService()->parameterForId(id)) << node << ": " << id;
}
} // namespace

class PanelRows : public GraphGLTest {
protected:
  // Outlives the sources, which the fixture's tear-down removes.
  FakeCameras cameras{{{"Camera A", 255, 0, 0}}};
  TempFolder folder;
};

TEST_F(PanelRows, TheWalkFindsEveryRowOfAPanel) {
  auto a = std::make_shared<Parameter>("A", 0.5f, 0.0f, 1.0f);
  auto b = std::make_shared<Parameter>("B", 2.0f, 0.0f, 5.0f);
  auto ids = rowParamIds([&] {
    CommonViews::FloatParameter(a);
    ImGui::Text("between");
    CommonViews::IntParameter(b);
  });
  EXPECT_EQ(ids, (std::set<std::string>{a->paramId, b->paramId}));
}

TEST_F(PanelRows, EveryRowOfEveryNodeKindIsRegistered) {
  for (auto &[type, make] : shaderFactoryRows()) {
    auto shader = ShaderChainerService::getService()->makeShader(static_cast<ShaderType>(type));
    ASSERT_TRUE(shader) << type;
    expectRegistered(rowParamIds([&] { shader->drawSettings(); }), shaderTypeName(static_cast<ShaderType>(type)));
  }

  std::string movie = folder.path() + "/clip.mov", picture = folder.path() + "/picture.png";
  ASSERT_TRUE(writeTestMovie(movie, 32, 24, 10, 30));
  writePicture(picture, 8, 4, [](int, int) { return ofColor(0, 255, 0); });
  VideoSourceService *sources = VideoSourceService::getService();
  const std::pair<std::string, std::shared_ptr<VideoSource>> kinds[] = {
      {"camera", sources->makeWebcamVideoSource("Camera A", 0, "camera", 0, 0, 0)},
      {"movie", sources->makeFileVideoSource("clip", movie, "movie", 0, 0, 0)},
      {"picture", sources->makeImageVideoSource("picture", picture, "picture", 0, 0, 0)},
      {"icon", sources->makeIconVideoSource("Icon", "icon", 0, 0, 0)},
      {"text", sources->makeTextVideoSource("Text", "text", 0, 0, 0)},
      {"typewriter", sources->makeTypewriterVideoSource("Typed", "typed", 0, 0, 0)},
      {"scrolling text", sources->makeScrollingTextVideoSource("Ticker", "ticker", 0, 0, 0)},
  };
  for (auto &[kind, source] : kinds) {
    ASSERT_TRUE(source) << kind;
    sources->addVideoSource(source, source->id(), 0);
    auto ids = rowParamIds([&] { source->drawSettings(); });
    expectRegistered(ids, kind);
  }
}
