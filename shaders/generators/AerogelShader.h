#pragma once
#include "ofUtils.h"
#include "shaders/generators/AerogelSettings.h"
#include "shaders/generators/GeneratorShader.h"

// A translucent, bubbly foam lit from within.
//
// Each pixel lies in a cell of each of two foams and needs the random numbers and wobbles of
// both cells' neighbourhoods, which are the same for all pixels of both cells: the frame is
// drawn a quad where two cells overlap, whose vertices work those out for its pixels.
class AerogelShader : public GeneratorShader {
public:
  explicit AerogelShader(AerogelSettings *settings)
      : GeneratorShader(settings, "Aerogel", Panel::None, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  AerogelSettings *settings;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeAerogel; }
  bool shadesOpaque() override { return true; }

protected:
  // Application time, so "Time Speed" and "Time Offset" leave it running.
  float shadeTime() override { return ofGetElapsedTimef(); }
  void setUniforms(ofFbo &) override;
  // The quads, over the canvas without blending: the picture is opaque.
  void drawInput(ofFbo &frame) override;

private:
  // The clock of this shade, read once for the cells in view and the program.
  float time = 0.0f;
  // The first foam's cells around those of the frame's pixels: the lowest one, how many across
  // and up.
  int firstX = 0, firstY = 0, columns = 0, rows = 0;
};
