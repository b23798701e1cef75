/*
 * Moves a scaled copy of the input by one step per shade and turns the velocity at the edges.
 * Position and velocity carry over between calls.
 */
#include "shaders/effects/BounceShader.h"

#include "ofFbo.h"
#include "ofGraphics.h"

#include <imgui.h>

void BounceShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float fw = frame->getWidth(), fh = frame->getHeight();
  float speed = settings->speed->value, scale = settings->scale->value;
  canvas->begin();
  ofClear(0, 0, 0, 255);
  ofClear(0, 0, 0, 0);
  if (resetPending) {
    resetPending = false;
    position = {0, 0};
  }
  position += velocity * speed;
  // Not clamped: a copy that overshot an edge is drawn there and moves back from the next frame.
  if (position.x <= 0 || position.x >= canvas->getWidth() - fw * scale)
    velocity.x = -velocity.x;
  // The limit leaves room for the copy's own height: with canvas and input 1080 high and a scale
  // of 0.1 it is 972, so a top at 975 turns back.
  if (position.y <= 0 || position.y >= canvas->getHeight() - fh * scale)
    velocity.y = -velocity.y;
  // The draw colour tints pictures, so white keeps the copy's own colours.
  ofSetColor(255);
  frame->draw(position.x, position.y, fw * scale, fh * scale);
  canvas->end();
}

void BounceShader::reset() {
  position = {0, 0};
  velocity = {-5, -5};
}

std::vector<PanelRow> BounceShader::panelRows() {
  PanelRow speed = PanelRow::value(settings->speed, settings->speedOscillator);
  // Sets a flag that the next shade consumes; the position restarts there and the velocity is
  // kept.
  speed.changed = [this] { resetPending = true; };
  return {speed, PanelRow::value(settings->scale, settings->scaleOscillator)};
}

void BounceShader::drawSettings() {
  EffectShader::drawSettings();
  if (ImGui::Button("Reset"))
    reset();
}
