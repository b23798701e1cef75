#pragma once
#include "ofFbo.h"
#include "ofShader.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/VertexSettings.h"

#include <string>
#include <vector>

// Layers of a drifting net of points joined by glowing lines, sparkling where they meet.
//
// A cell's points and links are the same for all its pixels, so while the cells in view are few
// each layer is drawn a quad per cell and a triangle per link, whose vertices work out the
// points, into a float frame that the program then finishes; with many small cells, the program
// works out every layer at each pixel instead.
class VertexShader : public GeneratorShader {
public:
  explicit VertexShader(VertexSettings *settings)
      : GeneratorShader(settings, "Vertex", Panel::Rows, UniformTex | UniformTime | UniformDimensions),
        settings(settings) {}

  VertexSettings *settings;

  void setup() override;
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  ShaderType type() override { return ShaderTypeVertex; }
  bool shadesOpaque() override { return true; }
  void releaseFrames() override;
  // Whether the last shade drew the layers cell by cell.
  bool drewByCells() const { return byCells; }

protected:
  std::vector<std::string> defines() const override;
  void setUniforms(ofFbo &) override;
  // The picture is opaque: drawn over the canvas without blending.
  void drawInput(ofFbo &frame) override;

private:
  // A layer's cells in view: the lowest one and how many there are across and up; none while
  // the layer is too faint to see.
  struct Cells {
    int x = 0, y = 0, columns = 0, rows = 0;
    int count() const { return columns * rows; }
  };
  Cells cellsInView(int layer, int layers, float aspect);
  void drawNet(const std::vector<Cells> &layers, float width, float height);
  // One quad per cell, or a triangle per cell and each of four neighbours for the links.
  void drawLayer(ofShader &program, int layer, const Cells &cells, int verticesPerCell);
  // The settings as every program reads them.
  void setSettingsUniforms(ofShader &program);
  ofShader sparkles, links;
  std::shared_ptr<ofFbo> net = std::make_shared<ofFbo>();
  bool byCells = false;
};
