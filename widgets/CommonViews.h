#pragma once
#include "ImGuiCompat.h"
#include "node_editor/NodeEditor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Parameter;
class Oscillator;
class ParameterTileItem;

// The application's widgets. Every settings panel builds its rows from these so that every
// parameter looks and behaves the same. All draw at the current cursor of the current window,
// on the main thread; ids are built from paramIds so equal names never clash.
namespace CommonViews {

// Styles and text.
// An OpenGL texture as Dear ImGui names it.
ImTextureID textureHandle(unsigned int glTexture);

void PushStyles();
void PopStyles();
void PushNodeStyle();
void PopNodeStyle();
void Title(const std::string &text, bool spacing = true);
void SmallTitle(const std::string &text, bool spacing = true);
void LargeTitle(const std::string &text, bool spacing = true);
void Subtitle(const std::string &text, bool spacing = true);
void LargeSpacing();
void LargerSpacing();
void ExtraLargeSpacing();
void HorizontalSpacing(int count = 1);
// The text cut to width with "..." in place of what is cut: its end, or with keepEnd its start
// (the end of a path is what tells folders apart).
std::string Shortened(const std::string &text, float width, bool keepEnd = false);
// The text shortened to the rest of the line; when shortened, the whole text is its tooltip.
void ShortenedText(const std::string &text, bool keepEnd = false);

// Pictures of "images/icons" and buttons that carry them. A name the image service does not
// hold keeps its space but draws no picture.
void Icon(const std::string &fileName, float width, float height);
void Icon(const std::string &fileName, ImVec2 size);
// Our node canvas lays items out in canvas coordinates on the window's own draw list, so one
// placement serves inside and outside the editor; noEditorDrawList is kept for the callers.
bool IconButton(const std::string &id, const std::string &icon, bool noEditorDrawList, float width, float height,
                float divisorX, float divisorY);
bool LabelButton(const std::shared_ptr<Parameter> &parameter, const std::string &text, float width, float height);
bool SmallIconButton(const std::string &id, const std::string &icon);
bool InvisibleIconButton(const std::string &id);
bool PlayPauseButton(const std::string &id, bool playing, float width, float height, float insetX, float insetY);
// glyph: the UTF-8 text of one MaterialIcons code point.
bool GlyphButton(const std::string &glyph, const std::string &id);
void GlyphText(const std::string &glyph);
bool LargeGlyphButton(const std::string &glyph, const std::string &id, bool enabled = true);
bool ComboButton(const std::string &label, const std::string &id, float width);
// The pointer is ignored; kept for the callers.
void PinIcon(const void *unused, bool connected);

// Search fields only ever set *changed; their owners clear it.
bool SearchInput(std::string &query, bool *changed, const std::string &clearId);
void SearchBar(const std::string &title, const std::string &hint, bool *collapsed, std::string &query, bool *changed,
               const std::string &clearId);
void BarPlot(const std::vector<float> &values, const std::string &name, float width, float height);
// A tile's button: its name, ended with "..." when wider than the tile, and then the whole name
// in a tooltip; id keeps tiles of equal names apart.
bool TileButton(const std::string &name, const std::string &id, ImVec2 size, ImGuiButtonFlags flags = 0);
// A browser's tab bar. Tabs that do not fit scroll, with arrows at the bar's end, and a button at
// its start lists every tab, so each one can be brought whole into view; the selected tab
// carries an accent line. selected follows the user's pick (a click, an arrow, the list), and
// a value set from outside selects that tab. drawTab draws the selected tab's contents; reveal,
// when not -1, is a tab to scroll whole into view.
void Tabs(const std::string &id, const std::vector<std::string> &labels, int &selected,
          const std::function<void(int)> &drawTab, int reveal = -1);

// Set at start-up: the analysis Parameters of the selected audio source, which the rows offer
// to follow; empty while no source is selected.
extern std::function<std::optional<std::vector<std::shared_ptr<Parameter>>>()> followableAudioParameters;

// Parameter rows. The float and int rows return true when the slider or the reset button
// changed the value this frame; every slider clamps typed values to the Parameter's range.
bool FloatParameter(const std::shared_ptr<Parameter> &parameter, const std::shared_ptr<Oscillator> &oscillator = nullptr);
bool IntParameter(const std::shared_ptr<Parameter> &parameter);
bool FloatSlider(const std::string &label, const std::string &id, const std::shared_ptr<Parameter> &parameter, float width);
bool IntSlider(const std::string &label, const std::string &id, const std::shared_ptr<Parameter> &parameter, float width);
bool ResetButton(const std::string &id, const std::shared_ptr<Parameter> &parameter, float width, float height,
                 float insetX, float insetY);
// Returns clicked; the caller flips the open flag.
bool DropdownButton(const std::shared_ptr<Parameter> &parameter);
void FavoriteButton(const std::shared_ptr<Parameter> &parameter, float width, float height, float divisorX, float divisorY);
void OscillatorButton(const std::string &id, const std::shared_ptr<Oscillator> &oscillator,
                      const std::shared_ptr<Parameter> &parameter, float width, float height, float divisorX,
                      float divisorY);
void AudioFollowButton(const std::shared_ptr<Parameter> &parameter, float width, float height);
void MidiSelector(const std::shared_ptr<Parameter> &parameter, ImVec2 size);
bool CompactFloatParameter(const std::shared_ptr<Parameter> &parameter);
// Writes value only.
bool MiniSlider(const std::shared_ptr<Parameter> &parameter, bool sameLine = false, int sliderFlags = 0);
// The bool is kept for the callers and has no effect.
bool BoolParameter(const std::shared_ptr<Parameter> &parameter, bool unused = false);
bool Selector(const std::shared_ptr<Parameter> &parameter, const std::vector<std::string> &options, bool showTitle = true);
// Writes intValue only.
bool SizedSelector(const std::shared_ptr<Parameter> &parameter, const std::vector<std::string> &options, float width);

// Value editors. Those that bind several Parameters write value only unless stated.
void PositionPad(const std::string &title, const std::string &id, const std::shared_ptr<Parameter> &x,
                 const std::shared_ptr<Parameter> &y, const std::shared_ptr<Oscillator> &xOscillator,
                 const std::shared_ptr<Oscillator> &yOscillator, float aspect);
// Left, right, top and bottom hold fractions 0..1 of the pad; a drag commits a new area (with the
// copies) on release. The oscillators are kept for the callers and unused.
bool AreaPad(const std::string &id, const std::shared_ptr<Parameter> &left, const std::shared_ptr<Parameter> &right,
             const std::shared_ptr<Parameter> &top, const std::shared_ptr<Parameter> &bottom,
             const std::shared_ptr<Oscillator> & = nullptr, const std::shared_ptr<Oscillator> & = nullptr,
             const std::shared_ptr<Oscillator> & = nullptr, const std::shared_ptr<Oscillator> & = nullptr);
void ColorParameter(const std::shared_ptr<Parameter> &parameter);
// The two leading texts are kept for the callers and not drawn.
void RangeSlider(const std::string &, const std::string &, const std::shared_ptr<Parameter> &low,
                 const std::shared_ptr<Parameter> &high, const std::string &displayText, bool highlight = false);
void PlaybackRangeSlider(const std::string &, const std::string &, const std::shared_ptr<Parameter> &start,
                         const std::shared_ptr<Parameter> &end, bool highlight, float duration);
bool PlaybackSlider(const std::shared_ptr<Parameter> &position, float duration, float width);
// "mm:ss", or "h:mm:ss" from an hour on.
std::string FormatTime(float seconds);
// The 14 blend mode names, by their int value.
const std::vector<std::string> &BlendModeNames();
void BlendModeSelector(const std::shared_ptr<Parameter> &mode, const std::shared_ptr<Parameter> &flip = nullptr,
                       const std::shared_ptr<Parameter> &blendAmount = nullptr,
                       const std::shared_ptr<Oscillator> &blendAmountOscillator = nullptr,
                       const std::shared_ptr<Parameter> &mixAmount = nullptr,
                       const std::shared_ptr<Oscillator> &mixAmountOscillator = nullptr,
                       const std::shared_ptr<Parameter> &unused = nullptr);
bool FlipButton(const std::string &id, const std::shared_ptr<Parameter> &parameter, float width, float height);

// Choosers of a catalogue position (the Parameter's intValue) with a picker window of
// thumbnails; true in the frame an entry was chosen.
bool TextureSelector(const std::shared_ptr<Parameter> &parameter);
bool IconSelector(const std::shared_ptr<Parameter> &parameter);
// The grid of the picker window: tiles grouped under their category headings.
bool TilePicker(std::vector<std::shared_ptr<ParameterTileItem>> tiles, const std::shared_ptr<Parameter> &parameter);

// Stage-mode card contents: a float Parameter with its oscillator (may be null), a Parameter
// choosing an option by its int value, and a colour. The slider's mouse wheel moves the value by
// 0.3 a notch within its range; the close button (favourites view) leaves the favourites.
void StageParameterColumns(const std::shared_ptr<Parameter> &parameter, const std::shared_ptr<Oscillator> &oscillator);
// The height a float card grows by for the mini oscillator it shows while this oscillator runs.
float StageOscillatorHeight(const std::shared_ptr<Oscillator> &oscillator);
void ParameterColumns(const std::shared_ptr<Parameter> &parameter);
// The reset button restores the colour the settings class gave the Parameter.
void StageParameter(const std::shared_ptr<Parameter> &parameter);

} // namespace CommonViews
