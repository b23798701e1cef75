#include "shaders/generators/VertexShader.h"

#include "ofGraphics.h"

#include <algorithm>
#include <cmath>

namespace {
// Quads are worth drawing while a frame has no more than this many cells in view per pixel of
// each layer drawn: their vertices are worked out on one thread, the pixels on all.
constexpr double CellsPerLayerPixel = 1.0 / 2500;
} // namespace

void VertexShader::setup() {
  GeneratorShader::setup();
  sparkles.load("shaders/VertexSparkles");
  links.load("shaders/VertexLinks");
}

void VertexShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  float width = frame->getWidth(), height = frame->getHeight();
  int count = int(std::clamp(settings->layerCount->value, 1.0f, 12.0f)), drawn = 0, cells = 0;
  std::vector<Cells> layers;
  for (int i = 0; i < count; i++) {
    layers.push_back(cellsInView(i, count, width / std::max(height, 1.0f)));
    drawn += layers.back().count() > 0;
    cells += layers.back().count();
  }
  byCells = cells <= drawn * double(width) * height * CellsPerLayerPixel;
  if (byCells) drawNet(layers, width, height);
  GeneratorShader::shade(frame, canvas);
}

std::vector<std::string> VertexShader::defines() const {
  if (byCells) return {"NET"};
  return {};
}

VertexShader::Cells VertexShader::cellsInView(int layer, int layers, float aspect) {
  // The programs' layer, near enough: they decide themselves how faint it is, and where exactly
  // it lies.
  double netSpeed = settings->netSpeed->value * 0.1, time = shadeTime();
  double cycle = double(layer) / layers + time * netSpeed, depth = cycle - std::floor(cycle);
  auto smoothstep = [](double edge0, double edge1, double x) {
    double k = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return k * k * (3.0 - 2.0 * k);
  };
  if (smoothstep(0.0, 0.4, depth) * smoothstep(1.0, 0.85, depth) < 0.009) return {};
  double size = (12.0 - 10.5 * depth) / std::max(settings->netScale->value, 0.1f), offset = layer * 23.1;
  double angle = settings->netRotation->value + time * netSpeed * 0.5, c = std::cos(angle), s = std::sin(angle);
  // The frame's corners in the net: its pixels' centres lie half a pixel inside, well clear of
  // any rounding.
  double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
  for (double x : {-0.5 * aspect, 0.5 * aspect})
    for (double y : {-0.5, 0.5}) {
      double corner[2] = {(c * x + s * y) * size + offset, (-s * x + c * y) * size + offset};
      for (int k = 0; k < 2; k++) {
        low[k] = std::min(low[k], corner[k]);
        high[k] = std::max(high[k], corner[k]);
      }
    }
  Cells cells;
  cells.x = int(std::floor(low[0]));
  cells.y = int(std::floor(low[1]));
  cells.columns = int(std::floor(high[0])) + 1 - cells.x;
  cells.rows = int(std::floor(high[1])) + 1 - cells.y;
  return cells;
}

void VertexShader::releaseFrames() {
  GeneratorShader::releaseFrames();
  net = std::make_shared<ofFbo>();
}

void VertexShader::drawNet(const std::vector<Cells> &layers, float width, float height) {
  // Floats: the layers' light adds up as in one sum, without rounding to 8 bits between layers.
  if (net->getWidth() != width || net->getHeight() != height) net->allocate(int(width), int(height), GL_RGBA32F);
  ofBlendMode blending = ofGetBlendMode();
  net->begin();
  ofClear(0, 0, 0, 0);
  ofEnableBlendMode(OF_BLENDMODE_ADD);
  for (ofShader *program : {&sparkles, &links}) {
    program->begin();
    setSettingsUniforms(*program);
    program->setUniform2f("dimensions", width, height);
    program->setUniform1f("time", shadeTime());
    program->end();
  }
  for (int i = 0; i < int(layers.size()); i++) {
    drawLayer(sparkles, i, layers[i], 6);
    // A link is drawn from its lower (or left) cell: the links into the cells in view come from
    // a cell beside or below them too.
    Cells around = layers[i];
    if (around.count() > 0) around = {around.x - 1, around.y - 1, around.columns + 2, around.rows + 1};
    drawLayer(links, i, around, 4 * 3);
  }
  ofEnableBlendMode(blending);
  net->end();
}

void VertexShader::drawLayer(ofShader &program, int layer, const Cells &cells, int verticesPerCell) {
  if (cells.count() == 0) return;
  program.begin();
  program.setUniform1i("layer", layer);
  program.setUniform2f("firstCell", float(cells.x), float(cells.y));
  program.setUniform1i("columns", cells.columns);
  ofDrawVertexIds(GL_TRIANGLES, verticesPerCell * cells.count());
  program.end();
}

void VertexShader::setSettingsUniforms(ofShader &program) {
  setColorUniform(program, "color", *settings->color);
  program.setUniform1f("layerCount", settings->layerCount->value);
  program.setUniform1f("netSpeed", static_cast<float>(settings->netSpeed->value * 0.1));
  program.setUniform1f("sparkleIntensity", settings->sparkleIntensity->value);
  program.setUniform1f("lineThickness", settings->lineThickness->value);
  program.setUniform1f("netRotation", settings->netRotation->value);
  program.setUniform1f("glowStrength", settings->glowStrength->value);
  program.setUniform1i("colorMode", settings->colorMode->intValue);
  program.setUniform1f("pulseFrequency", settings->pulseFrequency->value);
  program.setUniform1f("netScale", settings->netScale->value);
}

void VertexShader::setUniforms(ofFbo &) {
  setSettingsUniforms(shader);
  shader.setUniform1f("edgeFade", settings->edgeFade->value);
  if (byCells) shader.setUniformTexture("net", net->getTexture(), 5);
}

void VertexShader::drawInput(ofFbo &frame) {
  ofBlendMode blending = ofGetBlendMode();
  ofEnableBlendMode(OF_BLENDMODE_DISABLED);
  GeneratorShader::drawInput(frame);
  ofEnableBlendMode(blending);
}
