/*
 * Supplies the shared look of the interface: fonts, style stacks, titles, buttons, search fields,
 * a bar plot and tabs. The icon and label buttons share one pattern: an invisible button takes the
 * click, the cursor goes back, the background and the icon or label are painted over it, and the
 * cursor is left where the next widget should go. The push and pop functions come in pairs whose
 * counts must agree. Queries and flags belong to the callers, while Tabs() remembers the tab last
 * shown in ImGui's own storage.
 */
#include "widgets/CommonViews.h"

#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "implot/implot.h"
#include "node_editor/NodeEditor.h"
#include "params/Parameter.h"
#include "widgets/Colors.h"
#include "widgets/CommonViewsInternal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace CommonViews {

namespace {

// Wrapping breaks a word wider than the line inside it ("UnknownPleasure" / "s"): such a text
// goes on one line instead, shortened with an ellipsis.
std::string wholeWords(const std::string &content) {
  // A negative wrap position means that wrapping is off, and the text passes unchanged. Otherwise
  // the position, where 0 stands for the right edge of the content, is turned into a width from
  // the cursor.
  float wrapPos = ImGui::GetCurrentWindow()->DC.TextWrapPos;
  if (wrapPos < 0) return content;
  float width = ImGui::CalcWrapWidthForPos(ImGui::GetCursorScreenPos(), wrapPos);
  bool fits = true;
  // Measures word by word, between spaces and line breaks, and stops at the first that is too
  // wide. In a width of 100, words of 60 and 70 both fit and the text may wrap; one of 120 puts
  // the whole text on a single shortened line.
  for (size_t start = 0; start < content.size() && fits;) {
    size_t end = std::min(content.find_first_of(" \n", start), content.size());
    fits = ImGui::CalcTextSize(content.data() + start, content.data() + end).x <= width;
    start = end + 1;
  }
  return fits ? content : Shortened(content, width);
}

void text(ImFont *font, const std::string &content) {
  ImGui::PushFont(font);
  ImGui::Text("%s", wholeWords(content).c_str());
  ImGui::PopFont();
}

// Background of a button placed at the window cursor; the colour follows the button's state.
void buttonBackground(ImVec2 screenPos, ImVec2 size, ImU32 color) {
  ImGui::GetWindowDrawList()->AddRectFilled(screenPos, screenPos + size, color, 8);
}

ImU32 stateColor(bool active, bool hovered) {
  if (active) return ImGui::GetColorU32(Colors::Secondary200);
  if (hovered) return ImGui::GetColorU32(Colors::Secondary300);
  return ImGui::GetColorU32(Colors::SecondaryDark);
}

// A 256-byte text field bound to query; true when the user changed it.
bool queryField(const char *id, const char *hint, std::string &query) {
  char buffer[256];
  // strncpy leaves no terminator when the query fills the buffer, hence the next line. A query
  // over 255 bytes is cut in the field, but query itself changes only on an edit.
  std::strncpy(buffer, query.c_str(), sizeof(buffer) - 1);
  buffer[sizeof(buffer) - 1] = '\0';
  bool edited = hint ? ImGui::InputTextWithHint(id, hint, buffer, sizeof(buffer))
                     : ImGui::InputText(id, buffer, sizeof(buffer));
  if (edited) query = buffer;
  return edited;
}

bool clearButton(const std::string &clearId, std::string &query, bool *changed) {
  if (!IconButton(clearId, "x.png", false, 16, 16, 1, 1)) return false;
  query.clear();
  // The flag is raised but not lowered, here and in the search functions: the caller resets it
  // once it has acted.
  if (changed) *changed = true;
  return true;
}

} // namespace

std::string Shortened(const std::string &content, float width, bool keepEnd) {
  if (ImGui::CalcTextSize(content.c_str()).x <= width) return content;
  // UTF-8 continuation bytes have the top bits 10. In the two-byte character C3 A9 the second
  // gives A9 & C0 = 80 and is removed along with C3, so no half character is left.
  auto continuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
  std::string kept = content;
  auto marked = [&] { return keepEnd ? "..." + kept : kept + "..."; };
  // The text is measured with its dots. If the dots alone are too wide, kept runs empty and "..."
  // is returned even though it exceeds the width.
  while (!kept.empty() && ImGui::CalcTextSize(marked().c_str()).x > width) {
    // Whole characters: the continuation bytes of one go with it.
    if (keepEnd) {
      size_t next = 1;
      while (next < kept.size() && continuation(kept[next])) ++next;
      kept.erase(0, next);
    } else {
      while (kept.size() > 1 && continuation(kept.back())) kept.pop_back();
      kept.pop_back();
    }
  }
  return marked();
}

void ShortenedText(const std::string &content, bool keepEnd) {
  std::string shown = Shortened(content, ImGui::GetContentRegionAvail().x, keepEnd);
  ImGui::TextUnformatted(shown.c_str());
  if (shown != content && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", content.c_str());
}

ImFont *font(FontRole role) {
  FontSet *set = FontService::getService()->currentSet;
  if (set == nullptr) return nullptr;  // ImGui's default font
  switch (role) {
  case FontRole::Medium24: return set->medium24;
  case FontRole::Medium20: return set->medium20;
  case FontRole::Bold18: return set->bold18;
  case FontRole::Bold16: return set->bold16;
  case FontRole::Regular15: return set->regular15;
  case FontRole::Regular32: return set->regular32;
  case FontRole::Icons15: return set->icons15;
  case FontRole::Icons24: return set->icons24;
  }
  return nullptr;
}

ImTextureID textureHandle(unsigned int glTexture) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture));
}

// Application style: 11 style values, the tab border and 18 colours.
void PushStyles() {
  ImGui::PushFont(font(FontRole::Regular15));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 8));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 8));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing, ImVec2(8, 8));
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 4);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 30);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 15);
  ImGui::PushStyleVar(ImGuiStyleVar_TabRounding, 4);
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 3);
  ImGui::PushTabBorderSize(1);
  ImGui::PushStyleColor(ImGuiCol_Border, Colors::BorderColor);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Colors::ButtonHovered);
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, Colors::AccentColor);
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, Colors::AccentColor);
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, Colors::AccentColor);
  ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, Colors::InnerChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_MenuBarBg, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_Tab, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_TabSelected, Colors::TabSelected);
  ImGui::PushStyleColor(ImGuiCol_TabUnfocusedActive, Colors::TabSelected);
  ImGui::PushStyleColor(ImGuiCol_TabUnfocused, Colors::ChildBackgroundColor);
  ImGui::PushStyleColor(ImGuiCol_TabHovered, Colors::ButtonHovered);
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, Colors::ButtonSelectedHovered);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, Colors::ButtonSelected);
  ImGui::PushStyleColor(ImGuiCol_Header, Colors::Transparent);
}

void PopStyles() {
  // The counts must match PushStyles(): 18 colours, 11 values, the tab border and one font. A push
  // added there without its count here would leave ImGui's stacks unbalanced.
  ImGui::PopStyleColor(18);
  ImGui::PopTabBorderSize();
  ImGui::PopStyleVar(11);
  ImGui::PopFont();
}

void PushNodeStyle() {
  ImGui::PushFont(font(FontRole::Regular32));
  // These go onto the node editor's own stacks, apart from ImGui's, which here gets the font
  // alone. PopNodeStyle() takes off the same 3 colours and 4 values.
  ed::PushStyleVar(ed::StyleVar_NodeRounding, 8);
  ed::PushStyleVar(ed::StyleVar_NodePadding, ImVec4(0, 0, 0, 0));
  ed::PushStyleVar(ed::StyleVar_SelectedNodeBorderWidth, 4);
  ed::PushStyleVar(ed::StyleVar_NodeBorderWidth, 2);
  ed::PushStyleColor(ed::StyleColor_NodeBorder, Colors::NodeBorderColor);
  ed::PushStyleColor(ed::StyleColor_NodeBg, Colors::rgba(32, 32, 35, 255));
  ed::PushStyleColor(ed::StyleColor_Bg, Colors::EditorBackgroundColor);
}

void PopNodeStyle() {
  ed::PopStyleColor(3);
  ed::PopStyleVar(4);
  ImGui::PopFont();
}

void Title(const std::string &content, bool spacing) {
  text(font(FontRole::Medium20), content);
  if (spacing) ImGui::Spacing();
}

void SmallTitle(const std::string &content, bool spacing) {
  if (spacing) ImGui::Spacing();
  text(font(FontRole::Bold16), content);
  if (spacing) ImGui::Spacing();
}

void LargeTitle(const std::string &content, bool spacing) {
  if (spacing) ImGui::Spacing();
  text(font(FontRole::Medium24), content);
  if (spacing) ImGui::Spacing();
}

void Subtitle(const std::string &content, bool spacing) {
  if (spacing) ImGui::Spacing();
  text(font(FontRole::Bold18), content);
  if (spacing) ImGui::Spacing();
}

static void spacing(int count) {
  for (int i = 0; i < count; ++i) ImGui::Spacing();
}

void LargeSpacing() { spacing(4); }
void LargerSpacing() { spacing(8); }
void ExtraLargeSpacing() { spacing(24); }

void HorizontalSpacing(int count) {
  // A Spacing has no width, so a step moves right by the item spacing that SameLine adds: three
  // steps at a spacing of 8 make 24. The last SameLine keeps the next widget on the line.
  for (int i = 0; i < count; ++i) {
    ImGui::Spacing();
    ImGui::SameLine();
  }
}

void Icon(const std::string &fileName, float width, float height) { Icon(fileName, ImVec2(width, height)); }

void Icon(const std::string &fileName, ImVec2 size) {
  std::shared_ptr<Image> image = ImageService::getService()->imageForName(fileName);
  // A missing or unloaded image leaves a gap of the size asked for, so the widgets around it stay
  // where they were.
  if (!image || image->textureId == 0) {
    ImGui::Dummy(size);
    return;
  }
  ImGui::Image(textureHandle(image->textureId), size, ImVec2(0, 0), ImVec2(1, 1), ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 0));
}

bool IconButton(const std::string &id, const std::string &icon, bool, float width, float height, float divisorX,
                float divisorY) {
  ImVec2 pos = ImGui::GetCursorPos();
  ImVec2 screen = ImGui::GetCursorScreenPos();
  ImVec2 size(width, height);
  bool clicked = ImGui::InvisibleButton(formatString("##%s%s", id.c_str(), icon.c_str()).c_str(), size);
  // Read before anything else is submitted, as these calls refer to the last item.
  bool lit = ImGui::IsItemActive() || ImGui::IsItemHovered();
  ImGui::SetCursorPos(pos);
  buttonBackground(screen, size, ImGui::GetColorU32(lit ? Colors::Secondary200 : Colors::SecondaryDark));
  // The icon is a square that fits both ways: a 40 by 30 button with divisors 2 and 1 gives
  // min(20, 30) = 20, placed 10 from the left and 5 from the top.
  float side = ImMin(width / divisorX, height / divisorY);
  ImGui::SetCursorPos(pos + (size - ImVec2(side, side)) * 0.5f);
  Icon(icon, side, side);
  ImGui::SetCursorPos(pos);
  // Covers the button again so that layout goes on from its full size and not from the icon's. It
  // is also the last item now, so a caller's hover test refers to it.
  ImGui::Dummy(size);
  return clicked;
}

bool LabelButton(const std::shared_ptr<Parameter> &parameter, const std::string &label, float width, float height) {
  ImVec2 pos = ImGui::GetCursorPos();
  ImVec2 screen = ImGui::GetCursorScreenPos();
  ImVec2 size(width, height);
  bool clicked =
      ImGui::InvisibleButton(formatString("##%s%s", parameter->paramId.c_str(), label.c_str()).c_str(), size);
  buttonBackground(screen, size, stateColor(ImGui::IsItemActive(), ImGui::IsItemHovered()));
  ImGui::SetCursorPos(pos + (size - ImGui::CalcTextSize(label.c_str())) * 0.5f);
  ImGui::Text("%s", label.c_str());
  ImGui::SetCursorPos(pos);
  ImGui::Dummy(size);
  return clicked;
}

bool SmallIconButton(const std::string &id, const std::string &icon) {
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 10);
  ImVec2 pos = ImGui::GetCursorPos();
  ImVec2 screen = ImGui::GetCursorScreenPos();
  bool clicked = ImGui::InvisibleButton(formatString("##%s%s", id.c_str(), icon.c_str()).c_str(), ImVec2(40, 40));
  bool active = ImGui::IsItemActive(), hovered = ImGui::IsItemHovered();
  ImGui::SameLine();
  // Notes the place to the right of the button before the icon moves the cursor; restored at the
  // end, it lets the next widget continue the line.
  ImVec2 after = ImGui::GetCursorPos();
  buttonBackground(screen, ImVec2(40, 40), stateColor(active, hovered));
  ImGui::SetCursorPos(pos + ImVec2(10, 10));
  Icon(icon, 20, 20);
  ImGui::SetCursorPos(after);
  return clicked;
}

bool InvisibleIconButton(const std::string &id) { return ImGui::InvisibleButton(id.c_str(), ImVec2(16, 16)); }

bool PlayPauseButton(const std::string &id, bool playing, float width, float height, float insetX, float insetY) {
  ImVec2 pos = ImGui::GetCursorPos();
  ImVec2 screen = ImGui::GetCursorScreenPos();
  ImVec2 size(width, height);
  bool clicked = ImGui::InvisibleButton(formatString("##%s", id.c_str()).c_str(), size);
  bool active = ImGui::IsItemActive(), hovered = ImGui::IsItemHovered();
  ImGui::SameLine();
  ImVec2 after = ImGui::GetCursorPos();
  buttonBackground(screen, size, stateColor(active, hovered));
  ImGui::SetCursorPos(pos + ImVec2(insetX, insetY));
  // The icon shows what a click will do, not the present state. The insets come off both sides: 40
  // wide with insetX 10 leaves 20.
  Icon(playing ? "pause.png" : "play.png", width - 2 * insetX, height - 2 * insetY);
  ImGui::SetCursorPos(after);
  return clicked;
}

bool GlyphButton(const std::string &glyph, const std::string &id) {
  ImGui::PushFont(font(FontRole::Icons15));
  ImGui::PushStyleColor(ImGuiCol_Text, Colors::White10);
  ImGui::PushStyleColor(ImGuiCol_Button, Colors::Transparent);
  ImGui::PushStyleColor(ImGuiCol_Border, Colors::Transparent);
  // Without this, the 8-pixel frame padding from PushStyles() would use up the whole 16 pixels.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
  bool clicked = ImGui::Button(formatString("%s##%s", glyph.c_str(), id.c_str()).c_str(), ImVec2(16, 16));
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  ImGui::PopFont();
  return clicked;
}

void GlyphText(const std::string &glyph) { text(font(FontRole::Icons15), glyph); }

bool LargeGlyphButton(const std::string &glyph, const std::string &id, bool enabled) {
  ImGui::PushFont(font(FontRole::Icons24));
  ImGui::PushStyleColor(ImGuiCol_Button, Colors::Transparent);
  ImGui::PushStyleColor(ImGuiCol_Text, enabled ? ImVec4(1, 1, 1, 1) : Colors::rgba(100, 100, 100, 255));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
  // BeginDisabled keeps the button from reporting a click; the grey text shows why. enabled does
  // not change in between, so both calls are made or neither.
  if (!enabled) ImGui::BeginDisabled();
  bool clicked = ImGui::Button(formatString("%s##%s", glyph.c_str(), id.c_str()).c_str(), ImVec2(24, 24));
  if (!enabled) ImGui::EndDisabled();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(2);
  ImGui::PopFont();
  return clicked;
}

bool ComboButton(const std::string &label, const std::string &id, float width) {
  ImVec2 pos = ImGui::GetCursorPos();
  bool clicked = ImGui::InvisibleButton(formatString("##%s", id.c_str()).c_str(), ImVec2(width, 50));
  ImGui::SameLine();
  ImGui::SetCursorPos(pos + ImVec2(5, 10));
  ImGui::TextUnformatted(label.c_str());
  ImGui::SameLine();
  // The 20-pixel arrow starts 25 before the right edge: in a width of 200 it spans 175 to 195. The
  // label is not shortened, so a long one runs beneath the arrow.
  ImGui::SetCursorPos(ImVec2(pos.x + width - 25, pos.y + 15));
  Icon("down.png", 20, 20);
  ImGui::SetCursorPos(ImVec2(pos.x + width, pos.y));
  return clicked;
}

void PinIcon(const void *, bool connected) {
  ImGui::Dummy(ImVec2(40, 40));
  bool hovered = ImGui::IsItemHovered();
  // The Dummy has already moved the cursor to the next line, so the box is painted back up and to
  // the left from there. The room taken and the hover test come from the Dummy.
  ImVec2 pos = ImGui::GetCursorScreenPos();
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  ImVec2 min(pos.x - 5, pos.y - 45);
  ImVec2 center = min + ImVec2(20, 20);
  drawList->AddRectFilled(min, min + ImVec2(40, 40), ImGui::GetColorU32(hovered ? Colors::Secondary300 : Colors::SecondaryDark), 5);
  ImVec4 circle = connected ? (hovered ? Colors::PinActiveSecondary : Colors::PinActiveTertiary)
                            : (hovered ? Colors::SecondaryDark : Colors::SecondaryDark200);
  drawList->AddCircleFilled(center, 15, ImGui::GetColorU32(circle), 100);
  ImVec4 square = connected ? Colors::PinActive : (hovered ? Colors::Secondary300 : Colors::Secondary200);
  drawList->AddRectFilled(center - ImVec2(7.5f, 7.5f), center + ImVec2(7.5f, 7.5f), ImGui::GetColorU32(square), 2);
}

bool SearchInput(std::string &query, bool *changed, const std::string &clearId) {
  ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x - 100);
  bool edited = queryField("##search", nullptr, query);
  if (edited && changed) *changed = true;
  ImGui::PopItemWidth();
  ImGui::SameLine();
  ImGui::Text("Search");
  ImGui::SameLine();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 8);
  // The right side of |= is evaluated even when edited is already true; with || the button would
  // vanish in the frame of an edit.
  edited |= clearButton(clearId, query, changed);
  return edited;
}

void SearchBar(const std::string &title, const std::string &hint, bool *collapsed, std::string &query, bool *changed,
               const std::string &clearId) {
  std::string childId = formatString("##%sSearchView", title.c_str());
  if (collapsed == nullptr) {
    ImGui::BeginChildCompat(childId.c_str(), ImVec2(ImGui::GetWindowWidth() - 20, 16),
                            ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize,
                            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    SearchInput(query, changed, clearId);
    ImGui::EndChild();
    return;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::BeginChildCompat(childId.c_str(), ImVec2(LayoutStateService::getService()->browserSize().x - 36, 28),
                          ImGuiChildFlags_None, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 8));
  ImGui::PushStyleColor(ImGuiCol_Header, Colors::Transparent);
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, Colors::Black10);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, Colors::Black10);
  // The caller's flag decides the state at the start of a frame; a click on the header is written
  // back to it below.
  ImGui::SetNextItemOpen(!*collapsed);
  std::string label = *collapsed ? title : "##" + title;
  // The id after "##" is the same either way, so the header keeps its state when its text hides.
  bool open = ImGui::CollapsingHeader(formatString("%s###%sHeader", label.c_str(), title.c_str()).c_str(),
                                      ImGuiTreeNodeFlags_AllowItemOverlap);
  *collapsed = !open;
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar();
  if (open) {
    ImGui::SameLine();
    ImGui::SetCursorPosX(35);
    // Noted before the field is drawn, so the width and the clear button go by the same answer
    // even when the first letter is typed in this frame.
    bool empty = query.empty();
    ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x - (empty ? 32 : 100));
    if (queryField(formatString("##%sSearch", title.c_str()).c_str(), hint.c_str(), query) && changed) *changed = true;
    ImGui::PopItemWidth();
    if (!empty) {
      ImGui::SameLine();
      ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 8);
      clearButton(clearId, query, changed);
    }
  }
  ImGui::EndChild();
}

bool TileButton(const std::string &name, const std::string &id, ImVec2 size, ImGuiButtonFlags flags) {
  std::string shown = Shortened(name, size.x - 2 * ImGui::GetStyle().FramePadding.x);
  // "###": the id stays the same whatever part of the name shows.
  bool clicked = ImGui::ButtonEx((shown + "###" + id).c_str(), size, flags);
  if (shown != name && ImGui::IsItemHovered() && !ImGui::IsItemActive()) ImGui::SetTooltip("%s", name.c_str());
  return clicked;
}

void BarPlot(const std::vector<float> &values, const std::string &name, float width, float height) {
  if (values.empty()) return;
  // EndPlot belongs to a plot that did begin, so a false result leaves at once.
  if (!ImPlot::BeginPlot(formatString("##%s", name.c_str()).c_str(), ImVec2(width, height), ImPlotFlags_CanvasOnly))
    return;
  ImPlot::SetupAxes(nullptr, nullptr, ImPlotAxisFlags_NoDecorations | ImPlotAxisFlags_AutoFit,
                    ImPlotAxisFlags_NoDecorations | ImPlotAxisFlags_AutoFit);
  ImPlot::PlotBars(formatString("##%s-BarPlot", name.c_str()).c_str(), values.data(), static_cast<int>(values.size()), 0.7);
  ImPlot::EndPlot();
}

namespace {
// Scrolls the tab bar being drawn so that this tab lies whole in it.
void scrollTabIntoView(const std::string &label) {
  ImGuiTabBar *bar = GImGui->CurrentTabBar;
  // The id is hashed with the tab bar's id on the stack, so this must run between BeginTabBar and
  // EndTabBar. An unknown label leaves the scroll alone.
  ImGuiTabItem *tab = bar ? ImGui::TabBarFindTabByID(bar, ImGui::GetID(label.c_str())) : nullptr;
  if (!tab) return;
  float width = bar->BarRect.GetWidth();
  // The tab is whole for scroll positions from low to high. With Offset 300, Width 80 and a bar of
  // 200 these are 180 and 300, so a scroll of 0 becomes 180 and one of 250 stays. A tab wider than
  // the bar has low above high, and min(low, high) then shows its beginning.
  float low = tab->Offset + tab->Width - width, high = tab->Offset;
  bar->ScrollingTarget = bar->ScrollingAnim = std::max(std::min(bar->ScrollingTarget, high), std::min(low, high));
}

// A line along the top of the tab just submitted: the tab colours alone differ too little to tell
// the selected tab at a glance.
void markSelectedTab() {
  ImRect tab = GImGui->LastItemData.Rect;
  ImRect bar = GImGui->CurrentTabBar->BarRect;
  ImDrawList *list = ImGui::GetWindowDrawList();
  // Keeps the line of a tab that is half scrolled away from running past the bar.
  list->PushClipRect(bar.Min, bar.Max, true);
  list->AddRectFilled(tab.Min, ImVec2(tab.Max.x, tab.Min.y + 3), ImGui::GetColorU32(Colors::AccentColor),
                      ImGui::GetStyle().TabRounding, ImDrawFlags_RoundCornersTop);
  list->PopClipRect();
}
} // namespace

void Tabs(const std::string &id, const std::vector<std::string> &labels, int &selected,
          const std::function<void(int)> &drawTab, int reveal) {
  if (!ImGui::BeginTabBar(id.c_str(), ImGuiTabBarFlags_FittingPolicyScroll | ImGuiTabBarFlags_TabListPopupButton))
    return;
  // The tab shown in the last frame. A selection that differs was set from outside: the bar is
  // asked for it until it shows it. Asked every frame, it would undo the user's picks.
  ImGuiStorage *storage = ImGui::GetStateStorage();
  // The key is made inside the tab bar's id, so two bars in one window keep separate entries.
  ImGuiID shownKey = ImGui::GetID("##shown");
  // The default of -1 makes the first frame a request, so a starting selection other than the
  // first tab is honoured.
  bool requested = selected != storage->GetInt(shownKey, -1);
  int shown = -1;
  for (int tab = 0; tab < int(labels.size()); ++tab) {
    ImGuiTabItemFlags flags = requested && tab == selected ? ImGuiTabItemFlags_SetSelected : 0;
    if (!ImGui::BeginTabItem(labels[tab].c_str(), nullptr, flags)) continue;
    markSelectedTab();
    shown = tab;
    // With tab 0 shown and selected set to 2, this frame asks for 2 but may still draw 0; writing
    // 0 back would lose the request. Once 2 has been shown the request ends, and a click on tab 1
    // is written here.
    if (!requested) selected = tab;
    drawTab(tab);
    ImGui::EndTabItem();
  }
  if (reveal >= 0 && reveal < int(labels.size())) scrollTabIntoView(labels[reveal]);
  // If no tab was drawn, -1 is stored and the selection is asked for again in the next frame.
  storage->SetInt(shownKey, shown);
  ImGui::EndTabBar();
}

} // namespace CommonViews
