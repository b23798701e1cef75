#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

// Reads Dear ImGui's last frame (its draw lists and windows) and finds what a person could not
// read or reach: a text or picture cut by the clip rectangle of the window that shows it (and
// no scrolling of that window or a parent would bring it whole), a label cut by the frame it is
// written in, a text with a character its font lacks, a window whose contents run past an edge
// it cannot scroll, a tab past the end of a bar that cannot scroll, a text that a later text or
// picture of its window paints over, and a text or picture that a later window of the same top
// window paints over with its background or its own texts and pictures. Texts are runs of
// glyphs on one line; pictures are textured rectangles.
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

  // Points each font of the current atlas that lacks U+FFFD at a copy of its fallback glyph
  // ('?' in most), so that inspect() tells a character the font lacks from a real '?'. Called
  // before the frames to inspect; fonts already marked are left alone.
  static void markFallbackGlyphs();
};
