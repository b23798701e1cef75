/*
 * Draws the settings panel of a text source and writes the user's choices straight into the
 * DisplayText it shares with that source. The font previews are built only while their header is
 * open: first a buffer for each font, then the text rendered into it, then the buffers shown as
 * buttons. Two flags carry this between calls of draw: buffersReady says the buffers exist,
 * previewsDirty that their picture is out of date.
 */
#include "sources/TextEditorView.h"

#include "ImGuiCompat.h"
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "params/Parameter.h"
#include "params/WaveformOscillator.h"
#include "sources/DisplayText.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <string>

namespace {
constexpr int PreviewWidth = 250, PreviewHeight = 140, PreviewFontSize = 28;

// Grows the text as the user types: a text of any length survives editing whole.
int resizeText(ImGuiInputTextCallbackData *data) {
  if (data->EventFlag != ImGuiInputTextFlags_CallbackResize) return 0;
  auto *text = static_cast<std::string *>(data->UserData);
  // Resizing may move the string's storage, so Buf is pointed at it again afterwards; the old
  // pointer could lead into freed memory.
  text->resize(size_t(data->BufTextLen));
  data->Buf = text->data();
  return 0;
}
} // namespace

TextEditorView::TextEditorView(std::shared_ptr<DisplayText> settings) : settings(std::move(settings)) {}

// Selector value, name and path change together, because the source loads its font by path while
// draw compares names. An index outside the font list changes nothing.
void TextEditorView::selectFont(int index) {
  const auto &fonts = FontService::getService()->editorFonts;
  if (index < 0 || index >= int(fonts.size())) return;
  settings->fontSelector->setValue(float(index));
  settings->fontName = fonts[index].first;
  settings->fontPath = fonts[index].second;
}

std::shared_ptr<ofFbo> TextEditorView::previewBuffer(const std::string &fontName) const {
  auto found = previewBuffers.find(fontName);
  return found == previewBuffers.end() ? nullptr : found->second;
}

// The path is cleared with the font: left behind, it would make renderPreview take the empty font
// for a loaded one. The dirty flag makes sure that new, blank buffers get their text.
void TextEditorView::releasePreviews() {
  previewBuffers.clear();
  buffersReady = false;
  previewsDirty = true;
  previewFont = ofTrueTypeFont();
  previewFontPath.clear();
}

// Returns true only after throwing the buffers away, which tells drawFontChoices to render
// although the text is unchanged. The first buffer stands for the rest, since all are allocated
// together at one size.
bool TextEditorView::checkPreviewBuffers() {
  if (!buffersReady || previewBuffers.empty()) return false;
  auto &first = previewBuffers.begin()->second;
  if (first && first->isAllocated() && first->getWidth() == PreviewWidth && first->getHeight() == PreviewHeight)
    return false;
  previewBuffers.clear();
  buffersReady = false;
  return true;
}

void TextEditorView::createPreviewBuffers() {
  previewBuffers.clear();
  for (const auto &font : FontService::getService()->editorFonts) {
    auto buffer = std::make_shared<ofFbo>();
    buffer->allocate(PreviewWidth, PreviewHeight, GL_RGBA);
    buffer->begin();
    ofClear(0, 0, 0, 0);
    buffer->end();
    previewBuffers[font.first] = buffer;
  }
  buffersReady = true;
}

void TextEditorView::renderPreviews() {
  for (const auto &font : FontService::getService()->editorFonts) {
    auto found = previewBuffers.find(font.first);
    if (found != previewBuffers.end()) renderPreview(found->second, font);
  }
  previewsDirty = false;
}

void TextEditorView::renderPreview(const std::shared_ptr<ofFbo> &buffer,
                                   const std::pair<std::string, std::string> &font) {
  if (!buffer || !buffer->isAllocated()) return;
  // One font object serves all previews and is loaded again when the path differs from the last
  // one. The path is emptied before loading and set only on success, so a font that failed is
  // tried again at the next rendering.
  if (previewFontPath != font.second) {
    previewFontPath.clear();
    if (!previewFont.load(font.second, PreviewFontSize, true, true, false, 0.0f)) {
      ofLogError("TextEditorView") << "Failed to load preview font: " << font.second;
      return;
    }
    previewFontPath = font.second;
  }
  const auto &rgba = *settings->color->color;
  auto byte = [](float unit) { return int(std::clamp(unit, 0.0f, 1.0f) * 255); };
  buffer->begin();
  ofClear(0, 0, 0, 0);
  ofSetColor(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3]));
  previewFont.drawString(settings->text.empty() ? "Sample" : settings->text, 10, 70);
  buffer->end();
  ofSetColor(255);
}

void TextEditorView::drawFontChoices() {
  bool dropped = checkPreviewBuffers();
  if (!buffersReady) createPreviewBuffers();
  if (previewsDirty || dropped) renderPreviews();
  const auto &fonts = FontService::getService()->editorFonts;
  for (int i = 0; i < int(fonts.size()); ++i) {
    auto found = previewBuffers.find(fonts[i].first);
    if (found == previewBuffers.end() || !found->second || !found->second->isAllocated()) continue;
    // This Dear ImGui cannot size a child to its contents: the child is given the button and
    // the name line.
    const ImGuiStyle &style = ImGui::GetStyle();
    // The image button adds frame padding above and below the picture. With frame padding 3,
    // spacing 4, a text line of 13 and window padding 5, the height is 140 + 6 + 4 + 13 + 10 =
    // 173.
    float height = PreviewHeight + 2 * style.FramePadding.y + style.ItemSpacing.y + ImGui::GetTextLineHeight() +
                   2 * style.WindowPadding.y;
    ImGui::BeginChildCompat(("FontPreviewChild" + std::to_string(i)).c_str(), ImVec2(0, height),
                            ImGuiChildFlags_AutoResizeY | ImGuiChildFlags_AlwaysAutoResize,
                            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PushID(("##FontPreviewButton" + std::to_string(i)).c_str());
    bool clicked = ImGui::ImageButton(CommonViews::textureHandle(found->second->getTexture().getTextureData().textureID),
                                      ImVec2(PreviewWidth, PreviewHeight), ImVec2(0, 0), ImVec2(1, 1), -1,
                                      ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1));
    ImGui::PopID();
    if (clicked) selectFont(i);
    ImGui::Text("%s", fonts[i].first.c_str());
    ImGui::EndChild();
  }
  ImGui::NewLine();
}

void TextEditorView::draw() {
  DisplayText &text = *settings;
  ImGui::Text("Text:");
  ImGui::SameLine();
  std::string edited = text.text;
  // The field edits a copy, and the + 1 counts its terminating zero. IsItemActive below asks about
  // the last item drawn, so no other widget may come between the two.
  bool changed = ImGui::InputTextMultiline("##TextValue", edited.data(), edited.capacity() + 1,
                                           ImVec2(ImGui::GetContentRegionAvail().x - 8, 200),
                                           ImGuiInputTextFlags_CallbackResize, resizeText, &edited);
  if (changed) {
    // Copying up to the first zero leaves out any bytes of the string beyond the edited text.
    text.text = edited.c_str();
    previewsDirty = true;
  }
  // While the field has the keyboard, Backspace belongs to it, not to the node canvas.
  LayoutStateService::getService()->textInputActive = ImGui::IsItemActive();

  CommonViews::Selector(text.fontSelector, FontService::getService()->editorFontNames);
  // Typing folds the previews away, so that a keystroke does not render the text in every font.
  // They stay dirty and are rendered when the header is next opened.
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
  if (ImGui::SliderInt("##FontSizeValue", &size, 1, 300, "%d", ImGuiSliderFlags_AlwaysClamp)) text.fontSize = size;

  CommonViews::PositionPad("Position", text.positionPadId, text.displayX, text.displayY, text.xOscillator,
                           text.yOscillator, 0.5625f);

  // A choice in the "Font" selector reaches the source through the font name and path.
  const auto &fonts = FontService::getService()->editorFonts;
  // After a click on a preview the name already matches and nothing happens here; only a change
  // made through the selector itself, or a differing name, leads to selectFont.
  int index = text.fontSelector->intValue;
  if (index >= 0 && index < int(fonts.size()) && text.fontName != fonts[index].first) selectFont(index);
}
