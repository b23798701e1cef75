#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>

#include <string>

// The text a draw list of Dear ImGui's last frame shows, read back from its glyphs: each quad
// whose texture corners are those of a glyph of the atlas's fonts, in the order drawn. Spaces
// draw nothing and are not read; a glyph cut by a clip rectangle is not whole, and not read.
// within: only glyphs lying wholly inside it.
std::string drawnText(const ImDrawList &list, const ImRect &within = ImRect(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX));
// The same for the open tooltip, empty when none shows.
std::string tooltipText();
