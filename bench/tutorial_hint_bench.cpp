// Time to place a tutorial hint over a canvas filled with nodes, links across them, where it
// finds no room: one full search, and the mean cost of a frame of a canvas that does not change
// (its nodes gathered anew, as the tutorial does every frame), after the place was found once.
// Plain rectangles and curves: no GUI frame.
#include "BenchRun.h"
#include "editor/TutorialHintPlacement.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {
using Curve = TutorialHintPlacement::Curve;

// The canvas of a 1440 x 900 window beside the browser column, and the add-a-second-source
// hint where it wants to be.
const ImRect Area(ImVec2(331, 40), ImVec2(1430, 800));
const ImVec2 Wanted(351, 150);
const ImRect Extent(ImVec2(0, 0), ImVec2(330, 230));

struct Canvas {
  std::vector<ImRect> nodes;
  std::vector<Curve> links;
};

// Nodes across the whole area with narrow gaps between them, each a little off the grid as a
// user places them (no two share a side's line); each is linked to the next, and every other one
// to the node below it.
Canvas filled(int count) {
  std::mt19937 random(count);
  std::uniform_real_distribution<float> off(0.05f, 0.15f), size(0.7f, 0.8f);
  int columns = int(std::ceil(std::sqrt(count * Area.GetWidth() / Area.GetHeight())));
  int rows = (count + columns - 1) / columns;
  ImVec2 cell(Area.GetWidth() / columns, Area.GetHeight() / rows);
  Canvas canvas;
  for (int i = 0; i < count; ++i) {
    ImVec2 at = Area.Min + ImVec2(float(i % columns) * cell.x, float(i / columns) * cell.y);
    ImVec2 min = at + cell * ImVec2(off(random), off(random));
    canvas.nodes.push_back(ImRect(min, min + cell * ImVec2(size(random), size(random))));
  }
  auto link = [&](int from, int to) {
    const ImRect &a = canvas.nodes[from], &b = canvas.nodes[to];
    ImVec2 out(a.Max.x, a.GetCenter().y), in(b.Min.x, b.GetCenter().y);
    float bend = std::max(40.0f, std::fabs(in.x - out.x) / 2);
    canvas.links.push_back({out, out + ImVec2(bend, 0), in - ImVec2(bend, 0), in});
  };
  for (int i = 0; i + 1 < count; ++i) link(i, i + 1);
  for (int i = 0; i + columns < count; i += 2) link(i, i + columns);
  return canvas;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main() {
  BenchRun run;
  for (int count : {50, 200, 400}) {
    const Canvas canvas = filled(count);
    // Cheap enough to measure in full in the short mode too, so the smoke stage prints real figures.
    const int searches = 20;
    double searchMs = 0;
    for (int i = 0; i < searches; ++i) {
      TutorialHintPlacement placement;
      const auto start = std::chrono::steady_clock::now();
      placement.find(Wanted, Extent, Area, canvas.nodes, canvas.links);
      searchMs += millisecondsSince(start) / searches;
    }
    TutorialHintPlacement placement;
    placement.find(Wanted, Extent, Area, canvas.nodes, canvas.links);
    const int frames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
      std::vector<ImRect> nodes = canvas.nodes;
      placement.find(Wanted, Extent, Area, nodes, canvas.links);
    }
    const double stillMs = millisecondsSince(start) / frames;
    run.figure("tutorial hint nodes=%d links=%d search_ms=%.3f still_frame_ms=%.4f\n", count,
               int(canvas.links.size()), searchMs, stillMs);
  }
  return 0;
}
