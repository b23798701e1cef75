// Renders every effect and generator class at 426 x 240 into one PNG with the names under the
// tiles: generators on a fresh (transparent) input as the source catalogue shows them, effects
// on a test picture, with a second picture on input 1 for the mixers. Usage: contact_sheet
// [out.png] [time] [name,name,...] [--audio]: a list of display names keeps only those classes;
// with --audio the audio generators hear two seconds of a synthetic dance loop, caught just after
// a kick. Uses a hidden window; run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "audio/AudioSourceService.h"
#include "graph/Connection.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPixels.h"
#include "ofUtils.h"
#include "params/TimeService.h"
#include "shaders/generators/GeneratorShader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <imgui.h>
#include <string>
#include <vector>

namespace {
constexpr int TileWidth = 426, TileHeight = 240, LabelHeight = 26, Gap = 4;

// Colour bars, a gradient, a bright disc and a dark ring: edges, hues and flat areas for effects.
void drawTestPicture(ofFbo &fbo) {
  fbo.begin();
  ofClear(30, 30, 40, 255);
  const int bars[7][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                          {255, 0, 255},   {255, 0, 0},   {0, 0, 255}};
  float barWidth = TileWidth / 7.0f;
  for (int i = 0; i < 7; i++) {
    ofSetColor(bars[i][0], bars[i][1], bars[i][2]);
    ofDrawRectangle(i * barWidth, 0, barWidth + 1, TileHeight * 0.45f);
  }
  for (int x = 0; x < TileWidth; x += 2) {
    int v = x * 255 / TileWidth;
    ofSetColor(v, v, v);
    ofDrawRectangle(x, TileHeight * 0.45f, 2, TileHeight * 0.15f);
  }
  ofSetColor(20, 60, 110);
  ofDrawRectangle(0, TileHeight * 0.6f, TileWidth, TileHeight * 0.4f);
  ofSetColor(255, 140, 20);
  ofDrawCircle(TileWidth * 0.3f, TileHeight * 0.78f, 40);
  ofSetColor(240, 240, 240);
  ofDrawCircle(TileWidth * 0.7f, TileHeight * 0.78f, 36);
  ofSetColor(20, 60, 110);
  ofDrawCircle(TileWidth * 0.7f, TileHeight * 0.78f, 24);
  ofSetColor(255, 255, 255);
  fbo.end();
}

class LoopAudioSource : public AudioSource {
public:
  AudioSourceType type() override { return AudioSourceTypeFile; }
  void setup() override { active = true; }
  void teardown() override { active = false; }
};

// A kick on every beat at 120 bpm, an off-beat bass, a minor chord and hi-hats, analysed as a
// live source would, ending 60 ms after a kick.
std::shared_ptr<AudioSource> dancingSource() {
  const double rate = 44100.0, seconds = 2.06;
  size_t count = size_t(seconds * rate);
  std::vector<float> samples(count);
  unsigned noise = 1;
  for (size_t i = 0; i < count; i++) {
    double t = i / rate, beat = std::fmod(t, 0.5), off = std::fmod(t + 0.25, 0.5);
    double kick = std::exp(-beat * 18.0) * std::sin(2 * M_PI * (50.0 + 90.0 * std::exp(-beat * 30.0)) * beat);
    double bass = std::exp(-off * 6.0) * std::sin(2 * M_PI * 110.0 * t) * 0.5;
    double chord = 0.12 * (std::sin(2 * M_PI * 220.0 * t) + std::sin(2 * M_PI * 261.6 * t) + std::sin(2 * M_PI * 329.6 * t));
    noise = noise * 1664525u + 1013904223u;
    double hat = std::exp(-std::fmod(t, 0.125) * 60.0) * ((noise >> 9) / double(1 << 23) - 0.5) * 0.5;
    samples[i] = float(0.6 * kick + bass + chord + hat);
  }
  auto source = std::make_shared<LoopAudioSource>();
  source->setup();
  ofSoundBuffer buffer;
  for (size_t start = 0; start + 512 <= count; start += 512) {
    buffer.allocate(512, 1);
    std::copy(samples.begin() + long(start), samples.begin() + long(start + 512), buffer.getBuffer().begin());
    buffer.setSampleRate(44100);
    source->processSoundBuffer(buffer);
  }
  source->syncAnalysis();
  return source;
}

// Diagonal teal and purple stripes under a yellow square: the mixers' second input.
void drawSecondPicture(ofFbo &fbo) {
  fbo.begin();
  ofClear(90, 30, 120, 255);
  ofSetColor(20, 170, 160);
  for (int x = -TileHeight; x < TileWidth; x += 40)
    for (int y = 0; y < TileHeight; y += 4) ofDrawRectangle(float(x + y), float(y), 20, 4);
  ofSetColor(250, 210, 40);
  ofDrawRectangle(TileWidth * 0.4f, TileHeight * 0.3f, TileWidth * 0.2f, TileHeight * 0.4f);
  ofSetColor(255, 255, 255);
  fbo.end();
}

// Feeds an input slot of a node from another node's canvas.
void feed(const std::shared_ptr<Shader> &node, int slot, const std::shared_ptr<Shader> &from) {
  auto connection = std::make_shared<Connection>(from, node, ConnectionTypeShader, 0, slot);
  node->inputs[slot] = connection;
  from->outputs[0].push_back(connection);
}

// Writes text with the font atlas's glyph bitmaps, anti-aliased over the sheet's pixels.
void drawLabel(ofPixels &sheet, ImFont *font, const std::string &text, int x, int y) {
  unsigned char *alpha;
  int atlasWidth, atlasHeight;
  ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&alpha, &atlasWidth, &atlasHeight);
  float penX = static_cast<float>(x);
  for (char c : text) {
    const ImFontGlyph *glyph = font->FindGlyph(static_cast<ImWchar>(c));
    if (!glyph) continue;
    int u0 = int(glyph->U0 * atlasWidth), v0 = int(glyph->V0 * atlasHeight);
    int w = int((glyph->U1 - glyph->U0) * atlasWidth + 0.5f), h = int((glyph->V1 - glyph->V0) * atlasHeight + 0.5f);
    for (int gy = 0; gy < h; gy++)
      for (int gx = 0; gx < w; gx++) {
        int px = int(penX + glyph->X0) + gx, py = y + int(glyph->Y0) + gy;
        if (px < 0 || py < 0 || px >= sheet.getWidth() || py >= sheet.getHeight()) continue;
        float a = alpha[(v0 + gy) * atlasWidth + u0 + gx] / 255.0f;
        for (int ch = 0; ch < 3; ch++) {
          uint8_t &out = sheet.getData()[(size_t(py) * sheet.getWidth() + px) * 4 + ch];
          out = uint8_t(out * (1 - a) + 235 * a);
        }
      }
    penX += glyph->AdvanceX;
  }
}
} // namespace

int main(int argc, char **argv) {
  BenchRun run;
  std::vector<std::string> arguments;
  bool audio = false;
  for (int i = 1; i < argc; i++) {
    if (std::string(argv[i]) == "--audio") audio = true;
    else arguments.push_back(argv[i]);
  }
  // Relative to the working folder: the toolkit would take a relative path into the data folder.
  std::string out = std::filesystem::absolute(arguments.size() > 0 ? arguments[0] : "contact_sheet.png").string();
  float time = arguments.size() > 1 ? std::atof(arguments[1].c_str()) : 2.0f;
  std::string only = arguments.size() > 2 ? "," + arguments[2] + "," : "";
  auto window = makeBenchWindow();
  if (!window) return 1;
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  // The "Windows" effect draws its texts with an editor font.
  FontService::getService()->loadEditorFonts();
  ofEnableAlphaBlending();
  LayoutStateService::getService()->resolutionSize = ImVec2(TileWidth, TileHeight);
  TimeService::getService()->time->setValue(time);
  // Without --audio no source is selected: the audio generators as they look before any sound.
  AudioSourceService::getService()->selectedAudioSource = audio ? dancingSource() : nullptr;
  ofAdvanceFrame(time);

  ImGui::CreateContext();
  std::string fontPath = ofToDataPath("fonts/Roboto-Medium.ttf", true);
  // One atlas texel per pixel, so glyphs copy straight from the atlas.
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  ImFont *font = ofFile::doesFileExist(fontPath)
                     ? ImGui::GetIO().Fonts->AddFontFromFileTTF(fontPath.c_str(), 18, &config)
                     : ImGui::GetIO().Fonts->AddFontDefault(&config);
  ImGui::GetIO().Fonts->Build();

  ofFbo picture, blank, tile;
  picture.allocate(TileWidth, TileHeight, GL_RGBA);
  drawTestPicture(picture);
  auto input = std::make_shared<ofFbo>();
  input->allocate(TileWidth, TileHeight, GL_RGBA);
  // Nodes that only hold the two pictures, for the effects that read their inputs themselves.
  std::shared_ptr<Shader> first, second;
  for (auto &[type, make] : shaderFactoryRows()) {
    if (first) break;
    auto holder = make("contact-sheet-input", 0);
    if (!holder || dynamic_cast<GeneratorShader *>(holder.get())) continue;
    first = holder;
    second = make("contact-sheet-second", 0);
  }
  first->allocateFrames();
  second->allocateFrames();
  first->canvas->begin();
  picture.draw(0, 0);
  first->canvas->end();
  drawSecondPicture(*second->canvas);

  // Generators first, then effects, each in ShaderType order.
  std::vector<std::shared_ptr<Shader>> generators, effects;
  for (auto &[type, make] : shaderFactoryRows()) {
    auto shader = make("contact-sheet", 0);
    if (!shader || (!only.empty() && only.find("," + shader->name() + ",") == std::string::npos)) continue;
    (dynamic_cast<GeneratorShader *>(shader.get()) ? generators : effects).push_back(shader);
  }
  std::vector<std::shared_ptr<Shader>> all = generators;
  all.insert(all.end(), effects.begin(), effects.end());

  // Six columns, fewer for a short list.
  const int Columns = std::max(1, std::min(6, int(all.size())));
  int rows = (int(all.size()) + Columns - 1) / Columns;
  int sheetWidth = Columns * (TileWidth + Gap) + Gap;
  int sheetHeight = rows * (TileHeight + LabelHeight + Gap) + Gap;
  ofPixels sheet;
  sheet.allocate(sheetWidth, sheetHeight, 4);
  std::fill(sheet.getData(), sheet.getData() + sheet.size(), uint8_t(18));
  for (size_t i = 3; i < sheet.size(); i += 4) sheet.getData()[i] = 255;

  for (size_t index = 0; index < all.size(); index++) {
    auto &shader = all[index];
    bool generator = dynamic_cast<GeneratorShader *>(shader.get()) != nullptr;
    input->begin();
    ofClear(0, 0, 0, 0);
    if (!generator) picture.draw(0, 0);
    input->end();
    shader->allocateFrames();
    if (!generator) {
      feed(shader, 0, first);
      feed(shader, 1, second);
    }
    // Twice: the multi-input mixers count their inputs in the first render.
    for (int pass = 0; pass < 2; pass++) {
      shader->canvas->begin();
      ofClear(0, 0, 0, 255);
      shader->canvas->end();
      shader->shade(input, shader->canvas);
    }
    ofPixels pixels;
    shader->canvas->readToPixels(pixels);
    int left = Gap + int(index % Columns) * (TileWidth + Gap);
    int top = Gap + int(index / Columns) * (TileHeight + LabelHeight + Gap);
    for (int y = 0; y < TileHeight; y++)
      for (int x = 0; x < TileWidth; x++) {
        // Transparent parts show on a dark checkerboard.
        int check = ((x / 12 + y / 12) & 1) ? 40 : 28;
        float a = pixels.at(x, y, 3) / 255.0f;
        for (int c = 0; c < 3; c++)
          sheet.getData()[(size_t(top + y) * sheetWidth + left + x) * 4 + c] =
              uint8_t(std::min(255.0f, pixels.at(x, y, c) + check * (1 - a)));
      }
    std::string label = shader->name() + (generator ? "" : "  (effect)");
    drawLabel(sheet, font, label, left + 6, top + TileHeight + 4);
  }

  ofImage image;
  image.setFromPixels(sheet);
  if (!image.save(out)) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  run.figure("sheet=%s tiles=%zu generators=%zu effects=%zu\n", out.c_str(), all.size(), generators.size(),
             effects.size());
  ImGui::DestroyContext();
  return 0;
}
