/*
 * Draws a node with one input and one output pin on a node editor canvas, before and after a
 * connection is put in the input slot. The outcome is read from the pin ids the draw calls return
 * and from the vertex colours left in ImGui's draw lists. The drawing closure stores the ids in
 * locals of the test, so frames must run before the checks.
 */
#include "editor/Node.h"
#include "editor/NodePins.h"
#include "graph/Connection.h"
#include "support/GuiDriver.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {

class Box : public Connectable {
public:
  std::string id() override { return "box"; }
  std::string name() override { return "box"; }
  std::shared_ptr<Settings> settingsRef() override { return nullptr; }
  std::shared_ptr<ofFbo> inputFrame() override { return nullptr; }
  int inputCount() override { return 1; }
  void drawSettings() override {}
  void drawOptionalSettings() override {}
  std::shared_ptr<VideoSourceSettings> sourceSettings() override { return nullptr; }
  std::shared_ptr<ofFbo> frame() override { return nullptr; }
  ConnectableType connectableType() override { return ConnectableTypeShader; }
};

// Whether any vertex of the canvas was drawn in this colour.
bool drawn(const ImVec4 &color) {
  // GetColorU32 also applies the current style alpha, and the comparison below is exact, so a
  // blended or faded shade does not count.
  ImU32 packed = ImGui::GetColorU32(color);
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    for (const ImDrawVert &v : window->DrawList->VtxBuffer)
      if (v.col == packed) return true;
  return false;
}

} // namespace

TEST(NodePins, ShowWhetherTheirSlotIsConnected) {
  GuiDriver gui;
  ed::Config config;
  config.SettingsFile = "";
  ed::EditorContext *editor = ed::CreateEditor(&config);
  auto upstream = std::make_shared<Box>(), box = std::make_shared<Box>();
  auto record = std::make_shared<Node>();
  record->id = 1;
  record->inputs[0] = 11;
  record->outputs[0] = 12;
  record->connectable = box;
  // Each starts at a value its check rejects, so a pass shows that the closure ran: absent begins
  // at 1 because 0 is the expected answer.
  ed::PinId input = 0, output = 0, absent = 1;
  auto draw = [&] {
    ed::SetCurrentEditor(editor);
    ed::Begin("canvas");
    ed::BeginNode(record->id);
    input = CommonViews::NodeInputPin(record, 0);
    output = CommonViews::NodeOutputPin(record, 0);
    absent = CommonViews::NodeOutputPin(record, 3);
    ed::EndNode();
    ed::End();
  };
  gui.frames(2, draw);
  EXPECT_EQ(input.Get(), 11u);
  EXPECT_EQ(output.Get(), 12u);
  EXPECT_EQ(absent.Get(), 0u) << "an absent slot has no valid pin";
  EXPECT_TRUE(drawn(Colors::Secondary200)) << "light square of an open pin";
  EXPECT_TRUE(drawn(Colors::SecondaryDark200)) << "grey circle of an open pin";
  // The baseline for the second half: the colour found after connecting was not on the canvas
  // before.
  EXPECT_FALSE(drawn(Colors::PinActive));

  auto connection = std::make_shared<Connection>(upstream, box, ConnectionTypeShader, 0, 0);
  box->inputs[0] = connection;
  gui.frames(2, draw);
  EXPECT_TRUE(drawn(Colors::PinActive)) << "orange square of a connected pin";
  EXPECT_TRUE(drawn(Colors::PinActiveTertiary));
  // The link holds the box that holds it: break the cycle as the graph does when it clears.
  box->inputs.erase(0);
  ed::DestroyEditor(editor);
}
