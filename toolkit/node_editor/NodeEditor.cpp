/*
 * Offers the node editor as free functions that pass their arguments to one current EditorContext,
 * found through a file-level pointer. Creating an editor does not select it, so SetCurrentEditor
 * has to come before the calls that should reach it, and again whenever another canvas is meant.
 * No canvas state is kept here besides that pointer; results come directly from the context, or
 * are neutral values when none is selected.
 */
#include "node_editor/NodeEditor.h"

#include "node_editor/EditorContext.h"

namespace ax::NodeEditor {

namespace {
// The pointer does not own the editor, so replacing it deletes nothing. All threads share it
// without a lock, so selecting an editor and the calls that rely on it belong on one thread.
EditorContext *current = nullptr;
}

// A null config selects the defaults. The temporary may end with this statement, as the context
// has a Config member of its own. The caller owns the result and gives it back through
// DestroyEditor.
EditorContext *CreateEditor(const Config *config) { return new EditorContext(config ? *config : Config()); }

// The pointer is cleared before the delete, so later calls find no editor instead of a dangling
// one. Destroying an editor that is not current leaves the current one selected, and null is
// accepted.
void DestroyEditor(EditorContext *editor) {
  if (current == editor)
    current = nullptr;
  delete editor;
}

// Null is a valid argument and deselects the editor without destroying it.
void SetCurrentEditor(EditorContext *editor) { current = editor; }
EditorContext *GetCurrentEditor() { return current; }
bool IsActive() { return current && current->isActive(); }

// Without a current editor every call does nothing and every query answers "nothing".
void Begin(const char *id, const ImVec2 &size) {
  if (current)
    current->begin(id, size);
}
void End() {
  if (current)
    current->end();
}

void BeginNode(NodeId id) {
  if (current)
    current->beginNode(id);
}
void EndNode() {
  if (current)
    current->endNode();
}
void BeginPin(PinId id, PinKind kind) {
  if (current)
    current->beginPin(id, kind);
}
void EndPin() {
  if (current)
    current->endPin();
}
void Link(LinkId id, PinId startPin, PinId endPin, const ImVec4 &color, float thickness) {
  if (current)
    current->link(id, startPin, endPin, color, thickness);
}
void Flow(LinkId id, FlowDirection direction) {
  if (current)
    current->flow(id, direction);
}

bool BeginCreate(const ImVec4 &color, float thickness) { return current && current->beginCreate(color, thickness); }
// Without an editor the test stops before the pins are written, so read them only after a true
// result.
bool QueryNewLink(PinId *startPin, PinId *endPin) { return current && current->queryNewLink(startPin, endPin); }
bool AcceptNewItem() { return current && current->acceptNewItem(); }
void RejectNewItem() {
  if (current)
    current->rejectNewItem();
}
void EndCreate() {
  if (current)
    current->endCreate();
}

int GetSelectedObjectCount() { return current ? current->selectedObjectCount() : 0; }
// Without an editor the array is left untouched, so go by the returned count and not by the size
// passed in.
int GetSelectedNodes(NodeId *nodes, int size) { return current ? current->selectedNodes(nodes, size) : 0; }
int GetSelectedLinks(LinkId *links, int size) { return current ? current->selectedLinks(links, size) : 0; }
void SelectNode(NodeId id, bool append) {
  if (current)
    current->selectNode(id, append);
}
void DeselectNode(NodeId id) {
  if (current)
    current->deselectNode(id);
}
void ClearSelection() {
  if (current)
    current->clearSelection();
}
bool IsNodeSelected(NodeId id) { return current && current->isNodeSelected(id); }

void SetNodePosition(NodeId id, const ImVec2 &position) {
  if (current)
    current->setNodePosition(id, position);
}
// The origin is also a possible real position, so (0, 0) does not prove that there is no editor.
ImVec2 GetNodePosition(NodeId id) { return current ? current->nodePosition(id) : ImVec2(0, 0); }
ImVec2 GetNodeSize(NodeId id) { return current ? current->nodeSize(id) : ImVec2(0, 0); }
NodeId GetHoveredNode() { return current ? current->hoveredNode() : NodeId(0); }
PinId GetHoveredPin() { return current ? current->hoveredPin() : PinId(0); }
ImVec2 GetPinPosition(PinId id) { return current ? current->pinPosition(id) : ImVec2(0, 0); }
ImVec2 GetPinSize(PinId id) { return current ? current->pinSize(id) : ImVec2(0, 0); }
bool GetLinkCurve(LinkId id, ImVec2 points[4]) { return current && current->linkCurve(id, points); }
bool ShowNodeContextMenu(NodeId *node) { return current && current->showNodeContextMenu(node); }

void NavigateToContent(float duration) {
  if (current)
    current->navigateToContent(duration);
}
// Both corners are in screen coordinates. ImRect stores them as given without sorting, so the
// upper left one must come first.
void NavigateToContent(const ImVec2 &screenMin, const ImVec2 &screenMax, float duration) {
  if (current)
    current->navigateToContent(duration, ImRect(screenMin, screenMax));
}
// Handing the point back unchanged matches the fallback zoom of 1, and converting there and back
// still returns the starting point.
ImVec2 ScreenToCanvas(const ImVec2 &position) { return current ? current->screenToCanvas(position) : position; }
ImVec2 CanvasToScreen(const ImVec2 &position) { return current ? current->canvasToScreen(position) : position; }
// The fallback is 1 and not 0, so a caller can multiply or divide by it without harm.
float GetCurrentZoom() { return current ? current->zoom() : 1.0f; }
void ZoomView(float factor, const ImVec2 &screenPoint) {
  if (current)
    current->zoomBy(factor, screenPoint);
}
bool IsNavigating() { return current && current->navigating(); }
void Suspend() {
  if (current)
    current->suspend();
}
void Resume() {
  if (current)
    current->resume();
}

// The value fills all four components, 12 becoming (12, 12, 12, 12), so it is found whichever
// component is read. The ImVec4 argument picks the other overload, so this does not call itself.
void PushStyleVar(StyleVar var, float value) { PushStyleVar(var, ImVec4(value, value, value, value)); }
void PushStyleVar(StyleVar var, const ImVec4 &value) {
  if (current)
    current->pushStyleVar(var, value);
}
void PopStyleVar(int count) {
  if (current)
    current->popStyleVar(count);
}
void PushStyleColor(StyleColor color, const ImVec4 &value) {
  if (current)
    current->pushStyleColor(color, value);
}
// Colours and variables are stacked separately in the context, so each kind of push needs its own
// kind of pop.
void PopStyleColor(int count) {
  if (current)
    current->popStyleColor(count);
}

} // namespace ax::NodeEditor
