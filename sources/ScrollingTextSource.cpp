/*
 * Draws a text that moves across the frame, pauses for the delay and starts over. Each saveFrame
 * advances scrollOffset by the elapsed time multiplied by the speed, and textOrigin turns the
 * offset into a drawing position for the chosen axis and direction. TextSource provides the text
 * frame, the font and the final composition. During the pause the offset is held at its last
 * value.
 */
#include "sources/ScrollingTextSource.h"

#include "JsonReader.h"
#include "ofFbo.h"
#include "params/VideoSourceSettings.h"
#include "sources/DisplayText.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

ScrollingTextSource::ScrollingTextSource(std::string id, std::string sourceName,
                                         std::shared_ptr<DisplayText> displayText)
    : TextSource(std::move(id), std::move(sourceName), std::move(displayText)),
      speed(std::make_shared<Parameter>("Speed", 100.0f, 10.0f, 500.0f)),
      vertical(std::make_shared<Parameter>("Vertical", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      delay(std::make_shared<Parameter>("Delay", 1.0f, 0.0f, 5.0f)),
      reverse(std::make_shared<Parameter>("Reverse", 0.0f, 0.0f, 1.0f, ParameterType_Bool)) {
  type = VideoSourceTypeScrollingText;
  // Their rows have MIDI learn, favourite and audio follow: saved with their ids and registered.
  settings->parameters.insert(settings->parameters.end(), {speed, delay});
}

void ScrollingTextSource::setup() {
  TextSource::setup();
  scrollOffset = 0;
  waiting = false;
  // Without this, the first saveFrame would count the time before setup as travel.
  lastTime = clock();
}

std::pair<float, float> ScrollingTextSource::textOrigin(float W, float H) const {
  ofRectangle box = font.getStringBoundingBox(displayText->text, 0, 0);
  if (vertical->boolValue) {
    float x = W * displayText->displayX->value;
    return {x, reverse->boolValue ? H + box.height - scrollOffset : scrollOffset - box.height};
  }
  float y = H * displayText->displayY->value;
  // Forward, a text 300 wide in a 1920 frame goes from x = -300 at offset 0 to x = 1920 at offset
  // 2220.
  return {reverse->boolValue ? W + box.width - scrollOffset : scrollOffset - box.width, y};
}

void ScrollingTextSource::saveFrame() {
  // A changed output size runs the whole setup, which also restarts the scroll.
  if (!frameMatchesOutput()) setup();
  beginTextFrame();
  reloadFontIfChanged();
  const std::string &text = displayText->text;
  float W = textFrame->getWidth(), H = textFrame->getHeight();
  double now = clock(), previous = lastTime;
  // Updated during the pause as well, so the time spent waiting isn't added as one jump when
  // scrolling resumes.
  lastTime = now;
  if (waiting) {
    if (now - waitStart >= delay->value) {
      scrollOffset = 0;
      waiting = false;
    }
  } else {
    // A speed at or below zero would never finish the course.
    double rate = speed->value > 0 ? speed->value : speed->min;
    // At speed 100, a clock difference of 0.02 adds 2 pixels; the pace doesn't depend on the frame
    // rate.
    scrollOffset += float((now - previous) * rate);
    ofRectangle box = font.getStringBoundingBox(text, 0, 0);
    float course = vertical->boolValue ? H + box.height : W + box.width;
    if (scrollOffset >= course) {
      waiting = true;
      waitStart = now;
    }
  }
  // Checked after the advance and before drawing, so a new text starts at offset 0 in this same
  // frame, even in the middle of a pause.
  if (text != lastText) {
    lastText = text;
    scrollOffset = 0;
    waiting = false;
  }
  auto [x, y] = textOrigin(W, H);
  drawText(text, x, y);
  textFrame->end();
  composeFrame(false);
}

nlohmann::json ScrollingTextSource::serialize() {
  nlohmann::json j = textJson(VideoSourceTypeScrollingText);
  j["speed"] = speed->value;
  j["vertical"] = vertical->boolValue;
  j["delay"] = delay->value;
  j["reverse"] = reverse->boolValue;
  return j;
}

void ScrollingTextSource::load(nlohmann::json j) {
  TextSource::load(j);
  if (!j.is_object()) return;
  // Assigned directly, so the saved number is kept as it is; saveFrame falls back to the minimum
  // for a speed at or below zero.
  if (j.contains("speed")) speed->value = JsonReader::floatValue(j["speed"]);
  if (j.contains("vertical")) vertical->setBoolValue(j["vertical"].get<bool>());
  if (j.contains("delay")) delay->value = JsonReader::floatValue(j["delay"]);
  if (j.contains("reverse")) reverse->setBoolValue(j["reverse"].get<bool>());
}

void ScrollingTextSource::drawSettings() {
  CommonViews::Title("Scrolling Text Editor");
  CommonViews::FloatParameter(speed);
  CommonViews::BoolParameter(vertical);
  CommonViews::BoolParameter(reverse);
  CommonViews::FloatParameter(delay);
  ImGui::NewLine();
  drawEditor();
}
