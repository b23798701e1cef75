/*
 * Renders a text into a frame of the output's size and saves and loads its look. The glyphs go
 * into textFrame, a multisampled buffer, while textBounds collects the area they cover;
 * composeFrame then carries that image into fbo, through the outline program or as a plain copy.
 * saveFrame drives these steps in order and skips them while neither the look nor the frame has
 * changed. The editor view changes the same DisplayText object, so an edit shows up as a new look
 * at the next saveFrame.
 */
#include "sources/TextSource.h"

#include "JsonReader.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "params/Parameter.h"
#include "params/VideoSourceSettings.h"
#include "sources/DisplayText.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>

TextSource::TextSource(std::string id, std::string sourceName, std::shared_ptr<DisplayText> displayText)
    : VideoSource(std::move(id), std::move(sourceName), VideoSourceTypeText), editorView(displayText),
      displayText(displayText), textFrame(std::make_shared<ofFbo>()),
      clock([] { return double(ofGetElapsedTimef()); }) {}

// The fraction is dropped and the result kept from 4 to 64: 7.9 gives 7, 2 gives 4, 500 gives 64,
// and a value that is not finite gives 4.
int TextSource::sampleCount() const {
  float antialiasing = displayText->textSmoothing->value;
  // A saved value may be anything; more than 64 samples exist nowhere.
  int samples = std::isfinite(antialiasing) ? int(std::clamp(antialiasing, 0.0f, 64.0f)) : 0;
  return samples > 4 ? samples : 4;
}

std::vector<std::shared_ptr<Settings>> TextSource::registeredSettings() {
  auto result = VideoSource::registeredSettings();
  result.push_back(displayText);
  return result;
}

// The font is emptied but loadedFontPath and loadedFontSize stay, so reloadFontIfChanged sees no
// difference; it is setup that brings the font back.
void TextSource::releaseFrames() {
  VideoSource::releaseFrames();
  textFrame = std::make_shared<ofFbo>();
  outline.release();
  font = ofTrueTypeFont();
  editorView.releasePreviews();
}

void TextSource::setup() {
  allocateFrames();
  // No draw count equals this value in practice, so the next saveFrame draws even if the look is
  // the same; the new buffers do not hold the text yet.
  drawCountAfterLook = UINT64_MAX;
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  textFrame->allocate(int(size.x), int(size.y), GL_RGBA, sampleCount());
  font.setLetterSpacing(1);
  loadFont();
  outline.load();
  // The font at the "Font" index wins over a differing saved name.
  const auto &fonts = FontService::getService()->editorFonts;
  int index = displayText->fontSelector->intValue;
  if (index >= 0 && index < int(fonts.size()) && fonts[index].first != displayText->fontName) {
    displayText->fontName = fonts[index].first;
    displayText->fontPath = fonts[index].second;
    loadFont();
  }
}

// Path and size are noted before loading, so a font that fails to load is not tried again every
// frame, only after one of them changes. The size is noted as clamped, and reloadFontIfChanged
// clamps too; otherwise a size out of range would look like a change each time.
void TextSource::loadFont() {
  int size = std::clamp(displayText->fontSize, MinFontSize, MaxFontSize);
  loadedFontPath = displayText->fontPath;
  loadedFontSize = size;
  if (loadedFontPath.empty()) {
    logMessage("TextSource %s has no font to draw with", sourceId.c_str());
    font = ofTrueTypeFont();
    return;
  }
  font.load(loadedFontPath, size, true, true);
}

void TextSource::reloadFontIfChanged() {
  if (loadedFontPath != displayText->fontPath ||
      loadedFontSize != std::clamp(displayText->fontSize, MinFontSize, MaxFontSize))
    loadFont();
}

// Leaves textFrame bound: the caller draws its text and then calls textFrame->end() before
// composeFrame reads the image.
void TextSource::beginTextFrame() {
  textFrame->begin();
  ofClear(0, 0, 0, 0);
  ofEnableAlphaBlending();
  textBounds = {};
}

void TextSource::drawText(const std::string &text, float x, float y) {
  const auto &rgba = *displayText->color->color;
  auto byte = [](float unit) { return int(std::clamp(unit, 0.0f, 1.0f) * 255); };
  ofSetColor(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3]));
  font.drawString(text, x, y);
  ofRectangle drawn = font.getStringBoundingBox(text, x, y);
  // Text without any extent, such as an empty string, must not stretch the bounds.
  if (drawn.width <= 0 || drawn.height <= 0) return;
  if (textBounds.width <= 0 || textBounds.height <= 0) {
    textBounds = drawn;
    return;
  }
  // The far edges are worked out before x and y move, because width and height still count from
  // the old corner. Boxes from 10 to 60 and from 40 to 140 join to x 10, width 130.
  float right = std::max(textBounds.x + textBounds.width, drawn.x + drawn.width);
  float bottom = std::max(textBounds.y + textBounds.height, drawn.y + drawn.height);
  textBounds.x = std::min(textBounds.x, drawn.x);
  textBounds.y = std::min(textBounds.y, drawn.y);
  textBounds.width = right - textBounds.x;
  textBounds.height = bottom - textBounds.y;
}

void TextSource::composeFrame(bool strokeOffThroughProgram) {
  bool stroke = displayText->strokeEnabled->boolValue;
  // Measuring draws into the outline's own buffers, so it comes before fbo is bound. It also turns
  // alpha blending back on, which is why blending is switched off only afterwards.
  if (stroke) outline.measure(*textFrame, textBounds, *displayText);
  fbo->begin();
  // The frame is cleared first, so the text image is copied as it is, not blended twice.
  ofDisableAlphaBlending();
  ofSetColor(255);
  if (stroke || strokeOffThroughProgram) {
    outline.draw(*textFrame, textBounds, *displayText, stroke);
  } else {
    ofClear(0, 0, 0, 0);
    textFrame->draw(0, 0);
  }
  ofEnableAlphaBlending();
  fbo->end();
}

// Holds what the picture depends on; a new setting that affects drawing must be added here, or
// changing it would not redraw still text. It reads the loaded font, so reloadFontIfChanged has to
// run first. Positions are fractions of the frame: 0.5 of a width of 1920 is 960. Smoothing is
// left out because saveFrame answers a change of it with setup.
TextSource::Look TextSource::currentLook() const {
  const DisplayText &look = *displayText;
  return {look.text,
          loadedFontPath,
          loadedFontSize,
          textFrame->getWidth() * look.displayX->value,
          textFrame->getHeight() * look.displayY->value,
          look.strokeWeight->value,
          look.edgeSoftness->value,
          look.strokeEnabled->boolValue,
          *look.color->color,
          *look.strokeColor->color};
}

void TextSource::saveFrame() {
  float antialiasing = displayText->textSmoothing->value;
  if (!frameMatchesOutput() || lastAntialiasing != antialiasing) {
    lastAntialiasing = antialiasing;
    setup();
  }
  reloadFontIfChanged();
  // Still text is drawn once: the outline pass is by far the dearest part of a frame.
  Look look = currentLook();
  // The count catches drawing into fbo by others since the last composeFrame, which an equal look
  // alone would miss.
  if (look == drawnLook && fbo->getDrawCount() == drawCountAfterLook) return;
  beginTextFrame();
  textX = look.x;
  textY = look.y;
  drawText(displayText->text, textX, textY);
  textFrame->end();
  composeFrame(true);
  drawnLook = look;
  drawCountAfterLook = fbo->getDrawCount();
}

// The font path is not written; load takes it from the editor font at the saved selector index.
nlohmann::json TextSource::textJson(VideoSourceType kind) {
  const DisplayText &look = *displayText;
  nlohmann::json j = commonJson(settings);
  j["videoSourceType"] = kind;
  j["fontSize"] = look.fontSize;
  j["text"] = look.text;
  j["fontSelector"] = look.fontSelector->serialize();
  j["fontName"] = look.fontName;
  j["color"] = look.color->serialize();
  j["strokeColor"] = look.strokeColor->serialize();
  j["displayX"] = look.displayX->value;
  j["displayY"] = look.displayY->value;
  j["strokeEnabled"] = look.strokeEnabled->boolValue;
  j["edgeSoftness"] = look.edgeSoftness->value;
  j["textSmoothing"] = look.textSmoothing->value;
  return j;
}

nlohmann::json TextSource::serialize() { return textJson(VideoSourceTypeText); }

// A key that is absent leaves its current value standing, and anything but an object is ignored.
void TextSource::load(nlohmann::json j) {
  if (!j.is_object()) return;
  DisplayText &look = *displayText;
  if (j.contains("text")) look.text = j["text"].get<std::string>();
  if (j.contains("fontSize"))
    look.fontSize = std::clamp(JsonReader::intValue(j["fontSize"]), MinFontSize, MaxFontSize);
  if (j.contains("fontSelector")) {
    look.fontSelector->load(j["fontSelector"]);
    const auto &fonts = FontService::getService()->editorFonts;
    int index = look.fontSelector->intValue;
    if (index >= 0 && index < int(fonts.size())) {
      look.fontName = fonts[index].first;
      look.fontPath = fonts[index].second;
    }
  }
  // Read after the selector, so the saved name replaces the one found by index while the path
  // stays. When the two disagree and the index is valid, setup goes back to the font at the index.
  if (j.contains("fontName")) look.fontName = j["fontName"].get<std::string>();
  if (j.contains("color")) look.color->load(j["color"]);
  if (j.contains("strokeColor")) look.strokeColor->load(j["strokeColor"]);
  if (j.contains("displayX")) look.displayX->value = JsonReader::floatValue(j["displayX"]);
  if (j.contains("displayY")) look.displayY->value = JsonReader::floatValue(j["displayY"]);
  if (j.contains("settings")) settings->load(j["settings"]);
  if (j.contains("strokeEnabled")) look.strokeEnabled->setBoolValue(j["strokeEnabled"].get<bool>());
  if (j.contains("edgeSoftness")) look.edgeSoftness->value = JsonReader::floatValue(j["edgeSoftness"]);
  if (j.contains("textSmoothing")) look.textSmoothing->value = JsonReader::floatValue(j["textSmoothing"]);
}

void TextSource::drawSettings() {
  CommonViews::Title("Text Editor");
  drawEditor();
}

void TextSource::drawEditor() {
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(5, 5));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(5, 5));
  editorView.draw();
  // The number must match the pushes above. The window padding also enters the height of the font
  // previews, so it has to stay in force while the view draws.
  ImGui::PopStyleVar(2);
}
