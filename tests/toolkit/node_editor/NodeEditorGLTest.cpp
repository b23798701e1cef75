// Renders a small canvas of three nodes and two links through the OpenGL 3 renderer at a zoom
// other than 1, saves the picture as "node_editor_demo.png" and checks that nodes, links and
// the canvas show where the view puts them.
#include "node_editor/NodeEditor.h"
#include "ofFbo.h"
#include "ofImage.h"
#include "ofPixels.h"
#include "support/GLTestContext.h"

#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ed = ax::NodeEditor;

namespace {

const ImVec2 displaySize(800, 500);
// The canvas leaves strips of the host window on its right and below it.
const ImVec2 canvasSize(760, 460);
const ImVec4 hostColor(0.5f, 0, 0, 1);
// Written as whole 8-bit levels over 255, so the frame buffer can hold them without rounding and a
// pixel can be compared with them directly.
const ImVec4 canvasColor(21 / 255.0f, 21 / 255.0f, 23 / 255.0f, 1);
const ImVec4 nodeColor(32 / 255.0f, 32 / 255.0f, 35 / 255.0f, 1);

void pin(ed::PinId id, ed::PinKind kind) {
  ed::BeginPin(id, kind);
  // The dummy item gives the pin its 20 x 20 box; the circle goes straight to the draw list and
  // takes no layout space, so it has to be centred from the item's rectangle.
  ImGui::Dummy(ImVec2(20, 20));
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2), 8, IM_COL32(230, 140, 40, 255));
  ed::EndPin();
}

void node(ed::NodeId id, const char *name, ed::PinId input, ed::PinId output) {
  ed::BeginNode(id);
  ImGui::TextUnformatted(name);
  // An id of 0 means no input pin; a dummy of the same size then keeps the preview and the output
  // pin where they are in the other nodes.
  if (input)
    pin(input, ed::PinKind::Input);
  else
    ImGui::Dummy(ImVec2(20, 20));
  ImGui::SameLine();
  // Read before the dummy below reserves the space, since that moves the cursor past the preview's
  // corner.
  const ImVec2 preview = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(140, 80));
  ImGui::GetWindowDrawList()->AddRectFilled(preview, ImVec2(preview.x + 140, preview.y + 80), IM_COL32(70, 90, 160, 255), 6);
  ImGui::SameLine();
  pin(output, ed::PinKind::Output);
  ed::EndNode();
}

class NodeEditorGL : public GLTest {};

TEST_F(NodeEditorGL, CanvasRendersNodesAndLinksWhereTheViewShowsThem) {
  ImGuiContext *context = ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = displaySize;
  io.DeltaTime = 1.0f / 60.0f;
  // Dear ImGui takes this position as no mouse, so no hover highlight can change the colours
  // checked below.
  io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 150"));

  ed::Config config;
  config.SettingsFile = "";
  ed::EditorContext *editor = ed::CreateEditor(&config);
  ed::SetCurrentEditor(editor);
  ed::SetNodePosition(1, ImVec2(0, 0));
  ed::SetNodePosition(2, ImVec2(320, 40));
  ed::SetNodePosition(3, ImVec2(640, 180));
  ed::SetCurrentEditor(nullptr);

  ofFbo fbo;
  fbo.allocate((int)displaySize.x, (int)displaySize.y);
  // Nodes get their sizes by being drawn, so frame 0 lays them out, frame 1 fits the view to them
  // at once (duration 0), and the later frames draw with the settled view. Only the last frame's
  // draw data is rendered, after the loop.
  for (int frame = 0; frame < 4; ++frame) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(displaySize);
    // Without padding the canvas starts at the window's corner, so its right and bottom edges lie
    // at x = 760 and y = 460 on screen.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, hostColor);
    ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ed::SetCurrentEditor(editor);
    ed::PushStyleColor(ed::StyleColor_Bg, canvasColor);
    ed::PushStyleColor(ed::StyleColor_NodeBg, nodeColor);
    ed::Begin("Canvas", canvasSize);
    node(1, "Source", 0, 12);
    node(2, "Blur", 21, 22);
    node(3, "Mix", 31, 32);
    ed::Link(1, 12, 21, ImVec4(1, 1, 1, 1), 3.0f);
    ed::Link(2, 22, 31, ImVec4(1, 1, 1, 1), 3.0f);
    if (frame == 1)
      ed::NavigateToContent(0.0f);
    ed::End();
    ed::PopStyleColor(2);
    ed::SetCurrentEditor(nullptr);
    ImGui::End();
    ImGui::Render();
  }
  fbo.begin();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  fbo.end();
  ofPixels readBack;
  fbo.readToPixels(readBack);
  // The frame buffer's rows run bottom-up.
  const int width = readBack.getWidth(), height = readBack.getHeight(), channels = readBack.getNumChannels();
  std::vector<uint8_t> rows(readBack.getData(), readBack.getData() + width * height * channels);
  // Swaps row y with its mirror, 0 with 499 up to 249 with 250 for 500 rows; stopping at half the
  // height keeps the rows from being swapped back.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rows.begin() + y * width * channels, rows.begin() + (y + 1) * width * channels,
                     rows.begin() + (height - 1 - y) * width * channels);
  ofPixels pixels;
  pixels.setFromPixels(rows.data(), width, height, channels);
  ofImage image;
  image.setFromPixels(pixels);
  EXPECT_TRUE(image.save((std::filesystem::current_path() / "node_editor_demo.png").string()));

  // The conversions and node queries below work on the current editor, which each frame cleared
  // when it ended.
  ed::SetCurrentEditor(editor);
  const float zoom = ed::GetCurrentZoom();
  // Reads the pixel under a canvas point. Screen coordinates serve as pixel indices because the
  // frame buffer has the display's size and its rows now run top-down; the point must lie inside
  // the picture.
  auto at = [&](const ImVec2 &canvasPoint) {
    const ImVec2 p = ed::CanvasToScreen(canvasPoint);
    const uint8_t *c = pixels.getData() + ((int)p.y * pixels.getWidth() + (int)p.x) * pixels.getNumChannels();
    return ImVec4(c[0], c[1], c[2], 0);
  };
  // Allows 3 levels of 255 per channel for blending and rounding, and ignores alpha.
  auto near = [](const ImVec4 &pixel, const ImVec4 &color) {
    return std::abs(pixel.x - color.x * 255) <= 3 && std::abs(pixel.y - color.y * 255) <= 3 &&
           std::abs(pixel.z - color.z * 255) <= 3;
  };
  // The nodes reach from 0 to beyond 640 + 20 + 140 + 20 = 820 units, wider than the 760 of the
  // canvas, so fitting them has to zoom out.
  EXPECT_LT(zoom, 1.0f);
  // The node's background above its short title.
  const ImVec2 node2 = ed::GetNodePosition(2), size2 = ed::GetNodeSize(2);
  // Dividing by the zoom makes this 4 screen pixels below the node's top edge at whatever zoom the
  // fit chose.
  EXPECT_TRUE(near(at(ImVec2(node2.x + size2.x / 2, node2.y + 4 / zoom)), nodeColor));
  // Empty canvas between the grid lines, which are 32 units apart.
  EXPECT_TRUE(near(at(ImVec2(32 * 10 + 16, 32 * 12 + 16)), canvasColor));
  // The canvas's opaque background covers the canvas and nothing beside it.
  auto screen = [&](int x, int y) {
    const uint8_t *c = pixels.getData() + (y * pixels.getWidth() + x) * pixels.getNumChannels();
    return ImVec4(c[0], c[1], c[2], 0);
  };
  // x = 780 lies in the 40-pixel strip right of the canvas, and y = 480 below it does the same for
  // the bottom strip.
  EXPECT_TRUE(near(screen((int)canvasSize.x + 20, 250), hostColor));
  EXPECT_TRUE(near(screen(400, (int)canvasSize.y + 20), hostColor));
  const ImVec2 corner = ed::ScreenToCanvas(canvasSize);
  // Steps back from the canvas's far corner to the middle of the last whole grid cell: a corner at
  // x = 900 gives 28 * 32 - 16 = 880. This shows that the background reaches that far.
  EXPECT_TRUE(near(at(ImVec2(std::floor(corner.x / 32) * 32 - 16, std::floor(corner.y / 32) * 32 - 16)), canvasColor));
  // Halfway along the first link, which is symmetric, lies halfway between its pins.
  const ImVec2 start = ed::GetPinPosition(12), end = ed::GetPinPosition(21);
  // Pin positions are top-left corners: adding 20 reaches the output pin's right edge, where the
  // link starts, and 10 is half a pin's height.
  const ImVec4 link = at(ImVec2((start.x + 20 + end.x) / 2, (start.y + end.y) / 2 + 10));
  // The link is white and the canvas's red level is 21, so a value above 150 tells them apart even
  // on a softened edge.
  EXPECT_GT(link.x, 150) << "link pixel " << link.x;
  ed::SetCurrentEditor(nullptr);

  // The editor and the renderer backend go first, while the Dear ImGui context they were created
  // under still exists.
  ed::DestroyEditor(editor);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context);
}

} // namespace
