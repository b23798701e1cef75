#pragma once
#include "ImGuiCompat.h"

#include <vector>

namespace ax::NodeEditor {

// Where the canvas is on screen: `origin` is the canvas point at the window's top-left corner,
// `zoom` screen pixels per canvas unit.
struct CanvasView {
  ImVec2 screenMin;
  ImVec2 origin;
  float zoom = 1.0f;

  ImVec2 toScreen(const ImVec2 &p) const {
    return ImVec2(screenMin.x + (p.x - origin.x) * zoom, screenMin.y + (p.y - origin.y) * zoom);
  }
  ImVec2 toCanvas(const ImVec2 &p) const {
    return ImVec2(origin.x + (p.x - screenMin.x) / zoom, origin.y + (p.y - screenMin.y) / zoom);
  }
};

// A child window whose contents are laid out in canvas coordinates. While entered, the window's
// origin is the canvas origin (so window and screen cursor positions are canvas positions), the
// clip rectangle is the visible part of the canvas and the mouse is in canvas coordinates; items
// inside hit-test against the real mouse at any zoom. At the end the vertices and clip rectangles
// drawn in canvas space, including those of child windows opened inside, go to the screen.
class Canvas {
public:
  void begin(const char *id, const ImVec2 &size, ImGuiWindowFlags extraFlags);
  void enter(const CanvasView &view);
  void leave();
  void end();

  ImGuiWindow *window() const { return canvasWindow; }
  const ImRect &screenRect() const { return rect; }
  // The part of the canvas visible on screen, in screen coordinates.
  const ImRect &screenClipRect() const { return screenClip; }
  bool isEntered() const { return entered; }
  // The part of the canvas visible on screen, in canvas coordinates.
  ImRect visibleRect() const;
  // The mouse in screen coordinates, entered or not.
  ImVec2 screenMouse() const;

private:
  struct WindowSpace {
    ImVec2 pos, scroll;
    ImRect innerRect, innerClipRect, workRect, parentWorkRect, contentRegionRect;
    ImVec2 cursorPos, cursorPosPrevLine, cursorStartPos, cursorMaxPos, idealMaxPos;
    ImVec2 currLineSize, prevLineSize;
    float currLineTextBaseOffset = 0, prevLineTextBaseOffset = 0;
    ImVec1 indent, columnsOffset, groupOffset;

    // Trades places with the window's own state.
    void swap(ImGuiWindow *window);
  };
  struct MouseState {
    ImVec2 pos, prev, delta;
    ImVec2 clicked[5];

    void swap(ImGuiIO &io);
  };
  // Spans of the canvas window's draw list, and of window begin order, drawn in canvas space.
  struct Range {
    int vtxBegin, vtxEnd, idxBegin, idxEnd;
    int windowsBegin, windowsEnd;
  };

  ImRect toScreen(const ImRect &r) const;
  void transformDrawList(ImDrawList *list, int vtxBegin, int vtxEnd, int idxBegin, int idxEnd) const;
  void translateWindow(ImGuiWindow *window, const ImVec2 &delta) const;
  bool begunInside(const ImGuiWindow *window) const;

  ImGuiWindow *canvasWindow = nullptr;
  ImRect rect;
  ImRect screenClip;
  CanvasView view;
  bool entered = false;
  bool enteredThisFrame = false;
  // The space the window is not in right now: the canvas's while left, the screen's while entered.
  WindowSpace otherSpace;
  MouseState otherMouse;
  std::vector<Range> ranges;
};

} // namespace ax::NodeEditor
