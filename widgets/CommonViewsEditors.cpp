// Value editors and the texture and icon pickers.
#include "widgets/CommonViews.h"

#include "core/ConfigKeys.h"
#include "core/Formatting.h"
#include "core/IconService.h"
#include "core/LayoutStateService.h"
#include "core/TextureService.h"
#include "params/Parameter.h"
#include "widgets/Colors.h"
#include "widgets/CommonViewsInternal.h"
#include "widgets/ParameterTileItem.h"
#include "widgets/RangeSlider.h"
#include "widgets/XYPad.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace CommonViews {

namespace {

// One size serves both directions of the conversion: padFraction divides by it and the drawing
// multiplies by it, so a fraction of (0.25, 0.5) is the pixel offset (64, 72).
const ImVec2 AreaPadSize(256, 144);
const ImVec4 RangeHighlightColor = Colors::rgba(233, 196, 106, 255);

// The area pad being dragged (0: none) and its drag, in fractions of the pad.
ImGuiID draggedAreaPad = 0;
// One pair is enough for every pad, because only the pad whose id is in draggedAreaPad reads or
// moves it. The values mean nothing while that id is 0.
ImVec2 areaDragStart, areaDragEnd;

// Clamping keeps a drag that leaves the pad on its edge. With the origin at (100, 50), a mouse at
// (164, 122) gives (0.25, 0.5), while a mouse x of 400 gives 300 / 256 and is cut to 1.
ImVec2 padFraction(ImVec2 origin) {
  ImVec2 t = (ImGui::GetIO().MousePos - origin) / AreaPadSize;
  return ImVec2(ImClamp(t.x, 0.0f, 1.0f), ImClamp(t.y, 0.0f, 1.0f));
}

// A text drawn as an ImGui format: every '%' doubled.
std::string literalFormat(const std::string &text) {
  std::string format;
  for (char c : text) {
    format += c;
    if (c == '%') format += '%';
  }
  return format;
}

// Shared body of TextureSelector and IconSelector: a button naming the current entry, and a picker
// window beside it while open. The open state lives in the caller's map under the paramId, so it
// lasts between frames. Choosing a tile leaves the picker open; only the button closes it. True
// comes from TilePicker alone, in the frame of the click.
bool catalogueChooser(const std::shared_ptr<Parameter> &parameter, std::map<std::string, bool> &openFlags,
                      const char *text, const std::vector<std::shared_ptr<ParameterTileItem>> &tiles,
                      ImGuiWindowFlags flags) {
  ImGui::Text("%s", text);
  ImGui::SameLine();
  int current = parameter->intValue;
  // The stored position may not fit the catalogue. With 3 tiles, a value of 5 or -1 shows "None"
  // instead of indexing outside the vector.
  bool inCatalogue = current >= 0 && current < static_cast<int>(tiles.size());
  std::string name = inCatalogue ? tiles[static_cast<size_t>(current)]->name : "None";
  // A paramId seen for the first time is inserted as false, so pickers start closed. It is a
  // reference, so the toggle below is what the next frame reads.
  bool &open = openFlags[parameter->paramId];
  if (ImGui::Button(formatString("%s##%schooser", name.c_str(), parameter->paramId.c_str()).c_str())) {
    open = !open;
    // Given only in the frame that opens the picker; setting it every frame would undo any
    // resizing by the user.
    if (open) ImGui::SetNextWindowSize(ImVec2(400, 300));
  }
  if (!open) return false;
  ImGui::SameLine();
  // Set every frame, so the picker stays beside its button when the panel scrolls or moves.
  ImGui::SetNextWindowPos(ImGui::GetCursorScreenPos(), ImGuiCond_Always, ImVec2(0, 0));
  bool chosen = false;
  if (ImGui::Begin(formatString("##%spicker", parameter->paramId.c_str()).c_str(), nullptr, flags))
    chosen = TilePicker(tiles, parameter);
  // Dear ImGui wants End after every Begin, even one that returned false, so this stays outside
  // the condition.
  ImGui::End();
  ImGui::NewLine();
  return chosen;
}

} // namespace

// Pad and rows edit the same two Parameters side by side, each in a child window half the
// available width: 400 wide with an aspect of 0.5 gives two children of 200 by 100. Both child ids
// come from x alone, so x must differ between pads in the same window.
void PositionPad(const std::string &title, const std::string &id, const std::shared_ptr<Parameter> &x,
                 const std::shared_ptr<Parameter> &y, const std::shared_ptr<Oscillator> &xOscillator,
                 const std::shared_ptr<Oscillator> &yOscillator, float aspect) {
  SmallTitle(title, true);
  float a = ImGui::GetContentRegionAvail().x / 2;
  ImVec2 size(a, a * aspect);
  ImGui::BeginChildCompat(formatString("position2D%s", x->paramId.c_str()).c_str(), size, ImGuiChildFlags_None,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  XYPad(id.c_str(), &x->value, &y->value, x->min, x->max, y->min, y->max, aspect);
  ImGui::EndChild();
  ImGui::SameLine();
  ImGui::BeginChildCompat(formatString("position2DParams%s", x->paramId.c_str()).c_str(), size, ImGuiChildFlags_None,
                          ImGuiWindowFlags_NoScrollbar);
  FloatParameter(x, xOscillator);
  FloatParameter(y, yOscillator);
  ImGui::EndChild();
}

// Works across frames: a press on the pad claims the drag, later frames move its end and preview
// it, and the release writes the four Parameters. Until then they keep the old area, which stays
// drawn underneath. Returns true only in the release frame, and only when the area differs.
bool AreaPad(const std::string &idText, const std::shared_ptr<Parameter> &left, const std::shared_ptr<Parameter> &right,
             const std::shared_ptr<Parameter> &top, const std::shared_ptr<Parameter> &bottom,
             const std::shared_ptr<Oscillator> &, const std::shared_ptr<Oscillator> &,
             const std::shared_ptr<Oscillator> &, const std::shared_ptr<Oscillator> &) {
  ImVec2 p = ImGui::GetCursorScreenPos();
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  drawList->AddRectFilled(p, p + AreaPadSize, ImGui::GetColorU32(Colors::rgba(0, 130, 216, 50)));
  // Ordering the edges here lets the area draw properly even if the Parameters are swapped: left
  // 0.8 and right 0.2 fill from 0.2 to 0.8.
  ImVec2 areaMin(ImMin(left->value, right->value), ImMin(top->value, bottom->value));
  ImVec2 areaMax(ImMax(left->value, right->value), ImMax(top->value, bottom->value));
  drawList->AddRectFilled(p + areaMin * AreaPadSize, p + areaMax * AreaPadSize,
                          ImGui::GetColorU32(Colors::rgba(215, 30, 0, 100)));
  // Reserves the pad's space in the layout and becomes the last item, which IsItemHovered below
  // asks about. No other item may be submitted between the two.
  ImGui::Dummy(AreaPadSize);
  ImGuiID id = ImGui::GetID(idText.c_str());

  if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    // Holding the active id keeps Dear ImGui from treating the press as a drag of the window or
    // giving it to another widget. It must be cleared on release.
    ImGui::SetActiveID(id, ImGui::GetCurrentWindow());
    draggedAreaPad = id;
    // Both ends start at the press, so the end point of an earlier drag cannot leak into this one.
    areaDragStart = areaDragEnd = padFraction(p);
  }
  // Pads that do not own the drag stop here, so several pads can share the drag state.
  if (draggedAreaPad != id) return false;
  if (ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
    areaDragEnd = padFraction(p);
    ImVec2 a = p + areaDragStart * AreaPadSize, b = p + areaDragEnd * AreaPadSize;
    // The foreground list lies above all windows, so the preview is not covered or clipped by the
    // panel.
    ImDrawList *front = ImGui::GetForegroundDrawList();
    front->AddRectFilled(ImMin(a, b), ImMax(a, b), ImGui::GetColorU32(Colors::rgba(0, 130, 216, 50)));
    front->AddRect(ImMin(a, b), ImMax(a, b), ImGui::GetColorU32(Colors::rgba(0, 130, 216, 255)), 0, 0, 1);
    ImVec2 centre = (a + b) * 0.5f;
    std::string startText = formatString("(%.2f, %.2f)", areaDragStart.x, areaDragStart.y);
    std::string endText = formatString("(%.2f, %.2f)", areaDragEnd.x, areaDragEnd.y);
    ImVec2 startSize = ImGui::CalcTextSize(startText.c_str()), endSize = ImGui::CalcTextSize(endText.c_str());
    ImU32 white = IM_COL32(255, 255, 255, 255);
    front->AddText(ImVec2(centre.x - startSize.x / 2, centre.y - startSize.y), white, startText.c_str());
    front->AddText(ImVec2(centre.x - endSize.x / 2, centre.y), white, endText.c_str());
  }
  // IsMouseDragging is already false in the release frame, so the area committed is the one last
  // previewed.
  if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) return false;
  ImGui::ClearActiveID();
  draggedAreaPad = 0;
  // Sorted so that a drag in any direction gives left <= right and top <= bottom: from (0.75, 0.5)
  // to (0.25, 0.125) becomes 0.25, 0.75, 0.125, 0.5. The order must match targets below.
  std::array<float, 4> area = {ImMin(areaDragStart.x, areaDragEnd.x), ImMax(areaDragStart.x, areaDragEnd.x),
                               ImMin(areaDragStart.y, areaDragEnd.y), ImMax(areaDragStart.y, areaDragEnd.y)};
  std::array<Parameter *, 4> targets = {left.get(), right.get(), top.get(), bottom.get()};
  bool same = true;
  // All four are compared before any is written, so drawing the same area again calls no setter
  // and reports no change.
  for (size_t i = 0; i < 4; ++i) same = same && targets[i]->value == area[i];
  if (same) return false;
  for (size_t i = 0; i < 4; ++i) targets[i]->setValue(area[i]);
  return true;
}

void ColorParameter(const std::shared_ptr<Parameter> &parameter) {
  Title(parameter->name, true);
  ImGui::SameLine();
  // A reference into the Parameter's own colour, so the editor and the history below change it in
  // place. The Parameter must have a colour.
  std::array<float, 4> &color = *parameter->color;
  ImGui::SetNextItemWidth(200);
  ImGui::ColorEdit4(formatString("##%s", parameter->paramId.c_str()).c_str(), color.data());
  LayoutStateService *layout = LayoutStateService::getService();
  if (GlyphButton("\xee\x85\xa1", formatString("##%ssaveColor", parameter->paramId.c_str())))  // U+E161 save
    layout->addToColorHistory(parameter->color);
  ImGui::SameLine(0, 20);
  // A copy, so the entries referred to in the loop belong to this function whatever happens to the
  // service's list.
  std::vector<std::array<float, 4>> history = layout->colorHistory;
  std::string preview =
      formatString("R: %.2f G: %.2f B: %.2f, A: %.2f", color[0], color[1], color[2], color[3]);
  if (!ImGui::BeginCombo(formatString("Color History##%sColorHistory", parameter->paramId.c_str()).c_str(),
                         preview.c_str()))
    return;
  for (size_t i = 0; i < history.size(); ++i) {
    const std::array<float, 4> &entry = history[i];
    std::ostringstream label;
    label << "R: " << entry[0] << " G: " << entry[1] << " B: " << entry[2] << " A: " << entry[3];
    // Equal colours give equal labels; the index keeps their ids apart.
    ImGui::PushID(static_cast<int>(i));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(entry[0], entry[1], entry[2], entry[3]));
    // Copied into the Parameter's own colour: whoever holds that colour sees the choice.
    if (ImGui::Selectable(label.str().c_str())) color = entry;
    ImGui::PopStyleColor();
    ImGui::PopID();
  }
  ImGui::EndCombo();
}

// Wraps the global RangeSlider of the same name, hence the leading :: in the call. The track spans
// both Parameters' ranges: 0..1 and 0.5..2 give 0..2.
void RangeSlider(const std::string &, const std::string &, const std::shared_ptr<Parameter> &low,
                 const std::shared_ptr<Parameter> &high, const std::string &displayText, bool highlight) {
  if (highlight) ImGui::PushStyleColor(ImGuiCol_SliderGrab, RangeHighlightColor);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 10);
  ::RangeSlider(formatString("##%srangeSlider", low->paramId.c_str()).c_str(), &low->value, &high->value,
                ImMin(low->min, high->min), ImMax(low->max, high->max), literalFormat(displayText).c_str());
  if (highlight) ImGui::PopStyleColor();
}

// The values are fractions of the duration, which affects only the text: 0.25 and 0.5 of 120
// seconds read "00:30 : 01:00".
void PlaybackRangeSlider(const std::string &a, const std::string &b, const std::shared_ptr<Parameter> &start,
                         const std::shared_ptr<Parameter> &end, bool highlight, float duration) {
  std::string text = FormatTime(start->value * duration) + " : " + FormatTime(end->value * duration);
  RangeSlider(a, b, start, end, text, highlight);
}

bool PlaybackSlider(const std::shared_ptr<Parameter> &position, float duration, float width) {
  std::string text = FormatTime(position->value * duration) + " : " + FormatTime(duration);
  ImGui::SetNextItemWidth(width);
  bool changed = ImGui::SliderFloat(formatString("##%s", position->paramId.c_str()).c_str(), &position->value, 0, 1,
                                    literalFormat(text).c_str(), ImGuiSliderFlags_AlwaysClamp);
  ImGui::SameLine(0, 20);
  // The compound assignment always calls ResetButton, so the button is still drawn in a frame
  // where the slider moved.
  changed |= ResetButton(position->paramId, position, 25, 25, 5, 5);
  return changed;
}

std::string FormatTime(float seconds) {
  // Negative and not-a-number durations read as zero rather than reaching the int conversion.
  int s = seconds > 0 ? static_cast<int>(ImMin(seconds, 2.0e9f)) : 0;
  // Fractions of a second are already dropped: 3725.9 becomes 3725 and reads "1:02:05", while 75
  // has no hour part and reads "01:15".
  std::string text = s >= 3600 ? formatString("%d:", s / 3600) : "";
  return text + formatString("%02d:%02d", (s % 3600) / 60, s % 60);
}

const std::vector<std::string> &BlendModeNames() { return ConfigKeys::BlendModeNames; }

// Only mode is required; each other control appears when its Parameters are given. A pick is
// stored at once, so the flip button and the amount row below already follow the new mode in the
// same frame.
void BlendModeSelector(const std::shared_ptr<Parameter> &mode, const std::shared_ptr<Parameter> &flip,
                       const std::shared_ptr<Parameter> &blendAmount,
                       const std::shared_ptr<Oscillator> &blendAmountOscillator,
                       const std::shared_ptr<Parameter> &mixAmount,
                       const std::shared_ptr<Oscillator> &mixAmountOscillator, const std::shared_ptr<Parameter> &) {
  const std::vector<std::string> &names = BlendModeNames();
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 100);
  const char *preview =
      mode->intValue >= 0 && mode->intValue < static_cast<int>(names.size()) ? names[size_t(mode->intValue)].c_str() : "";
  if (ImGui::BeginCombo(formatString("##%sBlendMode", mode->paramId.c_str()).c_str(), preview)) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      if (ImGui::Selectable(names[size_t(i)].c_str(), i == mode->intValue)) mode->intValue = i;
    }
    ImGui::EndCombo();
  }
  // Positions in the mode list for which the flip button is offered. Switching to another mode
  // hides the button but leaves the flip value as it was.
  static const std::array<int, 6> flippable = {0, 7, 8, 9, 10, 12};
  if (flip && std::find(flippable.begin(), flippable.end(), mode->intValue) != flippable.end()) {
    ImGui::SameLine();
    FlipButton(flip->paramId, flip, 30, 30);
  }
  if (blendAmount) {
    ImGui::SameLine();
    if (DropdownButton(mode)) mode->open = !mode->open;
  }
  if (mode->open && blendAmount && mixAmount) {
    ImGui::NewLine();
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 15);
    // Mode 0 is adjusted through mixAmount, every other mode through blendAmount, so only one row
    // shows at a time.
    if (mode->intValue != 0) {
      FloatParameter(blendAmount, blendAmountOscillator);
    } else {
      FloatParameter(mixAmount, mixAmountOscillator);
    }
    ImGui::NewLine();
  }
}

bool FlipButton(const std::string &id, const std::shared_ptr<Parameter> &parameter, float width, float height) {
  // The colour is picked before the click is handled, so a flip shows in the button from the next
  // frame. The icon is 15 smaller than the button and starts 7.5 in, which centres it.
  bool clicked = rememberedStateButton(*parameter, "flip", "##" + id, ImVec2(width, height),
                                       parameter->boolValue ? Colors::Secondary200 : Colors::SecondaryDark,
                                       [&](ImVec2 pos) {
                                         ImGui::SetCursorPos(pos + ImVec2(7.5f, 7.5f));
                                         Icon("flip.png", width - 15, height - 15);
                                       });
  if (clicked) parameter->setBoolValue(!parameter->boolValue);
  return clicked;
}

// The tiles are rebuilt on every call, even with the picker closed, because the button needs the
// current entry's name. Each tile's index is its position in the service's list, the number the
// Parameter stores.
bool TextureSelector(const std::shared_ptr<Parameter> &parameter) {
  static std::map<std::string, bool> openFlags;
  std::vector<std::shared_ptr<ParameterTileItem>> tiles;
  for (const std::shared_ptr<Texture> &texture : TextureService::getService()->textures()) {
    int index = static_cast<int>(tiles.size());
    tiles.push_back(std::make_shared<ParameterTileItem>(texture->name, texture->fbo.getTexture().getId(), index));
  }
  return catalogueChooser(parameter, openFlags, "Current Texture: ", tiles,
                          ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                              ImGuiWindowFlags_NoCollapse);
}

bool IconSelector(const std::shared_ptr<Parameter> &parameter) {
  static std::map<std::string, bool> openFlags;
  std::vector<std::shared_ptr<ParameterTileItem>> tiles;
  // The :: picks the icon type; inside this namespace, plain Icon is the drawing function.
  for (const std::shared_ptr<::Icon> &icon : IconService::getService()->icons()) {
    int index = static_cast<int>(tiles.size());
    tiles.push_back(std::make_shared<ParameterTileItem>(icon->name, icon->preview.getTexture().getId(),
                                                        index, icon->category));
  }
  return catalogueChooser(parameter, openFlags, "Current Icon: ", tiles, 0);
}

// Takes the tiles by value, so sorting leaves the caller's catalogue order alone. Each tile
// carries its index, so a click stores the catalogue position, not the place in the grid.
bool TilePicker(std::vector<std::shared_ptr<ParameterTileItem>> tiles, const std::shared_ptr<Parameter> &parameter) {
  const float TileSize = 75;
  // The right edge in window coordinates, the same space as GetCursorPosX, so tile positions can
  // be compared with it directly.
  float limit = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  // Stable, so catalogue order survives within a category: categories B, A, B show as tiles 1, 0,
  // 2. An empty category sorts first and equals the initial heading, so it gets no title.
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const auto &a, const auto &b) { return a->category < b->category; });
  std::string heading;
  bool clicked = false;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const ParameterTileItem &tile = *tiles[i];
    if (tile.category != heading) {
      SmallTitle(tile.category, true);
      heading = tile.category;
    }
    float x0 = ImGui::GetCursorPosX();
    if (tile.textureId != 0) {
      ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(tile.textureId)), ImVec2(TileSize, TileSize),
                   ImVec2(0, 0), ImVec2(1, 1), ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 0));
      ImGui::SameLine();
      // Back to the tile's left edge, so the button lands on the picture and takes its clicks. A
      // tile without a texture is just the button.
      ImGui::SetCursorPosX(x0);
    }
    // Names may repeat across groups; the index keeps each button's id apart.
    ImGui::PushID(tile.index);
    if (ImGui::Button(("##" + tile.name).c_str(), ImVec2(TileSize, TileSize))) {
      parameter->setValue(static_cast<float>(tile.index));
      clicked = true;
    }
    ImGui::PopID();
    ImGui::SameLine();
    ImGui::SetCursorPosX(x0);
    ImGui::SetItemAllowOverlap();
    // The next tile continues this line when it fits whole and starts no new heading.
    float xNext = x0 + TileSize + spacing;
    bool more = i + 1 < tiles.size();
    // With tiles from x 8, spacing 8 and a limit of 260, tiles start at 8, 91 and 174; a fourth at
    // 257 would end at 332, so it wraps.
    if (more && tiles[i + 1]->category == heading && xNext + TileSize <= limit) {
      ImGui::SetCursorPosX(xNext);
    } else {
      ImGui::NewLine();
    }
  }
  ImGui::NewLine();
  return clicked;
}

} // namespace CommonViews
