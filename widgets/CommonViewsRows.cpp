// Parameter rows and the MIDI-learn selector.
#include "widgets/CommonViews.h"

#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/Oscillator.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "widgets/Colors.h"
#include "widgets/CommonViewsInternal.h"

#include <functional>
#include <optional>

namespace CommonViews {

// Draws the parameter rows in ImGui's immediate mode: a row is laid out, reads its input and
// applies it to the Parameter within the same call. The sliders edit the Parameter's value in
// place, and the row functions return whether the value was changed or reset, not whether some
// other button was pressed. What must outlast a frame, such as button colours and the opened
// state, lives in the Parameter itself. The second line of buttons appears only while a row is
// open. followableAudioParameters must be set before an open row or AudioFollowButton is drawn,
// since calling an empty std::function throws.
std::function<std::optional<std::vector<std::shared_ptr<Parameter>>>()> followableAudioParameters;

namespace {

// Ctrl+click lets the user type a number into an ImGui slider; this flag holds typed values to
// min..max as well, not just dragged ones.
constexpr int SliderFlags = ImGuiSliderFlags_AlwaysClamp;

bool midiEnabled() { return LayoutStateService::getService()->midiEnabled; }

void moveCursorY(float dy) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + dy); }

} // namespace

// The background has to be drawn before the button is submitted, but ImGui knows hover and press
// only afterwards, so the colour trails the real state by one frame.
bool rememberedStateButton(Parameter &parameter, const std::string &key, const std::string &id, ImVec2 size,
                           const ImVec4 &idleColor, const std::function<void(ImVec2)> &drawIcon) {
  // Two coordinate systems: pos is window-local, for SetCursorPos, while screen is absolute, as
  // the draw list needs.
  ImVec2 pos = ImGui::GetCursorPos();
  ImVec2 screen = ImGui::GetCursorScreenPos();
  // A key not stored yet, as on the first frame, counts as idle.
  auto stored = parameter.buttonStates.find(key);
  int state = stored == parameter.buttonStates.end() ? 0 : stored->second;
  ImVec4 color = state == 2 ? Colors::Secondary200 : state == 1 ? Colors::Secondary300 : idleColor;
  ImGui::GetWindowDrawList()->AddRectFilled(screen, screen + size, ImGui::GetColorU32(color), 8);
  drawIcon(pos);
  // drawIcon may have moved the cursor; going back makes the click area cover the background
  // exactly and lets the button's size alone advance the layout.
  ImGui::SetCursorPos(pos);
  bool clicked = ImGui::InvisibleButton(id.c_str(), size);
  // These queries refer to the last submitted item, so nothing may come between them and the
  // InvisibleButton. Active is tested first because a held button is usually hovered too.
  parameter.buttonStates[key] = ImGui::IsItemActive() ? 2 : ImGui::IsItemHovered() ? 1 : 0;
  return clicked;
}

bool FloatSlider(const std::string &, const std::string &id, const std::shared_ptr<Parameter> &parameter, float width) {
  ImGui::SetNextItemWidth(width);
  bool changed = ImGui::SliderFloat(formatString("##%sslider", id.c_str()).c_str(), &parameter->value, parameter->min,
                                    parameter->max, "%.3f", SliderFlags);
  // ImGui has already written the new value into the field; the setter is still called so that the
  // change also goes through the Parameter's own path.
  if (changed) parameter->setValue(parameter->value);
  return changed;
}

bool IntSlider(const std::string &, const std::string &id, const std::shared_ptr<Parameter> &parameter, float width) {
  ImGui::SetNextItemWidth(width);
  // The float bounds are cut towards zero, so a max of 7.9 lets the slider reach 7.
  bool changed = ImGui::SliderInt(formatString("##%ssliderInt", id.c_str()).c_str(), &parameter->intValue,
                                  static_cast<int>(parameter->min), static_cast<int>(parameter->max), "%d", SliderFlags);
  if (changed) parameter->setIntValue(parameter->intValue);
  return changed;
}

// The insets shrink the icon on both sides: a 30 by 30 button with insets of 6 gets an 18 by 18
// icon. The remembered state has one "reset" key per Parameter, so two reset buttons for the same
// Parameter in one frame would share their colour.
bool ResetButton(const std::string &id, const std::shared_ptr<Parameter> &parameter, float width, float height,
                 float insetX, float insetY) {
  ImVec2 inset(insetX, insetY);
  bool clicked = rememberedStateButton(*parameter, "reset", id + "-reset", ImVec2(width, height), Colors::SecondaryDark,
                                       [&](ImVec2 pos) {
                                         ImGui::SetCursorPos(pos + inset);
                                         Icon("undo.png", width - 2 * insetX, height - 2 * insetY);
                                       });
  if (clicked) parameter->setValue(parameter->defaultValue);
  return clicked;
}

// Only reports the click; rowButtons flips the open flag, and the arrow follows in the next frame.
bool DropdownButton(const std::shared_ptr<Parameter> &parameter) {
  return rememberedStateButton(*parameter, "dropdown", parameter->paramId + "-dd", ImVec2(30, 30), Colors::SecondaryDark,
                               [&](ImVec2 pos) {
                                 ImGui::SetCursorPos(pos + ImVec2(10, 10));
                                 Icon(parameter->open ? "up.png" : "down.png", 10, 10);
                               });
}

// Reset and dropdown at the end of a slider line; the row stays as high as the slider line.
static bool rowButtons(const std::shared_ptr<Parameter> &parameter) {
  // Taken before SameLine moves the cursor back up, so y is where the line below the slider
  // starts. Restoring it at the end keeps the 30-high buttons from pushing the next row down.
  float y = ImGui::GetCursorPosY();
  ImGui::SameLine();
  bool reset = ResetButton(parameter->paramId, parameter, 30, 30, 6, 6);
  ImGui::SameLine();
  if (DropdownButton(parameter)) parameter->open = !parameter->open;
  ImGui::NewLine();
  ImGui::SetCursorPosY(y);
  return reset;
}

bool FloatParameter(const std::shared_ptr<Parameter> &parameter, const std::shared_ptr<Oscillator> &oscillator) {
  moveCursorY(2);
  Title(parameter->name, false);
  ImGui::SameLine();
  moveCursorY(-4);
  float avail = ImGui::GetContentRegionAvail().x;
  // The 80 held back fits the two 30-wide buttons of rowButtons and 20 for the gaps.
  bool changed = FloatSlider(parameter->name, parameter->paramId, parameter, avail - 80);
  changed |= rowButtons(parameter);
  if (!parameter->open) return changed;

  bool midi = midiEnabled();
  // Favourite and audio following always count as two slots, even when the audio button is not
  // drawn, so the other buttons keep their width and the last slot stays empty.
  int n = 2 + (midi ? 1 : 0) + (oscillator ? 1 : 0);
  // With 408 available and all four slots, w is (408 - 8 - 24) / 4 = 94.
  float w = static_cast<float>((static_cast<double>(ImGui::GetContentRegionAvail().x) - 8 - 8 * (n - 1)) / n);
  if (midi) {
    MidiSelector(parameter, ImVec2(w, 36));
    ImGui::SameLine();
  }
  FavoriteButton(parameter, w, 36, 3, 2);
  if (oscillator) {
    ImGui::SameLine();
    // A click here toggles enabled at once, so the test below already sees the new state in this
    // frame.
    OscillatorButton(parameter->paramId, oscillator, parameter, w, 36, 3, 2);
    // A parameter driven by an oscillator offers no audio following.
    if (oscillator->enabled->boolValue) return changed;
  }
  // Tests whether there is a list at all; an empty list still shows the button.
  if (followableAudioParameters()) {
    ImGui::SameLine();
    AudioFollowButton(parameter, w, 36);
  }
  return changed;
}

bool IntParameter(const std::shared_ptr<Parameter> &parameter) {
  Title(parameter->name, false);
  ImGui::SameLine();
  bool changed = IntSlider(parameter->name, parameter->paramId, parameter, ImGui::GetContentRegionAvail().x - 80);
  changed |= rowButtons(parameter);
  if (!parameter->open) return changed;

  // Always three slots: 324 available gives (324 - 8 - 16) / 3 = 100. The favourite button comes
  // last, so each optional button before it can end with SameLine and the row closes up when one
  // is absent.
  float w = (ImGui::GetContentRegionAvail().x - 8 - 16) / 3;
  if (midiEnabled()) {
    MidiSelector(parameter, ImVec2(w, 36));
    ImGui::SameLine();
  }
  if (followableAudioParameters()) {
    AudioFollowButton(parameter, w, 36);
    ImGui::SameLine();
  }
  FavoriteButton(parameter, w, 36, 3, 2);
  return changed;
}

void FavoriteButton(const std::shared_ptr<Parameter> &parameter, float width, float height, float divisorX,
                    float divisorY) {
  if (!parameter) return;
  ParameterService *service = ParameterService::getService();
  // Read once before the button, so icon and action agree; the new icon shows in the next frame.
  bool favorite = service->isFavorite(parameter);
  if (!IconButton(parameter->paramId, favorite ? "heart-fill.png" : "heart.png", false, width, height, divisorX, divisorY))
    return;
  if (favorite) {
    service->removeFavorite(parameter);
  } else {
    service->addFavorite(parameter);
  }
}

// The oscillator knows the Parameter it drives; the parameter argument is kept for the callers.
void OscillatorButton(const std::string &id, const std::shared_ptr<Oscillator> &oscillator,
                      const std::shared_ptr<Parameter> &, float width, float height, float divisorX,
                      float divisorY) {
  if (!oscillator) return;
  const char *icon = oscillator->enabled->boolValue ? "pause.png" : "sine.png";
  if (!IconButton(formatString("##%s_osc_button", id.c_str()), icon, false, width, height, divisorX, divisorY)) return;
  oscillator->enabled->setBoolValue(!oscillator->enabled->boolValue);
  // Runs for pausing as well as starting, so either click selects the oscillator.
  OscillationService::getService()->selectOscillator(oscillator);
  // Brings the oscillator's editor into view: the "Oscillators" tab.
  LayoutStateService::getService()->libraryTab = 1;
}

// Has two faces: with a driver set it shows the driver's name, which a click clears, plus the
// shift and scale sliders; without one it offers a popup to choose the source.
void AudioFollowButton(const std::shared_ptr<Parameter> &parameter, float width, float height) {
  std::optional<std::vector<std::shared_ptr<Parameter>>> followable = followableAudioParameters();
  if (!followable) return;
  if (parameter->driver) {
    if (LabelButton(parameter, parameter->driver->name, width, height)) {
      parameter->clearDriver();
      // The driver is gone now, so its sliders are skipped in this frame already.
      return;
    }
    // Each label is a format string: the text before ## is shown, and the paramId after it keeps
    // the ids of different parameters apart.
    for (auto [label, control] : {std::pair{"Shift##%s", parameter->shift}, std::pair{"Scale##%s", parameter->scale}}) {
      ImGui::SliderFloat(formatString(label, parameter->paramId.c_str()).c_str(), &control->value, control->min,
                         control->max, "%.3f", ImGuiSliderFlags_Logarithmic | SliderFlags);
    }
    return;
  }
  std::string popup = formatString("##%s_audio_popup", parameter->paramId.c_str());
  if (IconButton(parameter->paramId, "music.png", false, width, height, 3, 2)) ImGui::OpenPopup(popup.c_str());
  // EndPopup may be called only when BeginPopup returned true, hence the early return.
  if (!ImGui::BeginPopup(popup.c_str())) return;
  ImGui::Text("Select Audio Parameter to Follow");
  for (const std::shared_ptr<Parameter> &source : *followable) {
    if (ImGui::Selectable(formatString("%s##%s", source->name.c_str(), source->paramId.c_str()).c_str())) {
      parameter->setDriver(source);
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndPopup();
}

void MidiSelector(const std::shared_ptr<Parameter> &parameter, ImVec2 size) {
  if (!midiEnabled()) return;
  MidiService *midi = MidiService::getService();
  std::string label;
  std::function<void()> action;
  auto startLearning = [midi, parameter] { midi->startLearning(parameter); };
  // The order decides: a mapped parameter shows its mapping even while learning is on. After that,
  // "Learning" marks this parameter as the target and a click stops it, while "..." means another
  // one is the target and a click starts learning for this one.
  if (midi->hasMapping(parameter->paramId)) {
    label = midi->descriptorForParamId(parameter->paramId);
    action = startLearning;
  } else if (midi->isLearning() && midi->learnTarget == parameter) {
    label = "Learning";
    action = [midi] { midi->stopLearning(); };
  } else if (midi->isLearning()) {
    label = "...";
    action = startLearning;
  } else {
    label = "MIDI";
    action = startLearning;
  }
  if (LabelButton(parameter, label, size.x, size.y)) action();
}

bool CompactFloatParameter(const std::shared_ptr<Parameter> &parameter) {
  moveCursorY(1);
  SmallTitle(parameter->name, false);
  ImGui::SameLine();
  moveCursorY(-2);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 2));
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 60);
  bool changed = ImGui::SliderFloat(formatString("##%sslider", parameter->paramId.c_str()).c_str(), &parameter->value,
                                    parameter->min, parameter->max, "%.3f", SliderFlags);
  if (changed) parameter->setValue(parameter->value);
  ImGui::PopStyleVar();
  // Same approach as rowButtons: the 24-high reset button must not make the row taller than its
  // slider line.
  float y = ImGui::GetCursorPosY();
  ImGui::SameLine();
  changed |= ResetButton(parameter->paramId, parameter, 24, 24, 5, 5);
  ImGui::NewLine();
  ImGui::SetCursorPosY(y);
  return changed;
}

bool MiniSlider(const std::shared_ptr<Parameter> &parameter, bool sameLine, int sliderFlags) {
  ImGui::Text("%s", parameter->name.c_str());
  if (sameLine) ImGui::SameLine();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 1));
  ImGui::SetNextItemWidth(70);
  // The caller's flags are added to the clamping flag, so they cannot switch it off.
  bool changed = ImGui::SliderFloat(formatString("##%s", parameter->paramId.c_str()).c_str(), &parameter->value,
                                    parameter->min, parameter->max, "%.2f", sliderFlags | SliderFlags);
  ImGui::PopStyleVar();
  return changed;
}

bool BoolParameter(const std::shared_ptr<Parameter> &parameter, bool) {
  bool changed = ImGui::Checkbox(formatString("%s##%s", parameter->name.c_str(), parameter->paramId.c_str()).c_str(),
                                 &parameter->boolValue);
  if (changed) parameter->setBoolValue(parameter->boolValue);
  return changed;
}

// A combo over the option names; an index outside them previews as empty.
static bool optionCombo(const char *id, int &current, const std::vector<std::string> &options) {
  bool inRange = current >= 0 && current < static_cast<int>(options.size());
  // EndCombo belongs only to an opened combo, so a closed one returns here.
  if (!ImGui::BeginCombo(id, inRange ? options[static_cast<size_t>(current)].c_str() : "")) return false;
  bool chosen = false;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    // The index as id keeps options with equal names apart.
    ImGui::PushID(i);
    // Picking the entry that is already current does not count as a change.
    if (ImGui::Selectable(options[static_cast<size_t>(i)].c_str(), i == current) && i != current) {
      current = i;
      chosen = true;
    }
    ImGui::PopID();
  }
  ImGui::EndCombo();
  return chosen;
}

bool Selector(const std::shared_ptr<Parameter> &parameter, const std::vector<std::string> &options, bool showTitle) {
  // Without options nothing is drawn, not even the title.
  if (options.empty()) return false;
  if (showTitle) {
    ImGui::Text("%s", parameter->name.c_str());
    ImGui::SameLine(0, 20);
  }
  // A local copy, with any fraction cut off (2.9 gives 2); the Parameter changes only through
  // setIntValue below.
  int current = static_cast<int>(parameter->value);
  ImGui::PushID(parameter->paramId.c_str());
  bool chosen = optionCombo("", current, options);
  ImGui::PopID();
  if (chosen) parameter->setIntValue(current);
  return chosen;
}

bool SizedSelector(const std::shared_ptr<Parameter> &parameter, const std::vector<std::string> &options, float width) {
  ImGui::Text("%s", parameter->name.c_str());
  ImGui::SameLine();
  // Applies to the next item only, so it has to stand directly before the combo.
  ImGui::SetNextItemWidth(width);
  return optionCombo(formatString("##%s", parameter->paramId.c_str()).c_str(), parameter->intValue, options);
}

} // namespace CommonViews
