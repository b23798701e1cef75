#pragma once
#include <string>
#include <vector>

// The row of page buttons over the node canvas's browsers: indented by rowIndent, the
// buttons share width - rowIndent; the selected one has a rounded, bordered frame, the others
// are transparent until hovered. Returns the selected page after this frame's clicks.
int drawPageButtons(const std::vector<std::string> &labels, int selectedPage, float width, float rowIndent);
