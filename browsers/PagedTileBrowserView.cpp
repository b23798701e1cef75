/*
 * Shows a slice of the tile list as a grid, chosen by page, and lets the arrows below move that
 * slice. draw() works out the tile size and the slice, drawTile() draws each tile and reports a
 * click to the callback, and drawNavigation() changes page, which takes effect in the next frame's
 * grid. New tiles reset page to 0.
 */
#include "browsers/PagedTileBrowserView.h"

#include "core/FontService.h"
#include "core/Formatting.h"
#include "widgets/CommonViews.h"

#include <imgui_internal.h>

void PagedTileBrowserView::setTileItems(std::vector<std::shared_ptr<TileItem>> tileItems) {
  items = std::move(tileItems);
  page = 0;
}

void PagedTileBrowserView::setCallback(std::function<void(std::shared_ptr<TileItem>)> newCallback) {
  callback = std::move(newCallback);
}

int PagedTileBrowserView::pageCount() const {
  size_t perPage = static_cast<size_t>(std::max(columns * rows, 1));
  // Rounds up: with 9 tiles a page, 9 items give 17 / 9 = 1 page, 10 give 18 / 9 = 2, and none
  // give 8 / 9 = 0.
  return static_cast<int>((perPage + items.size() - 1) / perPage);
}

void PagedTileBrowserView::draw() {
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  ImVec2 size(88, 55);
  if (width > 0 && columns > 0) {
    // Each gap counts twice because an empty item sits between neighbouring tiles. With width 460,
    // three columns and a spacing of 8, a tile is (460 - 32) / 3, about 142.7 wide and 89 high.
    size.x = (width - 2 * spacing * (columns - 1)) / columns;
    size.y = size.x / 1.6f;
  }
  // On page 1 of a 3 x 3 grid with 14 items, first is 9 and end is 14, so four cells stay blank.
  size_t first = static_cast<size_t>(page) * columns * rows;
  size_t end = std::min(first + static_cast<size_t>(columns * rows), items.size());
  // A copy: a click's callback may hand the browser new tiles.
  auto shown = items;
  for (int r = 0; r < rows; ++r) {
    ImGui::Dummy(ImVec2(rowIndent, 0));
    ImGui::SameLine();
    for (int c = 0; c < columns; ++c) {
      if (c > 0) ImGui::SameLine();
      size_t index = first + static_cast<size_t>(r * columns + c);
      if (index < end)
        drawTile(shown[index], size);
      else
        ImGui::Dummy(size);  // a short last page keeps its shape
      if (c != columns - 1) {
        // The zero-width item adds the second spacing that the tile width allows for.
        ImGui::SameLine();
        ImGui::Dummy(ImVec2(0, 0));
      }
    }
    if (r != rows - 1) ImGui::Dummy(ImVec2(0, 0));
  }
  drawNavigation();
}

void PagedTileBrowserView::drawTile(const std::shared_ptr<TileItem> &tile, ImVec2 size) {
  bool clicked = false;
  if (tile->textureId != 0) {
    ImVec2 p = ImGui::GetCursorScreenPos();
    ImDrawList *drawList = ImGui::GetWindowDrawList();
    drawList->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(tile->textureId)), p, p + size,
                              ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 5);
    // The picture is already in the draw list, so the button on top gets transparent colours and
    // adds only its label and click handling.
    ImGui::PushFont(FontService::getService()->font(&FontSet::regular15));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 0.8f));
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
    clicked = CommonViews::TileButton(tile->name, tile->tileId, size);
    // Both queries refer to the last item, so they must directly follow the tile button. The white
    // veil grows stronger from idle to hovered to pressed.
    int alpha = ImGui::IsItemActive() ? 150 : ImGui::IsItemHovered() ? 100 : 50;
    drawList->AddRectFilled(p, p + size, IM_COL32(255, 255, 255, alpha), 5);
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
  } else {
    clicked = CommonViews::TileButton(tile->name, tile->tileId, size);
  }
  if (clicked && callback) callback(tile);
  // Runs whenever the tile is drawn, not just after a click.
  if (tile->dragAction) tile->dragAction(tile->tileId);
}

void PagedTileBrowserView::drawNavigation() {
  ImGui::NewLine();
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  int count = pageCount();
  std::string counter = formatString("%d/%d", page + 1, count);
  float textWidth = ImGui::CalcTextSize(counter.c_str()).x;
  // Centres the row: 80 stands for two arrow slots of 40. A missing arrow is replaced by a blank
  // of that size, so the counter stays in place.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (width - (textWidth + 80 + 2 * spacing)) / 2);
  if (page >= 1) {
    if (CommonViews::SmallIconButton("prev", "back.png")) --page;
  } else {
    ImGui::Dummy(ImVec2(40, 40));
  }
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(10, 0));
  ImGui::SameLine();
  ImGui::Text("%s", counter.c_str());
  ImGui::SameLine();
  if (page < count - 1) {
    if (CommonViews::SmallIconButton("next", "forward.png")) ++page;
  } else {
    ImGui::Dummy(ImVec2(40, 40));
  }
}
