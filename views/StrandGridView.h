#pragma once
#include "online/AvailableStrand.h"

#include <functional>
#include <memory>
#include <vector>

// A grid of strand tiles, two to a row and two rows to the view, of the user's strands (kind
// 0) or of the templates (kind 1); a click hands the strand to onOpen.
class StrandGridView {
public:
  explicit StrandGridView(int kind) : kind(kind) {}
  // The strands of the catalogue for the kind; any other kind leaves the list as it is.
  void refresh();
  void draw();
  void drawTile(const std::shared_ptr<AvailableStrand> &strand);

  int kind;
  std::vector<std::shared_ptr<AvailableStrand>> strands;
  std::function<void(std::shared_ptr<AvailableStrand>)> onOpen;
};
