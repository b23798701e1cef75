#include "sources/ShaderSource.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/Uuid.h"
#include "graph/ShaderFactory.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/VideoSourceSettings.h"
#include "sources/EmptyShader.h"

namespace {
void allocateBlack(ofFbo &fbo, int width, int height) {
  fbo.allocate(width, height, GL_RGBA);
  fbo.begin();
  ofClear(0, 0, 0, 255);
  fbo.end();
}
} // namespace

ShaderSource::ShaderSource(std::string id, ShaderSourceType code)
    : VideoSource(std::move(id), shaderSourceTypeName(code), VideoSourceTypeShader), shaderSourceType(code),
      canvas(std::make_shared<ofFbo>()) {
  makeShader(code);
}

ShaderSource::~ShaderSource() {
  canvas.reset();
  shader.reset();
}

void ShaderSource::makeShader(ShaderSourceType code) {
  if (!shaderSourceTypeHasGenerator(code)) return;
  if (code == ShaderSourceTypeEmpty) {
    shader = std::make_shared<EmptyShader>(new EmptySettings(generateUuid(), 0, shaderSourceTypeName(code)));
    shader->setup();
    return;
  }
  ShaderType type = shaderTypeForShaderSourceType(code);
  auto &rows = shaderFactoryRows();
  auto row = rows.find(type);
  if (row == rows.end()) {
    logMessage("No generator class for %s (%d) yet", shaderTypeName(type).c_str(), code);
    return;
  }
  // The factory row hands the display name to the settings that take one, and sets up.
  shader = row->second(generateUuid(), 0);
}

std::shared_ptr<Settings> ShaderSource::settingsRef() {
  if (shader) return shader->settings;
  return settings;
}

std::vector<std::shared_ptr<Settings>> ShaderSource::registeredSettings() {
  auto result = VideoSource::registeredSettings();
  if (shader) result.push_back(shader->settings);
  return result;
}

void ShaderSource::releaseFrames() {
  VideoSource::releaseFrames();
  canvas = std::make_shared<ofFbo>();
  if (shader) shader->releaseFrames();
}

void ShaderSource::drawSettings() {
  if (shader) shader->drawSettings();
}

void ShaderSource::setup() {
  if (shader) shader->setup();
  // A workspace being loaded gets its frames at its first render (saveFrame sees the size
  // differ): three output-sized frames per generator would hold gigabytes of a large workspace
  // and most of its load time before anything draws.
  if (ConfigService::getService()->loading) return;
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  allocateBlack(*fbo, width, height);
  scratch->allocate(width, height, GL_RGBA);
  allocateBlack(*canvas, width, height);
}

void ShaderSource::saveFrame() {
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  if (fbo->getWidth() != size.x || fbo->getHeight() != size.y) setup();
  canvas->begin();
  ofClear(0, 0, 0, 0);
  canvas->end();
  if (shader) {
    shader->prepareShade();
    shader->shade(fbo, canvas);
    shader->markParametersActive();
    // The canvas is the picture: it becomes the frame, and the frame the next canvas.
    if (shader->shadesOpaque()) {
      std::swap(fbo, canvas);
      return;
    }
  }
  fbo->begin();
  ofClear(0, 0, 0, 0);
  canvas->draw(0, 0, fbo->getWidth(), fbo->getHeight());
  fbo->end();
}

void ShaderSource::loadShaderSettings(const nlohmann::json &json) {
  if (!json.is_object()) return;
  if (!shader) {
    keptSettings = json;
    return;
  }
  // Out of the registries under the fresh paramIds first, back in under the saved ones.
  shader->settings->unregisterParameters();
  shader->settings->load(json);
  shader->settings->registerParameters();
}

nlohmann::json ShaderSource::serialize() {
  nlohmann::json j = {{"videoSourceType", VideoSourceTypeShader},
                      {"shaderSourceType", shaderSourceType},
                      {"id", sourceId},
                      {"x", position.x},
                      {"y", position.y}};
  j["shader"] = shader ? shader->settings->serialize() : keptSettings;
  return j;
}
