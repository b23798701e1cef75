/*
 * Lays strands out as clickable tiles in a child window. refresh() fills the list from the
 * catalogue, draw() sizes and places the tiles, and drawTile() draws one and reports a click
 * through onOpen.
 */
#include "views/StrandGridView.h"

#include "online/StrandService.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

void StrandGridView::refresh() {
  if (kind == 1) strands = StrandService::getService()->templateStrands();
  if (kind == 0) strands = StrandService::getService()->availableStrands();
}

void StrandGridView::draw() {
  ImVec2 available = ImGui::GetContentRegionAvail();
  ImGui::BeginChild("##strandGrid", available);
  if (!strands.empty()) {
    // A view 636 by 418 gives tiles of 300 by 200; the rest is left for margins and gaps.
    ImVec2 tile((available.x - 36) / 2, (available.y - 18) / 2);
    ImGui::Dummy(ImVec2(1, 6));
    for (size_t i = 0; i < strands.size(); i++) {
      if (i % 2 == 0) {
        ImGui::Dummy(ImVec2(6, 6));
        ImGui::SameLine();
      }
      ImGui::BeginChild(ImGuiID(i + 1), tile, false, ImGuiWindowFlags_NoScrollbar);
      drawTile(strands[i]);
      ImGui::EndChild();
      if (i % 2 == 0 && i + 1 < strands.size()) ImGui::SameLine();
    }
  }
  ImGui::EndChild();
}

void StrandGridView::drawTile(const std::shared_ptr<AvailableStrand> &strand) {
  if (!strand) return;
  ImVec2 size = ImGui::GetContentRegionAvail();
  ImGui::BeginChild(strand->id.c_str(), size, false, ImGuiWindowFlags_NoScrollbar);
  ImVec2 origin = ImGui::GetCursorPos();
  if (ImGui::Button(("##" + strand->id).c_str(), size) && onOpen) onOpen(strand);
  // The button covers the whole tile and comes first; allowing overlap lets the picture and the
  // name be drawn over it while it still takes the click.
  ImGui::SetItemAllowOverlap();
  ImGui::SetCursorPos(origin);
  if (strand->preview && strand->preview->isAllocated())
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(strand->preview->getTexture().getId())), size);
  ImGui::SetCursorPos(ImVec2(origin.x + 5, size.y / 2));
  CommonViews::SmallTitle(strand->name);
  ImGui::EndChild();
}
