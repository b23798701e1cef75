#pragma once
#include "ofTrueTypeFont.h"
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/WindowsSettings.h"

// Draws the dialog with flat rectangles, one-pixel lines, a gradient mesh and the "windows"
// editor font; the input shows in the content area. No program.
class WindowsShader : public EffectShader {
public:
  explicit WindowsShader(WindowsSettings *settings)
      : EffectShader(settings, ShaderTypeWindows, "", NoClear), settings(settings) {}

  WindowsSettings *settings;
  // Both from the font registered as "windows"; unloaded when there is none.
  ofTrueTypeFont titleFont;
  ofTrueTypeFont buttonFont;

  static inline const std::string FontName = "windows";

  // Loads the two faces once.
  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  void drawSettings() override;
  // One raised grey box with a two-pixel bevel.
  void drawBevel(float x, float y, float w, float h);
};
