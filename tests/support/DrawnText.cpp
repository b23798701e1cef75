/*
 * Recovers text from Dear ImGui's vertex data by matching the texture corners of each quad to the
 * glyphs of the loaded fonts. For tooltips it first finds the active tooltip window and reads that
 * window's draw list.
 */
#include "support/DrawnText.h"

#include <imgui_internal.h>

#include <cstring>

namespace {

const ImFontGlyph *glyphAt(ImVec2 uv0, ImVec2 uv1) {
  // Exact float comparison works because ImGui copies an unclipped glyph's corners into the
  // vertices unchanged.
  for (ImFont *font : ImGui::GetIO().Fonts->Fonts)
    for (const ImFontGlyph &glyph : font->Glyphs)
      if (glyph.U0 == uv0.x && glyph.V0 == uv0.y && glyph.U1 == uv1.x && glyph.V1 == uv1.y) return &glyph;
  return nullptr;
}

} // namespace

std::string drawnText(const ImDrawList &list, const ImRect &within) {
  std::string text;
  for (const ImDrawCmd &cmd : list.CmdBuffer) {
    // Index values count from the command's own vertex offset, so both pointers are shifted per
    // command.
    const ImDrawIdx *idx = list.IdxBuffer.Data + cmd.IdxOffset;
    const ImDrawVert *vtx = list.VtxBuffer.Data + cmd.VtxOffset;
    // A glyph is two triangles over four vertices: base, +1, +2 and base, +2, +3.
    for (unsigned int i = 0; i + 6 <= cmd.ElemCount;) {
      ImDrawIdx base = idx[i];
      bool quad = idx[i + 1] == base + 1 && idx[i + 2] == base + 2 && idx[i + 3] == base && idx[i + 4] == base + 2 &&
                  idx[i + 5] == base + 3;
      const ImFontGlyph *glyph = quad ? glyphAt(vtx[base].uv, vtx[base + 2].uv) : nullptr;
      if (glyph == nullptr || !within.Contains(ImRect(vtx[base].pos, vtx[base + 2].pos))) {
        // Steps by one triangle, not two, since other shapes can have an odd number of them and
        // the next glyph may start right after.
        i += 3;
        continue;
      }
      // Room for the longest UTF-8 sequence, four bytes, and the terminator.
      char utf8[5] = {};
      ImTextCharToUtf8(utf8, glyph->Codepoint);
      text += utf8;
      i += 6;
    }
  }
  return text;
}

std::string tooltipText() {
  for (ImGuiWindow *window : GImGui->Windows)
    if (window->Active && std::strncmp(window->Name, "##Tooltip_", 10) == 0) return drawnText(*window->DrawList);
  return "";
}
