// The action bar, strand saving and sharing, the reset, the Backspace request and the blend of two nodes.
#include "editor/NodeLayoutView.h"

#include "core/BookmarkService.h"
#include "core/ConfigService.h"
#include "core/FileNames.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "editor/GraphFileService.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "ofBaseApp.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "online/StrandService.h"
#include "params/ParameterService.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {
constexpr float ButtonSize = 30;
constexpr float ButtonSpacing = 10;

// A null tooltip gives a button without a tip, as for expand and collapse.
bool barButton(const char *id, const char *icon, const char *tooltip) {
  bool clicked = CommonViews::IconButton(id, icon, true, ButtonSize, ButtonSize, 1.5f, 1.5f);
  if (tooltip && ImGui::IsItemHovered()) {
    // The bar is drawn in the canvas's large font; its tips are in the app's normal one, as
    // the node menu is.
    ImGui::PushFont(ImGui::GetDefaultFont());
    // The text is passed as an argument because a tip may hold a percent sign, as "(100%)" does,
    // which would be read as a format.
    ImGui::SetTooltip("%s", tooltip);
    ImGui::PopFont();
  }
  return clicked;
}
} // namespace

float NodeLayoutView::actionBarTop() {
  // A display 1080 high with an audio panel of 200 gives 816. The bar is 30 high, so 34 points
  // remain between it and the panel's height.
  return ImGui::GetIO().DisplaySize.y - LayoutStateService::getService()->audioPanelSize() - 64;
}

void NodeLayoutView::drawActionBar() {
  // Restored at the end, so the bar, placed by screen coordinates, does not shift what the host
  // lays out next.
  const ImVec2 cursor = ImGui::GetCursorPos();
  auto layout = LayoutStateService::getService();
  const ImVec2 window = ImGui::GetIO().DisplaySize;
  const float w = layout->shaderInfoVisible() ? layout->browserSize().x : 0.0f;
  const float y = actionBarTop();

  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::ActionBarBackgroundColor);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 8);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1);
  if (layout->actionBarExpanded) {
    // The width includes the w points of the column at the right, and the bar ends 12 points from
    // the window's edge. In a window 1600 wide with w at 300, s is 645 and the left edge is at
    // 943; the buttons run from there, so a wider column moves them left by as much.
    const float s = w + 315 + 30;
    ImGui::SetCursorScreenPos(ImVec2(window.x - s - 12, y));
    ImGui::SetItemAllowOverlap();
    ImGui::BeginChild("##ActionButtons", ImVec2(s, 30), false,
                      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar);
    auto executor = CommandExecutor::getService();
    if (barButton("collapse", "forward.png", nullptr)) layout->actionBarExpanded = false;
    ImGui::SameLine(0, ButtonSpacing);
    // The button comes first in the condition, so it is drawn even when there is nothing to undo.
    if (barButton("undo", "undo.png", "Undo the last action (Ctrl+Z)") && executor->canUndo()) executor->undo();
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("redo", "redo.png", "Redo the last undone action (Ctrl+Y)") && executor->canRedo()) executor->redo();
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("capture", "camera.png", "Capture a screenshot of the output window"))
      VideoSourceService::getService()->saveScreenshot();
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("help", layout->helpEnabled ? "help-outline.png" : "help.png", "Toggle help overlay"))
      layout->helpEnabled = !layout->helpEnabled;
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("reset", "delete.png", "Remove all nodes and connections (Ctrl+N)")) requestReset({});
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("navigate", "focus.png", "Scale to fit content (100%)")) {
      // NavigateToContent works on the current editor, so this view's context is made current for
      // the call and the previous one is put back.
      auto previous = ed::GetCurrentEditor();
      ed::SetCurrentEditor(editorContext);
      ed::NavigateToContent(-1);
      ed::SetCurrentEditor(previous);
    }
    ImGui::SameLine(0, ButtonSpacing);
    // The chain is added in the follow-up because the reset may wait for the user's answer; added
    // at once, it would be removed by the clear() that comes later.
    if (barButton("random", "dice.png", "Create Random Filter Chain"))
      requestReset([] {
        ShaderChainerService::getService()->addRandomChain(
            VideoSourceService::getService()->availableShaderVideoSources,
            ShaderChainerService::getService()->filterShaders, 50, 0);
      });
    ImGui::SameLine(0, ButtonSpacing);
    if (barButton("share", "forward.png", "Share Strand")) {
      // An empty graph gives no strand, and the click then changes nothing.
      if (auto strand = wholeGraphStrand()) {
        shareStrand = *strand;
        shareStrandRequested = true;
      }
    }
    ImGui::EndChild();
  } else {
    // The 42 points are the button's 30 plus the same margin of 12 that the expanded bar keeps.
    ImGui::SetCursorScreenPos(ImVec2(window.x - 42 - w, y));
    ImGui::BeginChild("##CollapsedActionBar", ImVec2(30, 30), false,
                      ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse);
    if (barButton("expand", "back.png", nullptr)) layout->actionBarExpanded = true;
    ImGui::EndChild();
  }
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
  ImGui::SetCursorPos(cursor);
}

// Builds the proposed file name from the strand's name, an underscore, the month and day, and
// ".json", then leaves the rest to saveStrand() through strandFileName and strandNode.
void NodeLayoutView::saveStrandForNode(std::shared_ptr<Node> node) {
  if (!node || !node->connectable) return;
  Strand strand = ShaderChainerService::getService()->strandForConnectable(node->connectable);
  std::string proposed = formatString("%s_%s", strand.name.c_str(), ofGetTimestampString("%m-%d").c_str());
  proposed = formatString("%s.json", proposed.c_str());
  // strncpy writes no terminator when the text fills the count, so at most 255 bytes are copied
  // and the last one is set to 0.
  std::strncpy(strandFileName, proposed.c_str(), sizeof(strandFileName) - 1);
  strandFileName[sizeof(strandFileName) - 1] = 0;
  strandNode = node;
  saveStrand();
}

// Works from strandNode and strandFileName, which have to be set before the call.
void NodeLayoutView::saveStrand() {
  if (!strandNode || !strandNode->connectable) return;
  Strand strand = ShaderChainerService::getService()->strandForConnectable(strandNode->connectable);
  std::string name = strandFileName;
  // Cuts at the last dot only, so "a.b.json" becomes "a.b"; the dialog call adds the extension
  // again.
  if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
  // The strand and its picture as they are now: the answer comes frames later, when the chain
  // may have changed or be gone.
  nlohmann::json data = GraphFileService::getService()->strandData(strand);
  ofPixels preview = StrandService::readPreview(strandNode->connectable);
  // The callback captures copies and neither this nor the node, so a graph changed while the
  // dialog is open does not affect what is written. It is mutable because name may be replaced.
  ofSystemSaveDialog(name + ".json", "Save Strand", ConfigService::getService()->strandsFolder(),
                     [data, preview, name](const ofFileDialogResult &result) mutable {
                       // The strand and its preview take the name of the file the user chose, so the
                       // catalogue shows that name and the preview lies beside the others under it.
                       std::string chosen = std::filesystem::path(result.filePath).stem().string();
                       // If the chosen stem is not a plain file name, the proposed name stays in
                       // use for the strand and its preview, while the file still goes to the
                       // chosen path.
                       if (isPlainFileName(chosen)) name = chosen;
                       auto strands = StrandService::getService();
                       // The picture waits under a name of its own until the strand file is written:
                       // a strand of this name may already have its picture there.
                       std::string previewPath = strands->previewPath(name);
                       // An empty preview path stays empty, since the suffix alone would name a
                       // file in the working folder. An empty result from savePreview() means no
                       // picture, and writeStrand() then gets no preview path.
                       std::string pending = previewPath.empty() ? "" : previewPath + ".saving.png";
                       bool pictured = !strands->savePreview(pending, preview).empty();
                       std::error_code error;
                       if (!GraphFileService::getService()->writeStrand(data, name, result.filePath,
                                                                        pictured ? previewPath : "")) {
                         // Nothing is left of a strand that was not saved; every other file stays as it was.
                         if (pictured) std::filesystem::remove(pending, error);
                         return;
                       }
                       // Reached only once the strand file is written, and replaces a picture
                       // already at that path. Without a picture, error is still clear and the
                       // branch below is skipped.
                       if (pictured) std::filesystem::rename(pending, previewPath, error);
                       if (error) {
                         logMessage("The strand %s was saved, but not its preview %s: %s", name.c_str(),
                                    previewPath.c_str(), error.message().c_str());
                         // This call overwrites error, so the message has to be logged first. The
                         // strand itself stays saved and is still bookmarked.
                         std::filesystem::remove(pending, error);
                       }
                       BookmarkService::getService()->saveBookmark(result.filePath);
                     });
}

std::optional<Strand> NodeLayoutView::wholeGraphStrand() {
  std::vector<std::shared_ptr<Connectable>> all;
  for (auto &shader : ShaderChainerService::getService()->allShaders()) all.push_back(shader);
  for (auto &source : VideoSourceService::getService()->videoSources()) all.push_back(source);
  if (all.empty()) return std::nullopt;
  return Strand{ShaderChainerService::getService()->allConnections(), all, Strand::strandName(all)};
}

void NodeLayoutView::requestShareStrand(std::shared_ptr<Node> node) {
  if (!node || !node->connectable) return;
  shareStrand = ShaderChainerService::getService()->strandForConnectable(node->connectable);
  shareStrandRequested = true;
}

// The view's records go first, then the graph, the sources, the favorites and the undo history.
// nextId is kept, so nodes added afterwards get new editor ids.
void NodeLayoutView::clear() {
  nodesById.clear();
  nodesByEditorId.clear();
  chainEndNodes.clear();
  // Until the next draw rebuilds it, Ctrl+C would otherwise copy nodes that are gone.
  selectedConnectables.clear();
  browserNodeId = 0;
  // Called from inside the canvas's frame too (the action bar), where the editor must stay current.
  auto previous = ed::GetCurrentEditor();
  ed::SetCurrentEditor(editorContext);
  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  ParameterService::getService()->clearFavorites();
  // Commands hold shared pointers to nodes of the old graph, so the history is emptied with it.
  // The save comes last and so stores the emptied state.
  CommandExecutor::getService()->clear();
  ConfigService::getService()->saveConfig();
  ed::SetCurrentEditor(previous);
}

// With a handler set, nothing is cleared here: the handler receives afterwards and decides when to
// go on.
void NodeLayoutView::requestReset(std::function<void()> afterwards) {
  if (resetRequestHandler) {
    resetRequestHandler(std::move(afterwards));
    return;
  }
  clear();
  if (afterwards) afterwards();
}

void NodeLayoutView::keyReleased(int key) {
  if (key != OF_KEY_BACKSPACE) return;
  // Backspace typed into any text field, the text source's editor among them, edits the text.
  if (LayoutStateService::getService()->textInputActive) return;
  // ImGui::GetIO() needs a context, so that is tested first.
  if (ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput) return;
  // Only a request: the next draw() carries it out in selectionPass(), where the editor is current
  // and the selection can be read.
  deleteRequested = true;
}

void NodeLayoutView::blendNodes(ed::NodeId a, ed::NodeId b) {
  auto first = nodesByEditorId.find(a), second = nodesByEditorId.find(b);
  // A zero id, or one without a record, ends the call before a shader is added.
  if (!a || !b || first == nodesByEditorId.end() || second == nodesByEditorId.end()) return;
  auto upper = first->second, lower = second->second;
  // Canvas y grows downwards, so the smaller y is the upper node, which feeds input 0. With a at y
  // 400 and b at y 100 the two swap and b takes input 0; at equal heights they swap as well.
  if (upper->position.y >= lower->position.y) std::swap(upper, lower);
  if (!upper->connectable || !lower->connectable) return;
  auto executor = CommandExecutor::getService();
  auto blend = executor->addShader(ShaderTypeBlend);
  if (!blend) return;
  // Places the blend 800 units right of the node further right and midway in height: nodes at (0,
  // 100) and (500, 400) give (1300, 250).
  pendingPosition = ImVec2(std::max(upper->position.x, lower->position.x) + 800,
                           (upper->position.y + lower->position.y) / 2);
  pendingNodeIds.push_back(blend->shaderId);
  // The last argument is the save flag: only the second link sets it, when the blend has both of
  // its inputs.
  executor->makeConnection(upper->connectable, blend, connectionTypeFor(upper), 0, 0, false);
  executor->makeConnection(lower->connectable, blend, connectionTypeFor(lower), 0, 1, true);
}
