/*
 * Draws a set of tiles with ImGui and passes clicks, drags and menu picks to handlers stored
 * beforehand. setTileItems turns the tile list into a map by category plus an ordered list of
 * category names. Each draw call then derives the tile size from the free width and walks those
 * two, through the accordion or straight into one grid. The accordion state lives in openCategory,
 * not in ImGui. Handlers may change the browser in mid-draw, so the drawing loops run over copies.
 */
#include "browsers/TileBrowserView.h"

#include "core/ConfigKeys.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/Uuid.h"
#include "browsers/LibraryTileItem.h"
#include "online/LibraryService.h"
#include "params/ParameterService.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <imgui_internal.h>

namespace {
// Private-use code points written as UTF-8 bytes; they show as icons only in a font that maps
// them.
const char *HeartFilled = "\xee\xa1\xbd";  // U+E87D
const char *HeartEmpty = "\xee\xa1\xbe";   // U+E87E
const char *InfoGlyph = "\xee\xa2\x8e";    // U+E88E
const char *DoneGlyph = "\xee\x85\xa1";    // U+E161
const char *DownloadGlyph = "\xee\x8a\xbd"; // U+E2BD

constexpr ImGuiWindowFlags TileWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse;
} // namespace

// The fresh id goes into the widget ids, so two browsers can show the same tile in one window
// without their widgets clashing.
TileBrowserView::TileBrowserView(std::vector<std::shared_ptr<TileItem>> tileItems, bool flat)
    : id(generateUuid()), flat(flat) {
  setTileItems(std::move(tileItems));
}

// Replaces the whole content and resets the open section to the largest category, so calling it on
// every frame would undo the user's choice. With an empty list openCategory keeps its old value,
// which has no effect because there is no category left to draw.
void TileBrowserView::setTileItems(std::vector<std::shared_ptr<TileItem>> tileItems) {
  itemsByCategory.clear();
  categories.clear();
  for (auto &tile : tileItems) {
    itemsByCategory[tile->category].push_back(tile);
    if (std::find(categories.begin(), categories.end(), tile->category) == categories.end())
      categories.push_back(tile->category);
  }
  // Stable, so equal sizes keep their order of first appearance.
  std::stable_sort(categories.begin(), categories.end(), [this](const std::string &a, const std::string &b) {
    // Sizes are read from the map, so the grouping loop above has to be finished first. With A
    // holding 2 tiles and B holding 5, B comes first.
    return itemsByCategory[a].size() > itemsByCategory[b].size();
  });
  for (auto &[category, tiles] : itemsByCategory)
    std::stable_sort(tiles.begin(), tiles.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  if (!categories.empty()) openCategory = categories.front();
}

// An empty function is allowed: both kinds of tile test the callback before calling it, and a
// click then does nothing.
void TileBrowserView::setCallback(std::function<void(std::shared_ptr<TileItem>)> newCallback) {
  callback = std::move(newCallback);
}

void TileBrowserView::setTileActions(const std::vector<TileAction> &actions) {
  if (&actions != &tileActions) tileActions = actions;
}

void TileBrowserView::draw() {
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  // Three columns with two gaps between them and 4 pixels to spare. With 320 free and a spacing of
  // 8, a tile is (320 - 4 - 16) / 3 = 100 wide and 62.5 high.
  float width = (ImGui::GetContentRegionAvail().x - 4 - 2 * spacing) / 3;
  float height = 0.625f * width;
  if (categories.size() == 1 || flat) {
    if (!categories.empty()) drawGrid(categories.front(), width, height);
  } else {
    drawAccordion(width, height);
  }
  ImGui::NewLine();
}

void TileBrowserView::drawAccordion(float width, float height) {
  // A copy: a tile's action may hand the browser new tiles while it draws.
  auto shown = categories;
  for (const auto &category : shown) {
    ImGui::PushFont(FontService::getService()->font(&FontSet::bold16));
    bool wasOpen = category == openCategory;
    // Forces the header to the state in openCategory on each frame, overriding what ImGui
    // remembers. A click shows up as a return value that differs from wasOpen.
    ImGui::SetNextItemOpen(wasOpen);
    if (wasOpen) {
      ImGui::PushStyleColor(ImGuiCol_Header, Colors::ButtonSelected);
      ImGui::PushStyleColor(ImGuiCol_Border, Colors::NodeBorderColor);
    }
    // The browser id keeps equal categories of two browsers apart and gives "" an id.
    bool open = ImGui::CollapsingHeader(formatString("%s##%s", category.c_str(), id.c_str()).c_str());
    // Opening a header that stands above the open one closes the latter in the same frame, since
    // its wasOpen is computed afterwards. If it stands below, the old section has already been
    // drawn and closes one frame later.
    if (open && !wasOpen) openCategory = category;
    if (!open && wasOpen) openCategory.clear();
    // Tests wasOpen and not open, because the colours were pushed under wasOpen and a click may
    // have changed the state in between.
    if (wasOpen) ImGui::PopStyleColor(2);
    ImGui::PopFont();
    // Runs after PopFont so that the bold header font does not reach the tiles. Comparing with
    // openCategory again makes a section opened just now appear at once.
    if (category == openCategory) drawGrid(category, width, height);
  }
}

void TileBrowserView::drawGrid(const std::string &category, float width, float height) {
  auto found = itemsByCategory.find(category);
  if (found == itemsByCategory.end() || found->second.empty()) return;
  // The copy keeps the tiles alive and the loop valid when a handler calls setTileItems during the
  // loop.
  auto tiles = found->second;
  ImGui::BeginGroup();
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Breaks the row before tiles 3, 6, 9 and so on, counted from 0; drawTile has left the cursor
    // on the same line as the tile before.
    if (i > 0 && i % 3 == 0) ImGui::NewLine();
    drawTile(tiles[i], width, height);
  }
  ImGui::EndGroup();
  ImGui::NewLine();
}

void TileBrowserView::drawTile(const std::shared_ptr<TileItem> &tile, float width, float height) {
  std::string widgetId = formatString("##tile_%s_%s", tile->tileId.c_str(), id.c_str());
  if (tile->textureId != 0)
    drawImageTile(tile, width, height);
  else
    drawPlainTile(tile, width, height);

  // Must directly follow the tile: ImGui opens this menu for the last submitted item, which is the
  // child window the tile was drawn in.
  if (ImGui::BeginPopupContextItem(widgetId.c_str(), ImGuiPopupFlags_MouseButtonRight)) {
    // A copy, since an action may call setTileActions while the menu is being drawn.
    auto actions = tileActions;
    for (const auto &entry : actions)
      if (ImGui::MenuItem(entry.label.c_str(), nullptr, false, true) && entry.action) entry.action(tile);
    ImGui::EndPopup();
  }
  // After an item ImGui returns the cursor to the left edge, so this only asks whether another
  // tile fits beside one. The break after three tiles comes from drawGrid.
  if (ImGui::GetCursorPosX() + width + ImGui::GetStyle().ItemSpacing.x < ImGui::GetWindowContentRegionMax().x)
    ImGui::SameLine();
}

// Layers are painted in call order: picture, dark veil, name plate, a see-through button over the
// full area, then the small controls. The cursor is set back to p before the button so that it
// covers the picture instead of following it.
void TileBrowserView::drawImageTile(const std::shared_ptr<TileItem> &tile, float width, float height) {
  ImVec2 size(width, height);
  ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::BeginChild(formatString("##tile_%s_%s", tile->tileId.c_str(), id.c_str()).c_str(), size, false,
                    TileWindowFlags);
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(tile->textureId)), size, ImVec2(0, 0),
               ImVec2(1, 1), ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 0));
  ImGui::GetWindowDrawList()->AddRectFilled(p, p + size, IM_COL32(0, 0, 0, 50));

  ImGui::SetCursorScreenPos(p);
  ImGui::PushFont(FontService::getService()->font(&FontSet::regular15));
  // The name sits on a dark plate, readable over a bright picture as over a dark one.
  ImVec2 label = ImGui::CalcTextSize(CommonViews::Shortened(tile->name, width - 2 * ImGui::GetStyle().FramePadding.x).c_str());
  // Both values are measured from the middle. A label of 60 by 15 gives a half size of 36 by 10.5,
  // so a plate of 72 by 21; ImMin keeps it within the tile.
  ImVec2 centre = p + size * 0.5f, plate = ImMin(label * 0.5f + ImVec2(6, 3), size * 0.5f);
  ImGui::GetWindowDrawList()->AddRectFilled(centre - plate, centre + plate, IM_COL32(0, 0, 0, 170), 4);
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 0.6f));
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(1, 1, 1, 0.1f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(1, 1, 1, 0.2f));
  ImGui::PushID(tile->tileId.c_str());
  // The credit and favourite buttons drawn over the tile take the pointer from it.
  bool clicked = CommonViews::TileButton(tile->name, tile->tileId, size, ImGuiButtonFlags_AllowItemOverlap);
  ImGui::SetItemAllowOverlap();
  ImGui::PopID();
  ImGui::PopStyleColor(4);
  ImGui::PopFont();
  if (clicked && callback) callback(tile);
  // A drag source attaches to the last item, so this has to come before the corner controls are
  // submitted.
  if (tile->dragAction) tile->dragAction(tile->tileId);

  ImGui::SetCursorScreenPos(p + ImVec2(4, 4));
  drawCreditControl(tile);
  if (tile->type == TileItemType_Shader) {
    ImGui::SetCursorScreenPos(ImVec2(p.x + width - 24, p.y + 4));
    ParameterService *parameters = ParameterService::getService();
    if (CommonViews::GlyphButton(parameters->isFavoriteShader(tile->shaderType) ? HeartFilled : HeartEmpty, tile->name))
      parameters->toggleFavoriteShader(tile->shaderType);
  }
  if (tile->type == TileItemType_Library) {
    // The credit control has moved the cursor, so it is set back to the top left corner.
    ImGui::SetCursorScreenPos(p + ImVec2(4, 4));
    drawDownloadState(tile);
  }
  ImGui::EndChild();
}

void TileBrowserView::drawPlainTile(const std::shared_ptr<TileItem> &tile, float width, float height) {
  ImVec2 size(width, height);
  ImGui::BeginChild(formatString("##tile_%s_%s_no_texture", tile->tileId.c_str(), id.c_str()).c_str(), size, false,
                    TileWindowFlags);
  // Counts bytes, not characters: a name of 11 bytes already gets the smaller font, and an
  // accented letter takes two or more bytes in UTF-8.
  bool small = tile->name.size() > 10;
  if (small) ImGui::PushFont(FontService::getService()->font(&FontSet::regular13));
  ImGui::PushID(tile->tileId.c_str());
  bool clicked = CommonViews::TileButton(tile->name, tile->tileId, size);
  ImGui::PopID();
  if (small) ImGui::PopFont();
  if (clicked && callback) callback(tile);
  if (tile->dragAction) tile->dragAction(tile->tileId);
  ImGui::EndChild();
}

void TileBrowserView::drawCreditControl(const std::shared_ptr<TileItem> &tile) {
  LibraryService *library = LibraryService::getService();
  if (!library->hasCreditForShaderType(tile->shaderType)) {
    // Keeps the info button's place.
    CommonViews::InvisibleIconButton(formatString("##%s_invisible_icon", tile->tileId.c_str()));
    return;
  }
  std::string popupId = formatString("##%s_tilepopup", tile->tileId.c_str());
  // The popup is submitted before the button that opens it, so it appears one frame after the
  // click. Both calls must stay in the same window and ID scope, or the popup id would not match.
  drawCreditsPopup(popupId, library->creditForShaderType(tile->shaderType));
  if (CommonViews::GlyphButton(InfoGlyph, tile->tileId)) ImGui::OpenPopup(popupId.c_str());
}

void TileBrowserView::drawDownloadState(const std::shared_ptr<TileItem> &tile) {
  auto libraryTile = std::dynamic_pointer_cast<LibraryTileItem>(tile);
  // The type field alone does not prove the class, so a tile that is no LibraryTileItem or has no
  // file shows no state.
  if (!libraryTile || !libraryTile->libraryFile) return;
  const auto &file = libraryTile->libraryFile;
  if (LibraryService::getService()->isMarkedDownloaded(file->id))
    CommonViews::GlyphText(DoneGlyph);
  else if (file->downloading)
    ImGui::Text("%d %%", static_cast<int>(file->progress * 100.0f));
  else
    CommonViews::GlyphText(DownloadGlyph);
}

void TileBrowserView::drawCreditsPopup(const std::string &popupId, const std::shared_ptr<Credit> &credit) {
  ImGui::SetNextWindowSize(ImVec2(400, 200));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_AlwaysAutoResize;
  // EndPopup may only be called when this returned true, hence the early return.
  if (!ImGui::BeginPopupModal(popupId.c_str(), nullptr, flags)) return;
  // Without a credit the popup still opens, with nothing but its Close button.
  if (credit) {
    CommonViews::Title(credit->name);
    CommonViews::Title("Created by a community member named " + credit->credit);
    ImGui::TextWrapped("If this is you and you'd like additional credit or if you'd prefer your work not be included "
                       "at all, shoot me an email at %s.",
                       ConfigKeys::ContactEmail.c_str());
    if (!credit->description.empty()) {
      CommonViews::LargeSpacing();
      CommonViews::SmallTitle(credit->description);
    }
  }
  ImGui::SetCursorPosX(ImGui::GetContentRegionAvail().x / 2 - 10);
  if (ImGui::Button("Close")) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}
