// ImVec2 arithmetic from imgui_internal.h.
#include "node_editor/Canvas.h"

#include <cfloat>
#include <cstdint>
#include <utility>

namespace ax::NodeEditor {

// Lays out a child window in canvas coordinates and maps what it drew back to the screen. begin
// opens the window and records its screen rectangle; enter trades the window's layout state and
// the mouse for canvas-space versions, and leave trades them back and closes the span of vertices,
// indices and windows drawn meanwhile. Pairs of enter and leave may repeat within a frame, and
// end, called after the last leave, transforms the recorded spans. Both swap methods are their own
// inverse, so a field added to one needs no separate restore code.
void Canvas::WindowSpace::swap(ImGuiWindow *window) {
  ImGuiWindowTempData &dc = window->DC;
  std::swap(pos, window->Pos);
  std::swap(scroll, window->Scroll);
  std::swap(innerRect, window->InnerRect);
  std::swap(innerClipRect, window->InnerClipRect);
  std::swap(workRect, window->WorkRect);
  std::swap(parentWorkRect, window->ParentWorkRect);
  std::swap(contentRegionRect, window->ContentRegionRect);
  std::swap(cursorPos, dc.CursorPos);
  std::swap(cursorPosPrevLine, dc.CursorPosPrevLine);
  std::swap(cursorStartPos, dc.CursorStartPos);
  std::swap(cursorMaxPos, dc.CursorMaxPos);
  std::swap(idealMaxPos, dc.IdealMaxPos);
  std::swap(currLineSize, dc.CurrLineSize);
  std::swap(prevLineSize, dc.PrevLineSize);
  std::swap(currLineTextBaseOffset, dc.CurrLineTextBaseOffset);
  std::swap(prevLineTextBaseOffset, dc.PrevLineTextBaseOffset);
  std::swap(indent, dc.Indent);
  std::swap(columnsOffset, dc.ColumnsOffset);
  std::swap(groupOffset, dc.GroupOffset);
}

// The click positions go along with the mouse position because ImGui measures drag distance
// between the two, which must be in the same space.
void Canvas::MouseState::swap(ImGuiIO &io) {
  std::swap(pos, io.MousePos);
  std::swap(prev, io.MousePosPrev);
  std::swap(delta, io.MouseDelta);
  for (int i = 0; i < 5; ++i)
    std::swap(clicked[i], io.MouseClickedPos[i]);
}

void Canvas::begin(const char *id, const ImVec2 &size, ImGuiWindowFlags extraFlags) {
  ImGui::BeginChild(id, size, false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoMove | extraFlags);
  canvasWindow = ImGui::GetCurrentWindow();
  // The canvas never scrolls: panning is the view's business.
  canvasWindow->Scroll = ImVec2(0, 0);
  // FLT_MAX is ImGui's mark for no pending scroll request.
  canvasWindow->ScrollTarget = ImVec2(FLT_MAX, FLT_MAX);
  rect = ImRect(canvasWindow->Pos, canvasWindow->Pos + canvasWindow->Size);
  screenClip = canvasWindow->ClipRect;
  screenClip.ClipWithFull(rect);
  ranges.clear();
  entered = false;
  enteredThisFrame = false;
}

ImRect Canvas::visibleRect() const { return ImRect(view.toCanvas(screenClip.Min), view.toCanvas(screenClip.Max)); }

// While entered, the swap has parked the real mouse in otherMouse.
ImVec2 Canvas::screenMouse() const { return entered ? otherMouse.pos : ImGui::GetIO().MousePos; }

// The view is stored here and end applies the last one to all spans, so repeated entries within a
// frame need the same view.
void Canvas::enter(const CanvasView &canvasView) {
  IM_ASSERT(!entered);
  view = canvasView;
  ImGuiWindow *window = canvasWindow;
  ImDrawList *drawList = window->DrawList;
  const ImGuiIO &io = ImGui::GetIO();

  const ImRect visible = visibleRect();
  // Just the first entry of a frame resets the layout cursor; a later one carries on where leave
  // stopped.
  if (!enteredThisFrame) {
    otherSpace.cursorPos = otherSpace.cursorPosPrevLine = otherSpace.cursorStartPos = ImVec2(0, 0);
    otherSpace.cursorMaxPos = otherSpace.idealMaxPos = ImVec2(0, 0);
    otherSpace.currLineSize = otherSpace.prevLineSize = ImVec2(0, 0);
    otherSpace.currLineTextBaseOffset = otherSpace.prevLineTextBaseOffset = 0;
    otherSpace.indent = otherSpace.columnsOffset = otherSpace.groupOffset = ImVec1(0);
  }
  otherSpace.pos = ImVec2(0, 0);
  otherSpace.scroll = ImVec2(0, 0);
  otherSpace.innerRect = otherSpace.innerClipRect = otherSpace.workRect = visible;
  otherSpace.parentWorkRect = otherSpace.contentRegionRect = visible;
  otherSpace.swap(window);
  // No intersection with the current clip rectangle, which is still in screen coordinates.
  ImGui::PushClipRect(visible.Min, visible.Max, false);

  // An invalid mouse position is a special value that has to pass through unconverted to stay
  // recognisable.
  auto toCanvas = [this](const ImVec2 &p) { return ImGui::IsMousePosValid(&p) ? view.toCanvas(p) : p; };
  otherMouse.pos = toCanvas(io.MousePos);
  otherMouse.prev = toCanvas(io.MousePosPrev);
  otherMouse.delta = ImVec2(io.MouseDelta.x / view.zoom, io.MouseDelta.y / view.zoom);
  for (int i = 0; i < 5; ++i)
    otherMouse.clicked[i] = toCanvas(io.MouseClickedPos[i]);
  otherMouse.swap(ImGui::GetIO());

  // The -1 ends are filled in by leave.
  ranges.push_back({drawList->VtxBuffer.Size, -1, drawList->IdxBuffer.Size, -1, ImGui::GetCurrentContext()->WindowsActiveCount, -1});
  entered = true;
  enteredThisFrame = true;
}

void Canvas::leave() {
  IM_ASSERT(entered);
  ImGuiWindow *window = canvasWindow;
  Range &range = ranges.back();
  range.vtxEnd = window->DrawList->VtxBuffer.Size;
  range.idxEnd = window->DrawList->IdxBuffer.Size;
  range.windowsEnd = ImGui::GetCurrentContext()->WindowsActiveCount;

  ImGui::PopClipRect();
  otherSpace.swap(window);
  otherMouse.swap(ImGui::GetIO());
  entered = false;
}

// Clipping to the visible canvas also keeps the result from turning inside out when nothing of it
// is on screen.
ImRect Canvas::toScreen(const ImRect &r) const {
  ImRect result(view.toScreen(r.Min), view.toScreen(r.Max));
  result.ClipWithFull(screenClip);
  return result;
}

void Canvas::transformDrawList(ImDrawList *list, int vtxBegin, int vtxEnd, int idxBegin, int idxEnd) const {
  for (int i = vtxBegin; i < vtxEnd; ++i)
    list->VtxBuffer.Data[i].pos = view.toScreen(list->VtxBuffer.Data[i].pos);
  for (ImDrawCmd &cmd : list->CmdBuffer) {
    // A command belongs to the span in which its first index lies. Empty commands are passed over,
    // among them callbacks, which have no elements.
    const int offset = (int)cmd.IdxOffset;
    if (cmd.ElemCount == 0 || offset < idxBegin || offset >= idxEnd)
      continue;
    const ImRect clip = toScreen(ImRect(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w));
    cmd.ClipRect = ImVec4(clip.Min.x, clip.Min.y, clip.Max.x, clip.Max.y);
  }
}

// Moves a finished window by shifting what it has already drawn, since its layout is over by now.
void Canvas::translateWindow(ImGuiWindow *window, const ImVec2 &delta) const {
  ImDrawList *list = window->DrawList;
  for (ImDrawVert &vertex : list->VtxBuffer)
    vertex.pos += delta;
  for (ImDrawCmd &cmd : list->CmdBuffer)
    cmd.ClipRect = ImVec4(cmd.ClipRect.x + delta.x, cmd.ClipRect.y + delta.y, cmd.ClipRect.z + delta.x, cmd.ClipRect.w + delta.y);
  window->Pos += delta;
  window->OuterRectClipped.Translate(delta);
}

// ImGui numbers windows in the order they begin, so the counts noted by enter and leave bracket
// the windows opened in between.
bool Canvas::begunInside(const ImGuiWindow *window) const {
  for (const Range &range : ranges)
    if (window->BeginOrderWithinContext >= range.windowsBegin && window->BeginOrderWithinContext < range.windowsEnd)
      return true;
  return false;
}

void Canvas::end() {
  IM_ASSERT(!entered);
  ImGuiContext &g = *ImGui::GetCurrentContext();
  for (const Range &range : ranges)
    transformDrawList(canvasWindow->DrawList, range.vtxBegin, range.vtxEnd, range.idxBegin, range.idxEnd);

  for (ImGuiWindow *window : g.Windows) {
    if (window == canvasWindow || window->LastFrameActive != g.FrameCount || !begunInside(window))
      continue;
    // A child window was drawn wholly in canvas space, hence the full vertex and index range.
    if (ImGui::IsWindowChildOf(window, canvasWindow, false)) {
      ImDrawList *list = window->DrawList;
      transformDrawList(list, 0, list->VtxBuffer.Size, 0, INT32_MAX);
      // Next frame's hovered-window test runs on the screen mouse.
      window->OuterRectClipped = toScreen(window->OuterRectClipped);
    } else if (window->Flags & ImGuiWindowFlags_Tooltip) {
      // Tooltips follow the mouse; place them by the screen mouse.
      translateWindow(window, ImGui::FindBestWindowPosForPopup(window) - window->Pos);
    }
  }
  ranges.clear();
  ImGui::EndChild();
}

} // namespace ax::NodeEditor
