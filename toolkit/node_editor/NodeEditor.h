#pragma once
// A node canvas on Dear ImGui: nodes laid out by their content, pins, curved links,
// selection, pan and zoom, and a settings file that keeps node positions and the view.
// Callers write `namespace ed = ax::NodeEditor;`.
#include <imgui.h>

#include <cstdint>
#include <string>

namespace ax::NodeEditor {

// Identifiers are unsigned 64-bit numbers; 0 is invalid. Each kind is its own type so that a
// pin id is never passed where a node id is expected, while plain numbers convert freely.
template <typename Tag> class ObjectId {
public:
  constexpr ObjectId() = default;
  constexpr ObjectId(uint64_t value) : value(value) {}
  constexpr operator uint64_t() const { return value; }
  constexpr uint64_t Get() const { return value; }

private:
  uint64_t value = 0;
};

using NodeId = ObjectId<struct NodeIdTag>;
using PinId = ObjectId<struct PinIdTag>;
using LinkId = ObjectId<struct LinkIdTag>;

enum class PinKind { Input, Output };
enum class FlowDirection { Forward, Backward };

// How the view follows a change of the canvas size.
enum class CanvasSizeMode {
  FitVerticalView,   // the visible canvas height stays, the zoom follows the height
  FitHorizontalView, // the visible canvas width stays, the zoom follows the width
  CenterOnly,        // the zoom stays, the centre of the view stays
};

struct Config {
  std::string SettingsFile = "NodeEditor.json"; // empty: nothing is saved
  int DragButtonIndex = 0;                      // moves nodes
  int SelectButtonIndex = 0;                    // clicks and rectangle selection
  int NavigateButtonIndex = 1;                  // pans the view
  int ContextMenuButtonIndex = 1;               // a click without panning opens a context menu
  bool EnableSmoothZoom = false;                // wheel zoom continuous instead of in fixed steps
  float SmoothZoomPower = 1.1f;                 // zoom factor per wheel notch when smooth
  ::ax::NodeEditor::CanvasSizeMode CanvasSizeMode = ::ax::NodeEditor::CanvasSizeMode::FitVerticalView;
};

enum StyleVar {
  StyleVar_NodePadding, // ImVec4: left, top, right, bottom
  StyleVar_NodeRounding,
  StyleVar_NodeBorderWidth,
  StyleVar_SelectedNodeBorderWidth,
};

enum StyleColor {
  StyleColor_Bg,
  StyleColor_NodeBg,
  StyleColor_NodeBorder,
};

class EditorContext;

EditorContext *CreateEditor(const Config *config = nullptr);
void DestroyEditor(EditorContext *editor);
void SetCurrentEditor(EditorContext *editor);
EditorContext *GetCurrentEditor();
// True while the canvas window (or a window inside it) had focus when the editor last began.
bool IsActive();

// The canvas is a child window; the item right after End is the canvas, so a drop target
// opened there receives drops on it.
void Begin(const char *id, const ImVec2 &size = ImVec2(0, 0));
void End();

void BeginNode(NodeId id);
void EndNode();
void BeginPin(PinId id, PinKind kind);
void EndPin();
// Links whose pins are not both drawn in the frame are not drawn.
void Link(LinkId id, PinId startPin, PinId endPin, const ImVec4 &color = ImVec4(1, 1, 1, 1), float thickness = 1.0f);
// Animates markers along the link for a short while; called every frame it flows continuously.
void Flow(LinkId id, FlowDirection direction = FlowDirection::Forward);

// Link creation: while a link is dragged out of a pin, BeginCreate returns true; QueryNewLink
// reports the pin it started from and the pin under the mouse; AcceptNewItem returns true in
// the frame the mouse is released over that pin, unless RejectNewItem was called in that frame.
bool BeginCreate(const ImVec4 &color = ImVec4(1, 1, 1, 1), float thickness = 1.0f);
bool QueryNewLink(PinId *startPin, PinId *endPin);
bool AcceptNewItem();
void RejectNewItem();
void EndCreate();

// Selection in the order objects were selected; it persists from frame to frame.
int GetSelectedObjectCount();
int GetSelectedNodes(NodeId *nodes, int size);
int GetSelectedLinks(LinkId *links, int size);
void SelectNode(NodeId id, bool append = false);
void DeselectNode(NodeId id);
void ClearSelection();
bool IsNodeSelected(NodeId id);

// Node positions are the top-left corner in canvas coordinates; they may be set before a node
// was ever drawn. Unknown nodes report (0, 0).
void SetNodePosition(NodeId id, const ImVec2 &position);
ImVec2 GetNodePosition(NodeId id);
ImVec2 GetNodeSize(NodeId id);
NodeId GetHoveredNode();
PinId GetHoveredPin();
// Top-left corner of the pin's rectangle in canvas coordinates, as last drawn.
ImVec2 GetPinPosition(PinId id);
ImVec2 GetPinSize(PinId id);
// The link's cubic curve in canvas coordinates as drawn in the frame last ended; false for a link not drawn.
bool GetLinkCurve(LinkId id, ImVec2 points[4]);

// True in the frame a context click (no pan) was released over a node.
bool ShowNodeContextMenu(NodeId *node);

// duration in seconds; negative: the default duration.
void NavigateToContent(float duration = -1.0f);
// Fits the nodes into a screen rectangle of the canvas, to its edges, instead of into the whole
// part shown: the host keeps the rest of the canvas for something of its own. With no duration
// the view is there at once, as after ZoomView: call it outside Begin and End.
void NavigateToContent(const ImVec2 &screenMin, const ImVec2 &screenMax, float duration = -1.0f);
ImVec2 ScreenToCanvas(const ImVec2 &position);
ImVec2 CanvasToScreen(const ImVec2 &position);
float GetCurrentZoom();
// Scales the view by factor about a screen point, as the wheel does; a navigation under way ends.
void ZoomView(float factor, const ImVec2 &screenPoint);
// True while a navigation to the content is asked for or under way.
bool IsNavigating();
// Between Suspend and Resume drawing and the mouse are in screen space again (popups).
void Suspend();
void Resume();

void PushStyleVar(StyleVar var, float value);
void PushStyleVar(StyleVar var, const ImVec4 &value);
void PopStyleVar(int count = 1);
void PushStyleColor(StyleColor color, const ImVec4 &value);
void PopStyleColor(int count = 1);

} // namespace ax::NodeEditor
