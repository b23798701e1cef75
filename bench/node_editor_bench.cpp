// Time to build one GUI frame of a node canvas with 200 nodes and 300 flowing links, laid out
// like the application's nodes (preview, header with pins and title, button row), and of the
// application's own canvas with 100 effect nodes (previews, pins, titles, button rows) and 150
// links. Measures the library, the canvas and Dear ImGui on the CPU, not the GPU; the real
// canvas needs an OpenGL context for its effects (run under Xvfb without a display).
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/LayoutStateService.h"
#include "editor/NodeLayoutView.h"
#include "graph/ShaderChainerService.h"
#include "node_editor/NodeEditor.h"
#include "ofUtils.h"
#include <imgui_internal.h>

#include <chrono>
#include <cstdio>

namespace ed = ax::NodeEditor;

namespace {

constexpr int nodeCount = 200;
// Width of the grid laid out in main and also the index step to the node directly below, so 200
// nodes make ten rows.
constexpr int columns = 20;

// Each node owns a block of 24 ids: node 0 is 1 with output pin 3 and input pin 14, and node 1
// starts at 25. The pin offsets must differ and stay below 24, or ids of neighbouring nodes
// collide. Starting at 1 avoids 0, which the library treats as no id.
ed::NodeId nodeId(int i) { return 1 + i * 24; }
ed::PinId inputPin(int i) { return 1 + i * 24 + 13; }
ed::PinId outputPin(int i) { return 1 + i * 24 + 2; }

// Reserves 40 by 40 for layout, then paints over it. The cursor is read after the placeholder has
// moved it down, so the square and its circle are drawn at negative y offsets.
void pin(ed::PinId id, ed::PinKind kind) {
  ed::BeginPin(id, kind);
  ImGui::Dummy(ImVec2(40, 40));
  const ImVec2 p = ImGui::GetCursorPos();
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  drawList->AddRectFilled(ImVec2(p.x - 5, p.y - 45), ImVec2(p.x + 35, p.y - 5), IM_COL32(60, 60, 64, 255), 5);
  drawList->AddCircleFilled(ImVec2(p.x + 15, p.y - 25), 15, IM_COL32(200, 120, 40, 255), 100);
  ed::EndPin();
}

void node(int i) {
  ed::BeginNode(nodeId(i));
  // The texture id is only recorded in the draw list: a frame here ends at ImGui::Render() and its
  // draw data goes to no renderer.
  ImGui::Image((ImTextureID)1, ImVec2(500, 280));
  ImGui::SetCursorPos(ImGui::GetCursorPos() + ImVec2(20, 20));
  const ImVec2 header = ImGui::GetCursorPos();
  ImGui::GetWindowDrawList()->AddRectFilled(header, header + ImVec2(460, 46), IM_COL32(40, 40, 44, 255), 10);
  ImGui::SetCursorPos(header + ImVec2(10, 0));
  pin(inputPin(i), ed::PinKind::Input);
  ImGui::SameLine();
  // The labels "##title" and "##button" repeat in every node, so the node index, and below it the
  // button index, keep their ImGui ids distinct.
  ImGui::PushID(i);
  ImGui::InvisibleButton("##title", ImVec2(340, 50));
  ImGui::SameLine();
  ImGui::TextUnformatted("Effect");
  ImGui::SameLine();
  pin(outputPin(i), ed::PinKind::Output);
  ImGui::SetCursorPos(ImGui::GetCursorPos() + ImVec2(20, 10));
  // Three buttons of 148 and two gaps of 8 come to 460, the width of the header above.
  for (int b = 0; b < 3; ++b) {
    if (b > 0)
      ImGui::SameLine(0, 8);
    const ImVec2 p = ImGui::GetCursorPos();
    ImGui::PushID(b);
    ImGui::InvisibleButton("##button", ImVec2(148, 48));
    ImGui::PopID();
    ImGui::GetWindowDrawList()->AddRectFilled(p, p + ImVec2(148, 48), IM_COL32(50, 50, 52, 255), 8);
  }
  ImGui::PopID();
  ImGui::Dummy(ImVec2(500, 20));
  ed::EndNode();
}

void scene() {
  for (int i = 0; i < nodeCount; ++i)
    node(i);
  // 199 links along the chain and 101 across rows.
  int link = 1;
  // Link 1 joins output pin 3 of node 0 to input pin 38 of node 1. The counter runs on into the
  // next loop, so no link id is used twice.
  for (int i = 0; i + 1 < nodeCount; ++i, ++link) {
    ed::Link(link, outputPin(i), inputPin(i + 1));
    ed::Flow(link);
  }
  for (int i = 0; i + columns < nodeCount && link <= 300; i += 2, ++link) {
    ed::Link(link, outputPin(i), inputPin(i + columns));
    ed::Flow(link);
  }
}

// Mean wall time of building a frame, from NewFrame() to Render(). Callers also use it untimed,
// ignoring the result, to warm up; frames must be above zero because it divides the total.
double frameMilliseconds(ed::EditorContext *editor, int frames) {
  ImGuiIO &io = ImGui::GetIO();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration);
    ed::SetCurrentEditor(editor);
    ed::Begin("Canvas", ImVec2(1152, 800));
    scene();
    ed::End();
    ed::SetCurrentEditor(nullptr);
    ImGui::End();
    ImGui::Render();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

// The application's canvas: 100 Blend nodes, a chain through input 0 and 51 links into input 1.
bool canvasCase(BenchRun &run) {
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  // The window brings the OpenGL context the effects need, so it comes before the first
  // makeShader().
  auto window = makeBenchWindow();
  if (!window) return false;
  LayoutStateService::getService()->resolutionSize = ImVec2(426, 240);
  auto graph = ShaderChainerService::getService();
  std::vector<std::shared_ptr<Shader>> nodes;
  for (int i = 0; i < 100; ++i) {
    auto shader = graph->makeShader(ShaderTypeBlend);
    shader->settings->x->value = 1.0f + (i % 10) * 700.0f;
    shader->settings->y->value = (i / 10) * 600.0f;
    nodes.push_back(shader);
  }
  int links = 0;
  for (int i = 0; i + 1 < 100; ++i, ++links) graph->makeConnection(nodes[i], nodes[i + 1], 0, 0, 0, false);
  // The counter continues from the 99 chain links, so i runs from 0 to 50 and node 0 feeds input 1
  // of node 2.
  for (int i = 0; links < 150; ++i, ++links) graph->makeConnection(nodes[i], nodes[i + 2], 0, 0, 1, false);

  NodeLayoutView *view = NodeLayoutView::getService();
  view->setup();
  ImGuiIO &io = ImGui::GetIO();
  auto frame = [&] {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Main Stage", nullptr, ImGuiWindowFlags_NoDecoration);
    view->update();
    view->draw();
    ImGui::End();
    ImGui::Render();
  };
  // First frames carry one-time setup and stay outside the timing.
  for (int i = 0; i < 5; ++i) frame();
  const int frames = run.amount(100, 3);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  run.figure("canvas nodes=%d links=%d ms_per_frame=%.3f\n", int(nodes.size()), links, ms);
  return true;
}

} // namespace

int main() {
  BenchRun run;
  ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1440, 900);
  io.DeltaTime = 1.0f / 60.0f;
  io.IniFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset; // as the OpenGL 3 renderer sets it
  io.MousePos = ImVec2(700, 400);
  unsigned char *pixels;
  int width, height;
  // Builds the font atlas, which NewFrame() needs; the returned pixels are not uploaded anywhere.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

  ed::Config config;
  config.SettingsFile = "";
  ed::EditorContext *editor = ed::CreateEditor(&config);
  ed::SetCurrentEditor(editor);
  // Positions go to the current editor, hence the calls around this loop. Node 45 is in column 5,
  // row 2, at (3500, 1000).
  for (int i = 0; i < nodeCount; ++i)
    ed::SetNodePosition(nodeId(i), ImVec2((i % columns) * 700.0f, (i / columns) * 500.0f));
  ed::SetCurrentEditor(nullptr);

  frameMilliseconds(editor, 5);
  const double zoomed = frameMilliseconds(editor, run.amount(100, 3));
  ed::SetCurrentEditor(editor);
  // A zero duration asks for the fitted view without an animation; the five untimed frames that
  // follow keep the change of view out of the second figure.
  ed::NavigateToContent(0.0f);
  ed::SetCurrentEditor(nullptr);
  frameMilliseconds(editor, 5);
  const double all = frameMilliseconds(editor, run.amount(100, 3));
  run.figure("nodes=%d links=300 view=zoom1 ms_per_frame=%.3f fps=%.0f\n", nodeCount, zoomed, 1000.0 / zoomed);
  run.figure("nodes=%d links=300 view=all ms_per_frame=%.3f fps=%.0f\n", nodeCount, all, 1000.0 / all);
  // Runs after both library figures are printed, so a failure to open the window costs only the
  // canvas figure and the exit status.
  bool drawn = canvasCase(run);

  // The editor goes first, while the ImGui context it was used with still exists.
  ed::DestroyEditor(editor);
  ImGui::DestroyContext();
  return drawn ? 0 : 1;
}
