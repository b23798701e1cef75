/*
 * Draws the panel rows and feeds the drops program from one settings object, so an edit in a row
 * reaches the next shade. The base is given no uniform flags, so setUniforms sends the texture,
 * time and dimensions itself.
 */
#pragma once
#include "params/TimeService.h"
#include "shaders/generators/ColoredDropsSettings.h"
#include "shaders/generators/GeneratorShader.h"
#include "widgets/CommonViews.h"

// Drops falling on still water, their ripples shaded between the two colours.
class ColoredDropsShader : public GeneratorShader {
public:
  explicit ColoredDropsShader(ColoredDropsSettings *settings)
      : GeneratorShader(settings, "ColoredDrops", Panel::Rows, 0), settings(settings) {}

  ColoredDropsSettings *settings;

  void drawSettings() override {
    CommonViews::FloatParameter(settings->zoom, settings->zoomOscillator);
    CommonViews::FloatParameter(settings->brightness, settings->brightnessOscillator);
    CommonViews::FloatParameter(settings->speed, settings->speedOscillator);
    // The colour rows take no oscillator, as the settings build none for them.
    CommonViews::ColorParameter(settings->color1);
    CommonViews::ColorParameter(settings->color2);
  }
  ShaderType type() override { return ShaderTypeColoredDrops; }

protected:
  void setUniforms(ofFbo &frame) override {
    shader.setUniformTexture("tex", frame.getTexture(), 4);
    shader.setUniform1f("zoom", settings->zoom->value);
    shader.setUniform1f("brightness", settings->brightness->value);
    // Speed scales the whole clock, not its step: at time 10, going from 0.5 to 1 jumps the sent
    // time from 5 to 10.
    shader.setUniform1f("time", TimeService::getService()->time->value * settings->speed->value);
    shader.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
    setColorUniform("color1", *settings->color1);
    setColorUniform("color2", *settings->color2);
  }
};
