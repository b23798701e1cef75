/*
 * Edits a DisplayText in place through ImGui controls. The font is held in three places, the
 * selector's index, the name and the path, and selectFont() sets them together. The selector
 * control works on its own parameter, so draw() ends by comparing the index with the stored name
 * and calls selectFont() when they differ.
 */
#include "views/TextEditorView.h"

#include "ImGuiCompat.h"
#include "app/FontService.h"
#include "app/LayoutStateService.h"
#include "params/Parameter.h"
#include "params/WaveformOscillator.h"
#include "sources/DisplayText.h"
#include "views/CommonViews.h"

#include <string>

namespace {
// Grows the text as the user types: a text of any length survives editing whole.
int resizeText(ImGuiInputTextCallbackData *data) {
  if (data->EventFlag != ImGuiInputTextFlags_CallbackResize) return 0;
  auto *text = static_cast<std::string *>(data->UserData);
  text->resize(size_t(data->BufTextLen));
  // The resize may move the string's storage, so ImGui must be given the new address or it would
  // go on writing to the old one.
  data->Buf = text->data();
  return 0;
}
} // namespace

TextEditorView::TextEditorView(std::shared_ptr<DisplayText> settings) : settings(std::move(settings)) {}

void TextEditorView::selectFont(int index) {
  const auto &fonts = FontService::getService()->editorFonts;
  if (index < 0 || index >= int(fonts.size())) return;
  settings->fontSelector->setValue(float(index));
  settings->fontName = fonts[index].first;
  settings->fontPath = fonts[index].second;
}

void TextEditorView::drawFontChoices() {
  const auto &fonts = FontService::getService()->editorFonts;
  for (int i = 0; i < int(fonts.size()); ++i) {
    bool chosen = settings->fontSelector->intValue == i;
    // The index after "##" keeps the ids apart when two fonts have the same name.
    if (ImGui::Selectable((fonts[i].first + "##FontPreview" + std::to_string(i)).c_str(), chosen)) selectFont(i);
  }
  ImGui::NewLine();
}

void TextEditorView::draw() {
  DisplayText &text = *settings;
  ImGui::Text("Text:");
  ImGui::SameLine();
  std::string edited = text.text;
  // The buffer size counts the terminating zero, which std::string holds beyond its capacity:
  // capacity 15 is passed as 16.
  bool changed = ImGui::InputTextMultiline("##TextValue", edited.data(), edited.capacity() + 1,
                                           ImVec2(ImGui::GetContentRegionAvail().x - 8, 200),
                                           ImGuiInputTextFlags_CallbackResize, resizeText, &edited);
  // Assigned as a C string to stop at the first zero: after a deletion, edited can still be longer
  // than its text.
  if (changed) text.text = edited.c_str();
  // While the field has the keyboard, Backspace belongs to it, not to the node canvas.
  LayoutStateService::getService()->textInputActive = ImGui::IsItemActive();

  CommonViews::Selector(text.fontSelector, FontService::getService()->editorFontNames);
  if (changed) ImGui::SetNextItemOpen(false);
  if (ImGui::CollapsingHeader("Font Previews")) drawFontChoices();

  CommonViews::ColorParameter(text.color);
  CommonViews::FloatParameter(text.textSmoothing);
  CommonViews::BoolParameter(text.strokeEnabled);
  if (text.strokeEnabled->boolValue) {
    CommonViews::ColorParameter(text.strokeColor);
    CommonViews::FloatParameter(text.strokeWeight);
    CommonViews::FloatParameter(text.edgeSoftness);
  }

  ImGui::Text("Font Size");
  ImGui::SameLine();
  int size = text.fontSize;
  // The clamp also covers a number typed into the slider, so it stays within 1 to 300.
  if (ImGui::SliderInt("##FontSizeValue", &size, 1, 300, "%d", ImGuiSliderFlags_AlwaysClamp)) text.fontSize = size;

  CommonViews::PositionPad("Position", text.positionPadId, text.displayX, text.displayY, text.xOscillator,
                           text.yOscillator, 0.5625f);

  // A choice in the "Font" selector reaches the source through the font name and path.
  const auto &fonts = FontService::getService()->editorFonts;
  int index = text.fontSelector->intValue;
  if (index >= 0 && index < int(fonts.size()) && text.fontName != fonts[index].first) selectFont(index);
}
