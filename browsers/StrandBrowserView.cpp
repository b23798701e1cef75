/*
 * Lists the saved strands as tiles, filters them by the query kept in LayoutStateService, and
 * offers deleting and renaming. setup() builds both tile browsers and subscribes to StrandService,
 * whose notifications rebuild the full list through refresh(); update() rebuilds the search
 * results when the query has changed. Neither tile action acts at once: deleting waits for a
 * confirmation dialog, and renaming sets a flag that opens a popup at the end of draw().
 */
#include "browsers/StrandBrowserView.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "browsers/AvailableStrandTileItem.h"
#include "browsers/DragPayloads.h"
#include "browsers/SearchMatch.h"
#include "online/StrandService.h"
#include "widgets/ConfirmationDialog.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::shared_ptr<TileItem> strandTile(const std::shared_ptr<AvailableStrand> &strand, int index) {
  // The name is there before the picture: the tile shows it once the preview queue drew it.
  uint64_t texture = strand->preview ? strand->preview->getTexture().getId() : 0;
  return std::make_shared<AvailableStrandTileItem>(strand, texture, index, DragPayloads::strandDragAction(strand));
}
} // namespace

StrandBrowserView::StrandBrowserView() = default;

StrandBrowserView::~StrandBrowserView() {
  // The subscription captures this, so it has to end with the view; a view that was never set up
  // has none.
  if (subscribed) StrandService::getService()->strandsSubject.unsubscribe(subscription);
}

std::vector<std::shared_ptr<TileItem>> StrandBrowserView::tileItemsFromAvailableStrands(
    const std::vector<std::shared_ptr<AvailableStrand>> &strands) {
  std::vector<std::shared_ptr<TileItem>> tiles;
  // The index is the position in strands, nulls included: with a null at 1, the strand after it
  // still gets 2.
  for (size_t i = 0; i < strands.size(); i++)
    if (strands[i]) tiles.push_back(strandTile(strands[i], int(i)));
  return tiles;
}

void StrandBrowserView::setup() {
  std::vector<TileAction> actions = {{"Delete", [this](std::shared_ptr<TileItem> tile) { deleteStrand(tile); }},
                                     {"Rename", [this](std::shared_ptr<TileItem> tile) { renameStrand(tile); }}};
  strandTiles = tileItemsFromAvailableStrands(StrandService::getService()->availableStrands());
  // Assigning a new browser replaces the old one whole, so the tile actions have to be set after
  // it.
  strandsBrowser = TileBrowserView(strandTiles, false);
  strandsBrowser.setTileActions(actions);
  resultsBrowser = TileBrowserView(resultTiles, true);
  resultsBrowser.setTileActions(actions);
  // A repeated setup() keeps the existing subscription, so a change still causes a single
  // refresh().
  if (!subscribed) subscription = StrandService::getService()->strandsSubject.subscribe([this] { refresh(); });
  subscribed = true;
}

void StrandBrowserView::refresh() {
  strandTiles = tileItemsFromAvailableStrands(StrandService::getService()->availableStrands());
  strandsBrowser.setTileItems(strandTiles);
}

void StrandBrowserView::update() {
  LayoutStateService *layout = LayoutStateService::getService();
  // The flag is shared through the layout state and cleared below once handled, so the filtering
  // runs once per change and not in each frame.
  if (!layout->strandSearchChanged) return;
  resultTiles.clear();
  for (const auto &strand : StrandService::getService()->availableStrands())
    if (strand && matchesSearch(layout->strandSearchQuery, strand->name)) resultTiles.push_back(strandTile(strand, 0));
  resultsBrowser.setTileItems(resultTiles);
  layout->strandSearchChanged = false;
}

void StrandBrowserView::draw() {
  if (!LayoutStateService::getService()->strandSearchQuery.empty()) {
    drawSearchResults();
  } else {
    ImGui::BeginChild("##StrandBrowserScrollingRegion", ImVec2(0, 0), true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    if (!strandTiles.empty()) {
      strandsBrowser.draw();
    } else {
      ImGui::Dummy(ImVec2(1, 5));
      ImGui::Dummy(ImVec2(5, 1));
      ImGui::SameLine(0, -1);
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 0.6f));
      ImGui::TextWrapped("No strands found. Save your creations by right clicking a node and selecting Save Strand.");
      ImGui::PopStyleColor();
      ImGui::Dummy(ImVec2(1, 5));
    }
    ImGui::EndChild();
  }
  // Drawn outside the scrolling region and in both modes, so the popup also works when the rename
  // was started from a search result.
  drawRenameDialog();
}

void StrandBrowserView::drawSearchResults() {
  if (!resultTiles.empty()) {
    resultsBrowser.draw();
    return;
  }
  drawNoSearchResults();
}

void StrandBrowserView::drawRenameDialog() {
  // ImGui derives a popup's id from the current id stack, so it must be opened at the same level
  // as BeginPopupModal, not from inside a tile's menu. The flag carries the request here and is
  // cleared so that the popup opens once.
  if (renameRequested) {
    ImGui::OpenPopup("Rename Strand");
    renameRequested = false;
  }
  if (!ImGui::BeginPopupModal("Rename Strand", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGui::InputText("New name", renameBuffer, sizeof renameBuffer);
  if (ImGui::Button("OK", ImVec2(120, 0))) {
    std::string name = renameBuffer;
    // An empty name is not passed on; OK then closes the popup just as Cancel does.
    if (!name.empty()) StrandService::getService()->renameStrand(renameStrandId, name);
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine(0, -1);
  if (ImGui::Button("Cancel", ImVec2(120, 0))) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

void StrandBrowserView::deleteStrand(std::shared_ptr<TileItem> tile) {
  auto strandTileItem = std::dynamic_pointer_cast<AvailableStrandTileItem>(tile);
  // Tiles of another type carry no strand and are ignored.
  if (!strandTileItem) return;
  std::shared_ptr<AvailableStrand> strand = strandTileItem->availableStrand;
  // The callback holds its own reference to the strand, so it stays valid until the user answers,
  // even if a refresh replaces the tile meanwhile.
  ConfirmationDialog::ask(
      "Delete Strand", formatString("Delete the strand '%s' and its preview? This cannot be undone.", strand->name.c_str()),
      "Delete", [strand] {
        // A picture that does not belong to the strand alone is kept: its path becomes empty and
        // the loop skips it.
        std::string preview = StrandService::isOwnPreview(*strand) ? strand->imagePath : "";
        for (const std::string &path : {strand->path, preview}) {
          if (path.empty()) continue;
          // With an error_code the filesystem calls report failure instead of throwing. A file
          // already gone is no error, and a failed removal is logged while the strand still leaves
          // the list.
          std::error_code error;
          if (fs::exists(path, error)) fs::remove(path, error);
          if (error) logMessage("Failed to delete Strand file: %s", error.message().c_str());
        }
        StrandService::getService()->removeStrand(strand->id);
      });
}

void StrandBrowserView::renameStrand(std::shared_ptr<TileItem> tile) {
  auto strandTileItem = std::dynamic_pointer_cast<AvailableStrandTileItem>(tile);
  if (!strandTileItem) return;
  std::memset(renameBuffer, 0, sizeof renameBuffer);
  // strncpy writes no terminator when the name fills its limit. Clearing the buffer and copying
  // one byte less than its size keeps the last byte zero, so a longer name is cut off.
  std::strncpy(renameBuffer, tile->name.c_str(), sizeof renameBuffer - 1);
  // The id is kept instead of the tile, because the tiles may be rebuilt while the dialog is open.
  renameStrandId = strandTileItem->availableStrand->id;
  renameRequested = true;
}
