/*
 * Cuts a rectangle out of the input frame and draws it on the canvas without a program. On each
 * shade the crop fractions become pixels, placement turns the crop's size into a target rectangle
 * according to the mode, and the drawing is mirrored about the canvas centre. The panel edits the
 * same settings, with the crop pad laid over a preview picture.
 */
#include "shaders/effects/TransformShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float PreviewWidth = 256, PreviewHeight = 144;

void resetToDefault(Parameter &parameter) { parameter.setValue(parameter.defaultValue); }
} // namespace

TransformShader::Placement TransformShader::placement(float canvasW, float canvasH, float cropW, float cropH) {
  float s = settings->scale->value;
  // The fitted modes size the crop to the canvas, then scale it about the canvas centre.
  auto centred = [&](float w, float h) {
    return Placement{(canvasW - w * s) * 0.5f, (canvasH - h * s) * 0.5f, w * s, h * s};
  };
  // A minimum above its maximum makes a crop side negative, hence the absolute value; a crop
  // without height counts as square to avoid dividing by zero.
  float aspect = cropH != 0 ? std::fabs(cropW / cropH) : 1.0f;
  switch (settings->mode->intValue) {
  case TransformSettings::Fill:
    return centred(canvasW, canvasH);
  case TransformSettings::Fit:
  case TransformSettings::FillAspect: {
    // For an 800 x 600 crop on a 1920 x 1080 canvas, 1.33 is below 1.78: Fit goes by height and
    // gives 1440 x 1080, Fill + Aspect goes by width and gives 1920 x 1440, cut off 180 above and
    // below.
    bool wider = aspect > canvasW / canvasH;
    // Fit keeps the whole crop inside the canvas; Fill + Aspect covers the canvas with it.
    bool byWidth = settings->mode->intValue == TransformSettings::Fit ? wider : !wider;
    return byWidth ? centred(canvasW, canvasW / aspect) : centred(canvasH * aspect, canvasH);
  }
  default:
    if (settings->center->boolValue)
      return {(canvasW - cropW) * 0.5f, (canvasH - cropH) * 0.5f, cropW * s, cropH * s};
    // Here the crop keeps its own pixel size times the scale; X 0.25 on a 1920 wide canvas puts
    // its left edge at 480.
    return {settings->x->value * canvasW, settings->y->value * canvasH, cropW * s, cropH * s};
  }
}

void TransformShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float fw = frame->getWidth(), fh = frame->getHeight();
  float cw = canvas->getWidth(), ch = canvas->getHeight();
  // In input pixels: a width of 1920 cropped from 0.25 to 0.75 starts at 480 and is 960 wide.
  float sx = fw * settings->minX->value, sy = fh * settings->minY->value;
  float w = fw * (settings->maxX->value - settings->minX->value);
  float h = fh * (settings->maxY->value - settings->minY->value);
  Placement at = placement(cw, ch, w, h);

  canvas->begin();
  ofClear(0, 0, 0, 0);
  ofPushMatrix();
  // Mirror about the canvas's centre lines.
  ofTranslate(cw * 0.5f, ch * 0.5f);
  ofScale(settings->horizontalFlip->value != 0 ? -1.0f : 1.0f, settings->verticalFlip->value != 0 ? -1.0f : 1.0f);
  // Reaches the points first: on a 1920 wide canvas, x 0 moves to -960, flips to 960 and lands on
  // 1920.
  ofTranslate(-cw * 0.5f, -ch * 0.5f);
  // The toolkit multiplies textures by the current colour, so one left by earlier drawing would
  // tint the picture.
  ofSetColor(255);
  frame->getTexture().drawSubsection(at.x, at.y, at.w, at.h, sx, sy, w, h);
  ofPopMatrix();
  canvas->end();
}

void TransformShader::drawSettings() {
  auto &s = *settings;
  std::shared_ptr<ofFbo> preview = optional ? canvas : inputFrame();
  ImVec2 start = ImGui::GetCursorPos();
  if (preview && preview->isAllocated())
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(preview->getTexture().getId())),
                 ImVec2(PreviewWidth, PreviewHeight));
  // Back to the preview's corner, so that the pad lies on top of the picture.
  ImGui::SetCursorPos(start);
  if (CommonViews::AreaPad(shaderId, s.minX, s.maxX, s.minY, s.maxY, s.minXOscillator, s.maxXOscillator,
                           s.minYOscillator, s.maxYOscillator)) {
    // The cropped region stays where it was in the picture.
    s.x->setValue(s.minX->value);
    s.y->setValue(s.minY->value);
  }

  ImVec2 row = ImGui::GetCursorPos();
  CommonViews::MiniSlider(s.minX, true);
  ImGui::SetCursorPos(ImVec2(row.x + 120, row.y));
  CommonViews::MiniSlider(s.maxX, true);
  ImGui::SameLine();
  // The button is given Min X; the other three edges are reset here with it.
  if (CommonViews::ResetButton(shaderId, s.minX, 25, 25, 7.5f, 7.5f)) {
    resetToDefault(*s.maxX);
    resetToDefault(*s.minY);
    resetToDefault(*s.maxY);
  }
  row = ImGui::GetCursorPos();
  CommonViews::MiniSlider(s.minY, true);
  ImGui::SetCursorPos(ImVec2(row.x + 120, row.y));
  CommonViews::MiniSlider(s.maxY, true);

  CommonViews::FloatParameter(s.scale, s.scaleOscillator);
  // The pad has the preview's proportions: 144 / 256 is 0.5625.
  CommonViews::PositionPad("Position", shaderId, s.x, s.y, s.xOscillator, s.yOscillator, 0.5625f);
  CommonViews::BoolParameter(s.verticalFlip);
  CommonViews::BoolParameter(s.horizontalFlip);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 5);
  CommonViews::BoolParameter(s.center);
  CommonViews::SizedSelector(s.mode, s.mode->options, 200);
}
