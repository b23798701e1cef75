#include "editor/TutorialHintPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {
using Curve = TutorialHintPlacement::Curve;
// A link is followed in this many straight segments.
constexpr int CurveSegments = 32;
// The spacing of the places tried across the canvas: links cross anywhere, the grid finds the
// gaps between them.
constexpr float GridStep = 24;

// Whether an input holds the same values as last time, bit for bit.
template <typename T> bool same(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
template <typename T> bool same(const std::vector<T> &a, const std::vector<T> &b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Calls each(a, b) on the segments a curve is followed in, from its start, until it returns true.
template <typename Each> bool anySegment(const Curve &curve, Each each) {
  ImVec2 previous = curve[0];
  for (int i = 1; i <= CurveSegments; ++i) {
    ImVec2 next = ImBezierCubicCalc(curve[0], curve[1], curve[2], curve[3], float(i) / CurveSegments);
    if (each(previous, next)) return true;
    previous = next;
  }
  return false;
}

// Whether the segment from a to b passes through rect (clipped against each side in turn).
bool segmentHits(ImVec2 a, ImVec2 b, const ImRect &rect) {
  float t0 = 0, t1 = 1;
  ImVec2 d = b - a;
  auto clip = [&](float p, float q) {
    if (p == 0) return q >= 0;
    float t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  return clip(-d.x, a.x - rect.Min.x) && clip(d.x, rect.Max.x - a.x) && clip(-d.y, a.y - rect.Min.y) &&
         clip(d.y, rect.Max.y - a.y);
}

// The links' segments that reach into an area, sorted into square cells across it: a place is
// tested against the segments near it alone.
class SegmentCells {
public:
  SegmentCells(const std::vector<Curve> &links, const ImRect &area) : area(area) {
    columns = std::max(1, int(std::ceil(area.GetWidth() / CellSize)));
    rows = std::max(1, int(std::ceil(area.GetHeight() / CellSize)));
    cells.resize(size_t(columns) * rows);
    for (auto &curve : links)
      anySegment(curve, [&](ImVec2 a, ImVec2 b) {
        // Widened a little: a segment that only touches a place's edge crosses it too.
        ImRect bounds(ImMin(a, b) - ImVec2(Slack, Slack), ImMax(a, b) + ImVec2(Slack, Slack));
        if (bounds.Overlaps(area)) {
          eachCell(bounds, [&](std::vector<int> &cell) { cell.push_back(int(segments.size())); });
          segments.push_back({a, b, bounds});
        }
        return false;
      });
    tested.assign(segments.size(), 0);
  }

  bool cross(const ImRect &rect) {
    ++query;
    bool hit = false;
    eachCell(rect, [&](std::vector<int> &cell) {
      for (int index : cell) {
        if (hit) return;
        if (tested[index] == query) continue;
        tested[index] = query;
        const Segment &segment = segments[index];
        hit = segment.bounds.Overlaps(rect) && segmentHits(segment.a, segment.b, rect);
      }
    });
    return hit;
  }

private:
  static constexpr float CellSize = 64, Slack = 1;
  struct Segment {
    ImVec2 a, b;
    ImRect bounds;
  };
  template <typename Each> void eachCell(const ImRect &rect, Each each) {
    auto column = [&](float x) { return std::clamp(int((x - area.Min.x) / CellSize), 0, columns - 1); };
    auto row = [&](float y) { return std::clamp(int((y - area.Min.y) / CellSize), 0, rows - 1); };
    for (int c = column(rect.Min.x); c <= column(rect.Max.x); ++c)
      for (int r = row(rect.Min.y); r <= row(rect.Max.y); ++r) each(cells[size_t(r) * columns + c]);
  }

  ImRect area;
  int columns = 1, rows = 1;
  std::vector<std::vector<int>> cells;
  std::vector<Segment> segments;
  // The query that last tested each segment: a segment in several cells is tested once.
  std::vector<unsigned> tested;
  unsigned query = 0;
};
} // namespace

bool TutorialHintPlacement::crossed(const std::vector<Curve> &links, const ImRect &rect) {
  for (auto &curve : links)
    if (anySegment(curve, [&](ImVec2 a, ImVec2 b) { return segmentHits(a, b, rect); })) return true;
  return false;
}

const TutorialHintPlacement::Place &TutorialHintPlacement::find(ImVec2 wanted, const ImRect &extent, const ImRect &area,
                                                                const std::vector<ImRect> &nodes,
                                                                const std::vector<Curve> &links) {
  if (searched && same(wanted, this->wanted) && same(extent, this->extent) && same(area, this->area) &&
      same(nodes, this->nodes) && same(links, this->links))
    return found;
  searched = true;
  this->wanted = wanted, this->extent = extent, this->area = area, this->nodes = nodes, this->links = links;
  found = search();
  ++searchCount;
  return found;
}

TutorialHintPlacement::Place TutorialHintPlacement::search() const {
  auto block = [&](ImVec2 p) { return ImRect(p + extent.Min, p + extent.Max); };
  auto overNode = [&](const ImRect &rect) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const ImRect &node) { return rect.Overlaps(node); });
  };
  // Where it wants to be, while that is clear, is the answer without looking further.
  if (ImRect there = block(wanted); area.Contains(there) && !overNode(there) && !crossed(links, there))
    return {wanted, true};

  std::vector<float> xs = {wanted.x, area.Min.x + Margin - extent.Min.x, area.Max.x - Margin - extent.Max.x};
  std::vector<float> ys = {wanted.y, area.Min.y + Margin - extent.Min.y, area.Max.y - Margin - extent.Max.y};
  for (auto &node : nodes) {
    xs.push_back(node.Max.x + Margin - extent.Min.x), xs.push_back(node.Min.x - Margin - extent.Max.x);
    ys.push_back(node.Max.y + Margin - extent.Min.y), ys.push_back(node.Min.y - Margin - extent.Max.y);
  }
  for (float x = area.Min.x + Margin - extent.Min.x; x + extent.Max.x <= area.Max.x; x += GridStep) xs.push_back(x);
  for (float y = area.Min.y + Margin - extent.Min.y; y + extent.Max.y <= area.Max.y; y += GridStep) ys.push_back(y);
  // Each axis keeps, in order, the places where the hint lies inside area along it.
  auto inside = [](std::vector<float> &places, float from, float to, float min, float max) {
    std::erase_if(places, [&](float p) { return !(p + from >= min && p + to <= max); });
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
  };
  inside(xs, extent.Min.x, extent.Max.x, area.Min.x, area.Max.x);
  inside(ys, extent.Min.y, extent.Max.y, area.Min.y, area.Max.y);

  // A node lies under the hint at the places of a range of xs by a range of ys, where the two
  // overlap along both axes: the ranges are found by halving and summed into a table of
  // differences, so that the nodes cost their number, not their number for every place.
  auto overlapping = [](const std::vector<float> &places, float from, float to, float min, float max) {
    auto first = std::partition_point(places.begin(), places.end(), [&](float p) { return !(min < p + to); });
    auto end = std::partition_point(places.begin(), places.end(), [&](float p) { return max > p + from; });
    return std::pair<size_t, size_t>(first - places.begin(), end - places.begin());
  };
  const size_t stride = ys.size() + 1;
  std::vector<int> under((xs.size() + 1) * stride);
  for (auto &node : nodes) {
    auto [x0, x1] = overlapping(xs, extent.Min.x, extent.Max.x, node.Min.x, node.Max.x);
    auto [y0, y1] = overlapping(ys, extent.Min.y, extent.Max.y, node.Min.y, node.Max.y);
    if (x0 >= x1 || y0 >= y1) continue;
    under[x0 * stride + y0]++, under[x0 * stride + y1]--, under[x1 * stride + y0]--, under[x1 * stride + y1]++;
  }
  struct Candidate {
    float distance;
    size_t x, y;
  };
  std::vector<Candidate> clear;
  for (size_t i = 0; i < xs.size(); ++i)
    for (size_t j = 0; j < ys.size(); ++j) {
      int &count = under[i * stride + j];
      if (i > 0) count += under[(i - 1) * stride + j];
      if (j > 0) count += under[i * stride + j - 1];
      if (i > 0 && j > 0) count -= under[(i - 1) * stride + j - 1];
      if (count == 0) clear.push_back({ImLengthSqr(ImVec2(xs[i], ys[j]) - wanted), i, j});
    }
  if (clear.empty()) return {};

  // Nearest first (equally near ones in the order of their places): the nearest clear of the
  // links is taken, else the nearest of all.
  auto farther = [](const Candidate &a, const Candidate &b) {
    return std::tie(a.distance, a.x, a.y) > std::tie(b.distance, b.x, b.y);
  };
  std::make_heap(clear.begin(), clear.end(), farther);
  SegmentCells segments(links, area);
  Place place;
  while (!clear.empty()) {
    std::pop_heap(clear.begin(), clear.end(), farther);
    ImVec2 p(xs[clear.back().x], ys[clear.back().y]);
    clear.pop_back();
    if (!place.at) place.at = p;
    if (!segments.cross(block(p))) return {p, true};
  }
  return place;
}
