/*
 * Paints a dialog window around the input with plain drawing calls, and draws its settings panel.
 * shade first fixes the window's rectangle, then paints from back to front: grey body, title bar,
 * close box, content, button strip and outer edges. Its offsets are in pixels and do not grow with
 * the window. setup must have loaded the fonts for the title and the buttons to appear.
 */
#include "shaders/effects/WindowsShader.h"

#include "core/FontService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofMesh.h"
#include "widgets/CommonViews.h"

#include <cstring>
#include <imgui.h>

namespace {
// A one-pixel line through the pixel centres, so a line at y fills exactly pixel row y.
void line(int grey, float x1, float y1, float x2, float y2) {
  ofSetColor(grey);
  ofDrawLine(x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f);
}

// The label also serves as the ImGui id, so the parameters edited in one panel need different
// names.
void textRow(const std::shared_ptr<Parameter> &parameter) {
  char buffer[256];
  std::strncpy(buffer, parameter->stringValue.c_str(), 255);
  // strncpy writes no terminator when the text has 255 bytes or more. Such a text is shown cut,
  // and the stored one changes only once the field is edited.
  buffer[255] = '\0';
  if (ImGui::InputText(parameter->name.c_str(), buffer, sizeof(buffer)))
    parameter->stringValue = buffer;
}
} // namespace

void WindowsShader::setup() {
  std::string path = FontService::getService()->fontPathForName(FontName);
  // Without a path both fonts stay unloaded, and shade skips the title text and the whole button
  // row.
  if (path.empty())
    return;
  titleFont.load(path, 11, true, true, false, 0, 0);
  buttonFont.load(path, 11, true, true, false, 0, 0);
}

// Light lines along the top and left and dark ones along the bottom and right make the box look
// raised. The outer dark lines lie on x + w and y + h, just past the filled rectangle.
void WindowsShader::drawBevel(float x, float y, float w, float h) {
  float x2 = x + w, y2 = y + h;
  ofSetColor(192);
  ofDrawRectangle(x, y, w, h);
  line(255, x, y, x2, y);
  line(255, x, y, x, y2);
  line(223, x + 1, y + 1, x2 - 1, y + 1);
  line(223, x + 1, y + 1, x + 1, y2 - 1);
  line(64, x, y2, x2, y2);
  line(64, x2, y, x2, y2);
  line(128, x + 1, y2 - 1, x2 - 1, y2 - 1);
  line(128, x2 - 1, y + 1, x2 - 1, y2 - 1);
}

void WindowsShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  auto &s = *settings;
  float cw = canvas->getWidth(), ch = canvas->getHeight();
  canvas->begin();
  ofClear(0, 0, 0, 0);
  float wx = 0, wy = 0, W = cw, H = ch;
  if (s.floating->boolValue) {
    W = cw * s.scale->value;
    H = ch * s.scale->value;
    // The position marks the window's centre. On a 1920x1080 canvas, scale 0.5 at position 0.5,
    // 0.5 gives a 960x540 window at 480, 270; position 0 puts its left half off the canvas.
    wx = s.xPosition->value * cw - W / 2;
    wy = s.yPosition->value * ch - H / 2;
  }

  ofSetColor(192);
  ofDrawRectangle(wx, wy, W, H);

  ofMesh titleBar;
  titleBar.setMode(OF_PRIMITIVE_TRIANGLE_STRIP);
  ofColor dark(0, 84, 227), light(10, 130, 255);
  // Strip order is top then bottom, left then right, so the colour blends from dark at the left to
  // light at the right.
  titleBar.addVertex({wx + 4, wy + 4, 0});
  titleBar.addColor(dark);
  titleBar.addVertex({wx + 4, wy + 32, 0});
  titleBar.addColor(dark);
  titleBar.addVertex({wx + W - 4, wy + 4, 0});
  titleBar.addColor(light);
  titleBar.addVertex({wx + W - 4, wy + 32, 0});
  titleBar.addColor(light);
  titleBar.draw();

  if (titleFont.isLoaded()) {
    ofSetColor(255);
    titleFont.drawString(s.windowTitle->stringValue, wx + 12, wy + 22);
  }

  // Centres the 16-pixel box vertically in the title bar, which runs from 4 to 32: 10 + 8 = 18.
  float bx = wx + W - 26, by = wy + 10;
  drawBevel(bx, by, 16, 16);
  line(0, bx + 4, by + 4, bx + 12, by + 12);
  line(0, bx + 12, by + 4, bx + 4, by + 12);

  // White also matters for the frame drawn below, since openFrameworks tints textures with the
  // current colour.
  ofSetColor(255);
  ofDrawRectangle(wx + 4, wy + 32, W - 8, H - 86);
  // The 86 is 32 above the content and 54 below. For a 1920x1080 window the area is 1912x994; a
  // content scale of 0.8 draws the input at 1529.6x795.2, with 191.2 left free at each side and
  // 99.4 above and below.
  float cs = s.contentScale->value, aw = W - 8, ah = H - 86;
  frame->draw(wx + 4 + (aw - aw * cs) / 2, wy + 32 + (ah - ah * cs) / 2, aw * cs, ah * cs);

  ofSetColor(192);
  ofDrawRectangle(wx + 4, wy + H - 54, W - 8, 50);

  // Empty texts are dropped, so the remaining buttons close up and stay centred.
  std::vector<std::string> texts;
  for (auto &parameter : {s.buttonText, s.buttonText2, s.buttonText3})
    if (!parameter->stringValue.empty())
      texts.push_back(parameter->stringValue);
  if (!texts.empty() && buttonFont.isLoaded()) {
    float n = float(texts.size());
    // Buttons are 80 wide with gaps of 10. Two of them take 170, so in a window 1920 wide at x 0
    // they start at 875 and 965.
    float start = wx + (W - (n * 80 + (n - 1) * 10)) / 2;
    float buttonY = wy + H - 54 + 13;
    for (size_t i = 0; i < texts.size(); i++) {
      float buttonX = start + 90 * float(i);
      drawBevel(buttonX, buttonY, 80, 24);
      ofSetColor(0);
      ofRectangle box = buttonFont.getStringBoundingBox(texts[i], 0, 0);
      // drawString takes the baseline, hence half the sum of the heights, raised by 2: a text 10
      // high sits at 17 - 2 = 15 below the button's top.
      buttonFont.drawString(texts[i], buttonX + (80 - box.width) / 2, buttonY + (box.height + 24) / 2 - 2);
    }
  }

  line(223, wx, wy, wx + W, wy);
  line(223, wx, wy, wx, wy + H);
  // The - 1 keeps the line inside the canvas when the window fills it: with H at 1080 the last row
  // is 1079.
  line(64, wx, wy + H - 1, wx + W, wy + H - 1);
  line(64, wx + W - 1, wy, wx + W - 1, wy + H);
  line(128, wx + 3, wy + 3, wx + W - 3, wy + 3);
  line(128, wx + 3, wy + 3, wx + 3, wy + H - 3);
  canvas->end();
}

void WindowsShader::drawSettings() {
  auto &s = *settings;
  CommonViews::Title("Windows", true);
  // The list copies shared pointers, not Parameters, so the edits reach the settings.
  for (auto &parameter : {s.windowTitle, s.buttonText, s.buttonText2, s.buttonText3})
    textRow(parameter);
  CommonViews::FloatParameter(s.contentScale);
  CommonViews::BoolParameter(s.floating);
  // shade reads scale and position only while floating, so they are hidden otherwise.
  if (s.floating->boolValue) {
    CommonViews::FloatParameter(s.scale, s.scaleOscillator);
    CommonViews::PositionPad("Position", s.shaderId, s.xPosition, s.yPosition, s.xPositionOscillator,
                             s.yPositionOscillator, 0.5625f);
  }
}
