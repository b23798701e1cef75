/*
 * Types out a text by the clock and draws the part revealed so far. Each saveFrame is either
 * revealing, which adds one character per interval, or holding the full text until restart empties
 * it again. The font, drawing and outline pass come from TextSource, between beginTextFrame and
 * composeFrame. A call takes at most one step, so typing cannot outrun the frame rate.
 */
#include "sources/TypewriterTextSource.h"

#include "JsonReader.h"
#include "ofFbo.h"
#include "params/VideoSourceSettings.h"
#include "sources/DisplayText.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

namespace {
// The bytes of the UTF-8 character starting at index; a malformed byte counts alone.
size_t characterLength(const std::string &text, size_t index) {
  // The index must lie inside the text. The bytes C3 A9 give 2, but C3 as the last byte gives 1.
  auto lead = static_cast<unsigned char>(text[index]);
  size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (lead >= 0xF8 || index + length > text.size()) return 1;
  for (size_t k = 1; k < length; k++)
    if ((static_cast<unsigned char>(text[index + k]) & 0xC0) != 0x80) return 1;
  return length;
}
} // namespace

TypewriterTextSource::TypewriterTextSource(std::string id, std::string sourceName,
                                           std::shared_ptr<DisplayText> displayText)
    : TextSource(std::move(id), std::move(sourceName), std::move(displayText)),
      speed(std::make_shared<Parameter>("Speed", 20.0f, 1.0f, 100.0f)),
      hold(std::make_shared<Parameter>("Hold", 1.0f, 0.0f, 5.0f)) {
  // TextSource's constructor is given no kind, and pasteSourceNode chooses the copy's class by
  // this value.
  type = VideoSourceTypeTypewriter;
  // Their rows have MIDI learn, favourite and audio follow: saved with their ids and registered.
  settings->parameters.insert(settings->parameters.end(), {speed, hold});
}

void TypewriterTextSource::restart(double now) {
  revealCount = 0;
  revealedText.clear();
  holding = false;
  lastRevealTime = now;
}

void TypewriterTextSource::setup() {
  TextSource::setup();
  restart(clock());
}

void TypewriterTextSource::saveFrame() {
  if (!frameMatchesOutput()) setup();
  beginTextFrame();
  reloadFontIfChanged();
  double now = clock();
  const std::string &text = displayText->text;
  // A speed at or below zero would never type, or type every frame.
  float rate = speed->value > 0 ? speed->value : speed->min;
  if (holding) {
    if (now - holdStart >= hold->value) restart(now);
  } else if (now - lastRevealTime >= 1.0f / rate) {
    if (revealCount < text.size()) {
      revealCount += characterLength(text, size_t(revealCount));
      revealedText = text.substr(0, size_t(revealCount));
      lastRevealTime = now;
    } else {
      // The hold starts one interval after the last character: at speed 20 and hold 1 the full
      // text stays about 1.05 seconds.
      holding = true;
      holdStart = now;
    }
  }
  // Checked after the step, so anything cut from the new text with the old count is dropped before
  // drawing.
  if (text != lastText) {
    lastText = text;
    restart(now);
  }
  textX = textFrame->getWidth() * displayText->displayX->value;
  textY = textFrame->getHeight() * displayText->displayY->value;
  drawText(revealedText, textX, textY);
  textFrame->end();
  composeFrame(false);
}

nlohmann::json TypewriterTextSource::serialize() {
  nlohmann::json j = textJson(VideoSourceTypeTypewriter);
  j["speed"] = speed->value;
  j["hold"] = hold->value;
  return j;
}

void TypewriterTextSource::load(nlohmann::json j) {
  TextSource::load(j);
  // Pasting first passes 0 here, which leaves both defaults in place.
  if (!j.is_object()) return;
  if (j.contains("speed")) speed->value = JsonReader::floatValue(j["speed"]);
  if (j.contains("hold")) hold->value = JsonReader::floatValue(j["hold"]);
}

void TypewriterTextSource::drawSettings() {
  CommonViews::Title("Typewriter Text Editor");
  CommonViews::FloatParameter(speed);
  CommonViews::FloatParameter(hold);
  ImGui::NewLine();
  drawEditor();
}
