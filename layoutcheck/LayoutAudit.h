#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

// Reads Dear ImGui's last frame (its draw lists and windows) and finds what a person could not
// read or reach: a text or picture cut by the clip rectangle of the window that shows it (and
// no scrolling of that window or a parent would bring it whole), a window whose contents run
// past an edge it cannot scroll, and a text or picture that a later window of the same top
// window paints over. Texts are runs of glyphs on one line; pictures are textured rectangles.
class LayoutAudit {
public:
  // A region the frame draws without a window of its own (a node on the canvas) that the texts
  // and pictures of windows whose name holds windowPart must keep off.
  struct Obstacle {
    ImRect rect;
    std::string windowPart;
  };
  struct Report {
    int items = 0;
    int clipped = 0;
    int covered = 0;
    // One line per fault, naming the window and the rectangle.
    std::vector<std::string> findings;
  };

  // Windows whose name holds one of these parts are surfaces the user pans (the node canvas):
  // what they draw may lie anywhere and is not checked.
  std::vector<std::string> pannable;
  std::vector<Obstacle> obstacles;

  Report inspect() const;
};
