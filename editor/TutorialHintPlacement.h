#pragma once
#include <array>
#include <imgui.h>
#include <imgui_internal.h>
#include <optional>
#include <vector>

// Where a placed tutorial hint lies: the place nearest to the one it wants where all it draws is
// inside the shown canvas, over no node and crossed by no link, else over no node alone. It
// works on plain rectangles and curves (cursor positions) and keeps the inputs of its last
// search with what it found: a canvas that has not changed is not searched again.
class TutorialHintPlacement {
public:
  // A link's cubic curve.
  using Curve = std::array<ImVec2, 4>;
  // The room a hint keeps from the canvas's edges and from the nodes it is moved beside.
  static constexpr float Margin = 10;

  struct Place {
    // None where every place inside the canvas lies over a node.
    std::optional<ImVec2> at;
    // Whether that place is clear of the links too.
    bool clearOfLinks = false;
  };
  // The place for a hint that wants to be placed at wanted and draws over extent from there
  // (relative to its placement point), inside area: tried at area's edges, just past each node's
  // sides and on a grid across area, nearest first.
  const Place &find(ImVec2 wanted, const ImRect &extent, const ImRect &area, const std::vector<ImRect> &nodes,
                    const std::vector<Curve> &links);

  // Whether a link crosses rect, each curve followed in straight segments.
  static bool crossed(const std::vector<Curve> &links, const ImRect &rect);

  // How many times find has searched rather than answered from its last search.
  int searches() const { return searchCount; }

private:
  Place search() const;

  bool searched = false;
  ImVec2 wanted;
  ImRect extent, area;
  std::vector<ImRect> nodes;
  std::vector<Curve> links;
  Place found;
  int searchCount = 0;
};
