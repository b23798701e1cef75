#include "editor/TutorialHintPlacement.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

using Curve = TutorialHintPlacement::Curve;

namespace {
// A canvas's worth of inputs, in cursor positions, as the tutorial lends them.
struct Canvas {
  ImVec2 wanted{400, 150};
  ImRect extent{ImVec2(0, 0), ImVec2(300, 200)};
  ImRect area{ImVec2(330, 40), ImVec2(1430, 800)};
  std::vector<ImRect> nodes;
  std::vector<Curve> links;

  const TutorialHintPlacement::Place &findWith(TutorialHintPlacement &placement) const {
    return placement.find(wanted, extent, area, nodes, links);
  }
};

// A link from an output at a to an input at b, bending as the node editor's do.
Curve link(ImVec2 a, ImVec2 b) { return {a, a + ImVec2(120, 0), b - ImVec2(120, 0), b}; }

// Whether a curve crosses rect, sampled far finer than the placement follows it.
bool crosses(const Curve &c, const ImRect &rect) {
  for (int i = 0; i <= 4096; ++i)
    if (rect.Contains(ImBezierCubicCalc(c[0], c[1], c[2], c[3], i / 4096.0f))) return true;
  return false;
}

std::string describe(ImVec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The search as first written: every place on both axes' lists, tried nearest first against
// every node and every link.
TutorialHintPlacement::Place everyPlace(const Canvas &c) {
  constexpr float Margin = TutorialHintPlacement::Margin;
  std::vector<float> xs = {c.wanted.x, c.area.Min.x + Margin - c.extent.Min.x, c.area.Max.x - Margin - c.extent.Max.x};
  std::vector<float> ys = {c.wanted.y, c.area.Min.y + Margin - c.extent.Min.y, c.area.Max.y - Margin - c.extent.Max.y};
  for (auto &node : c.nodes) {
    xs.push_back(node.Max.x + Margin - c.extent.Min.x), xs.push_back(node.Min.x - Margin - c.extent.Max.x);
    ys.push_back(node.Max.y + Margin - c.extent.Min.y), ys.push_back(node.Min.y - Margin - c.extent.Max.y);
  }
  for (float x = c.area.Min.x + Margin - c.extent.Min.x; x + c.extent.Max.x <= c.area.Max.x; x += 24) xs.push_back(x);
  for (float y = c.area.Min.y + Margin - c.extent.Min.y; y + c.extent.Max.y <= c.area.Max.y; y += 24) ys.push_back(y);
  std::vector<std::pair<float, ImVec2>> places;
  for (float x : xs)
    for (float y : ys) places.push_back({ImLengthSqr(ImVec2(x, y) - c.wanted), ImVec2(x, y)});
  std::stable_sort(places.begin(), places.end(), [](auto &a, auto &b) { return a.first < b.first; });
  TutorialHintPlacement::Place found;
  for (auto &[distance, p] : places) {
    ImRect block(p + c.extent.Min, p + c.extent.Max);
    if (!c.area.Contains(block)) continue;
    bool overNode = false;
    for (auto &node : c.nodes) overNode = overNode || block.Overlaps(node);
    if (overNode) continue;
    if (!found.at) found.at = p;
    if (!TutorialHintPlacement::crossed(c.links, block)) return {p, true};
  }
  return found;
}
} // namespace

// Where the hint wants to be is covered: it goes to the nearest place over no node that no
// link crosses; with links over every gap, over no node alone; with nodes everywhere, nowhere.
TEST(TutorialHintPlacement, FindsTheNearestPlaceClearOfTheNodesAndTheLinks) {
  struct Case {
    const char *what;
    std::vector<ImRect> nodes;
    std::vector<Curve> links;
    bool placed, clearOfLinks;
    ImVec2 at; // where it goes, when placed (negative: anywhere clear)
  };
  const ImRect left(ImVec2(340, 100), ImVec2(640, 400));
  const Case cases[] = {
      {"an empty canvas", {}, {}, true, true, ImVec2(400, 150)},
      {"a node under the wanted place", {left}, {}, true, true, ImVec2(650, 150)},
      {"a link across the wanted place", {}, {link(ImVec2(340, 250), ImVec2(1420, 260))}, true, true, ImVec2(-1, -1)},
      {"nodes with gaps that links cross",
       {ImRect(330, 40, 1430, 300), ImRect(330, 540, 1430, 800)},
       {link(ImVec2(340, 420), ImVec2(1420, 420))},
       true,
       false,
       ImVec2(-1, -1)},
      {"nodes over the whole canvas", {ImRect(330, 40, 880, 800), ImRect(880, 40, 1430, 800)}, {}, false, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas;
    canvas.nodes = c.nodes, canvas.links = c.links;
    TutorialHintPlacement placement;
    const auto &found = canvas.findWith(placement);
    ASSERT_EQ(found.at.has_value(), c.placed);
    EXPECT_EQ(found.clearOfLinks, c.clearOfLinks);
    if (!c.placed) continue;
    ImRect hint(*found.at + canvas.extent.Min, *found.at + canvas.extent.Max);
    EXPECT_TRUE(canvas.area.Contains(hint)) << describe(*found.at);
    for (auto &node : canvas.nodes) EXPECT_FALSE(hint.Overlaps(node)) << "over a node at " << describe(*found.at);
    for (auto &curve : canvas.links) EXPECT_EQ(crosses(curve, hint), !c.clearOfLinks) << describe(*found.at);
    if (c.at.x >= 0) EXPECT_EQ(describe(*found.at), describe(c.at));
  }
}

// Canvases of many nodes and links scattered at random: the place is the one that trying every
// place against every node and link finds.
TEST(TutorialHintPlacement, FindsThePlaceThatTryingEveryPlaceFinds) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> x(330, 1430), y(40, 800), size(20, 200);
  for (int round = 0; round < 40; ++round) {
    Canvas canvas;
    canvas.wanted = ImVec2(x(random), y(random));
    canvas.extent = ImRect(ImVec2(0, -size(random) / 4), ImVec2(size(random) + 100, size(random)));
    int nodes = 5 + round * 2, links = round;
    for (int i = 0; i < nodes; ++i) {
      ImVec2 at(x(random), y(random));
      canvas.nodes.push_back(ImRect(at, at + ImVec2(size(random), size(random))));
    }
    for (int i = 0; i < links; ++i) {
      ImVec2 from(x(random), y(random)), to(x(random), y(random));
      canvas.links.push_back(link(from, to));
    }
    SCOPED_TRACE("round " + std::to_string(round));
    TutorialHintPlacement placement;
    auto found = canvas.findWith(placement);
    auto expected = everyPlace(canvas);
    ASSERT_EQ(found.at.has_value(), expected.at.has_value());
    EXPECT_EQ(found.clearOfLinks, expected.clearOfLinks);
    if (!found.at) continue;
    // Places equally near may come in either order.
    EXPECT_EQ(ImLengthSqr(*found.at - canvas.wanted), ImLengthSqr(*expected.at - canvas.wanted))
        << describe(*found.at) << " against " << describe(*expected.at);
  }
}

// A canvas that has not changed is answered from the last search, with the same place; a change
// to anything the place depends on searches again, and the answer follows the change.
TEST(TutorialHintPlacement, SearchesAgainOnlyWhenWhatThePlaceDependsOnChanged) {
  Canvas still;
  for (int i = 0; i < 6; ++i) still.nodes.push_back(ImRect(ImVec2(340 + i * 180, 100), ImVec2(500 + i * 180, 220)));
  for (int i = 0; i + 1 < 6; ++i)
    still.links.push_back(link(ImVec2(500 + i * 180, 160), ImVec2(340 + (i + 1) * 180, 160 + 200 * (i % 2))));
  struct Case {
    const char *what;
    std::function<void(Canvas &)> change;
  };
  auto moveAll = [](Canvas &c, const std::function<ImVec2(ImVec2)> &to) {
    for (auto &node : c.nodes) node = ImRect(to(node.Min), to(node.Max));
    for (auto &curve : c.links)
      for (auto &p : curve) p = to(p);
  };
  const Case cases[] = {
      {"a node moved", [](Canvas &c) { c.nodes[0].Translate(ImVec2(0, 150)); }},
      {"a link added", [](Canvas &c) { c.links.push_back(link(ImVec2(500, 160), ImVec2(1000, 500))); }},
      {"a node added", [](Canvas &c) { c.nodes.push_back(ImRect(ImVec2(380, 300), ImVec2(700, 500))); }},
      {"the view panned", [&](Canvas &c) { moveAll(c, [](ImVec2 p) { return p + ImVec2(40, 90); }); }},
      {"the view zoomed",
       [&](Canvas &c) { moveAll(c, [](ImVec2 p) { return ImVec2(330, 40) + (p - ImVec2(330, 40)) * 1.25f; }); }},
      {"the hint's measure grew", [](Canvas &c) { c.extent.Max.y += 120; }},
      {"the step changed", [](Canvas &c) { c.wanted = ImVec2(900, 500), c.extent = ImRect(0, 0, 400, 260); }},
      {"the canvas resized", [](Canvas &c) { c.area.Max -= ImVec2(300, 200); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TutorialHintPlacement placement;
    auto first = still.findWith(placement);
    ASSERT_TRUE(first.at);
    // The same canvas, gathered anew for another frame.
    Canvas again = still;
    for (int frame = 0; frame < 300; ++frame) {
      auto &found = again.findWith(placement);
      ASSERT_TRUE(found.at);
      EXPECT_EQ(describe(*found.at), describe(*first.at));
    }
    EXPECT_EQ(placement.searches(), 1);

    Canvas changed = still;
    c.change(changed);
    auto found = changed.findWith(placement);
    EXPECT_EQ(placement.searches(), 2);
    TutorialHintPlacement fresh;
    auto expected = changed.findWith(fresh);
    ASSERT_EQ(found.at.has_value(), expected.at.has_value());
    if (found.at) EXPECT_EQ(describe(*found.at), describe(*expected.at));
    EXPECT_EQ(found.clearOfLinks, expected.clearOfLinks);
    changed.findWith(placement);
    EXPECT_EQ(placement.searches(), 2) << "the changed canvas, still from then on";
  }
}
