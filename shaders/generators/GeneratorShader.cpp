/*
 * Runs a shader program over a quad of the input frame and draws the panel for its settings. setup
 * loads the program; shade reloads it when the defines differ from those last loaded, binds canvas
 * and program, sends the standard uniforms chosen by the bit mask, and calls the hooks
 * beginCanvas, setUniforms and drawInput, in that order. The panel and the "shaderValue" uniform
 * both read the settings' parameter list, so its order matters to each. The remaining helpers
 * serve subclasses with textures, colours, audio and random values.
 */
#include "shaders/generators/GeneratorShader.h"

#include "core/LayoutStateService.h"
#include "core/TextureService.h"
#include "audio/AudioSourceService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofUtils.h"
#include "params/WaveformOscillator.h"
#include "widgets/CommonViews.h"
#include "params/TimeService.h"

// settings must not be null: its name is read here to fill the title.
GeneratorShader::GeneratorShader(ShaderSettings *settings, std::string program, Panel panel, unsigned uniforms)
    : Shader(settings), program(std::move(program)), panel(panel), title(settings->name), uniforms(uniforms) {}

void GeneratorShader::setup() {
  if (!program.empty()) loadProgram();
}

// Each variant compiles once per process; switching back to one is a look-up in the cache.
void GeneratorShader::loadProgram() {
  // Stored before the load and whatever its outcome, so shade doesn't try a failing program again
  // on each frame, only once the defines change.
  loadedDefines = defines();
  shader.loadWithDefines("shaders/" + program, loadedDefines);
}

void GeneratorShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  // The lists are compared element by element, so defines() must name its switches in a fixed
  // order; the same names in another order would count as a change.
  if (!program.empty() && defines() != loadedDefines) loadProgram();
  canvas->begin();
  shader.begin();
  beginCanvas(*frame);
  if (uniforms & UniformTex) shader.setUniformTexture("tex", frame->getTexture(), 4);
  // Sends whichever parameter is listed first. A class whose first parameter has a uniform of its
  // own can leave this bit out.
  if ((uniforms & UniformShaderValue) && !settings->parameters.empty())
    shader.setUniform1f("shaderValue", settings->parameters.front()->value);
  if (uniforms & UniformTime) shader.setUniform1f("time", shadeTime());
  if (uniforms & UniformDimensions) shader.setUniform2f("dimensions", frame->getWidth(), frame->getHeight());
  // Comes after the standard uniforms, so a class can replace one of them by sending the same name
  // again.
  setUniforms(*frame);
  drawInput(*frame);
  shader.end();
  canvas->end();
}

void GeneratorShader::drawSettings() {
  if (panel == Panel::None) return;
  if (panel != Panel::Rows) CommonViews::Title(title, true);
  if (panel == Panel::Title) return;
  if (panel == Panel::TitleAndFirstRow) {
    if (!settings->parameters.empty())
      CommonViews::FloatParameter(settings->parameters.front(), oscillatorFor(settings->parameters.front()));
    return;
  }
  for (auto &parameter : settings->parameters) {
    // A null entry in the list takes no row.
    if (!parameter) continue;
    switch (parameter->type) {
    case ParameterType_Selector:
      CommonViews::IntParameter(parameter);
      break;
    case ParameterType_Bool:
      CommonViews::BoolParameter(parameter);
      break;
    case ParameterType_Color:
      CommonViews::ColorParameter(parameter);
      break;
    default:
      CommonViews::FloatParameter(parameter, oscillatorFor(parameter));
      break;
    }
  }
}

// Matches by pointer, not by name, so the oscillator must have been built on the very Parameter
// object that is listed.
std::shared_ptr<Oscillator> GeneratorShader::oscillatorFor(const std::shared_ptr<Parameter> &parameter) {
  for (auto &oscillator : settings->oscillators)
    if (oscillator && oscillator->parameter == parameter) return oscillator;
  return nullptr;
}

void GeneratorShader::drawRandomizeButtons(const std::string &randomizeLabel, const std::function<void()> &randomize) {
  if (ImGui::Button((randomizeLabel + "##" + shaderId).c_str())) randomize();
  ImGui::SameLine();
  if (ImGui::Button(("Randomize Oscillators##" + shaderId).c_str())) randomizeOscillators();
}

void GeneratorShader::drawInput(ofFbo &frame) { frame.draw(0, 0); }

std::shared_ptr<AudioSource> GeneratorShader::selectedAudioSource() {
  return AudioSourceService::getService()->selectedAudioSource;
}

float GeneratorShader::shadeTime() { return TimeService::getService()->time->value; }

void GeneratorShader::setArrayUniform(const std::string &name, const std::vector<float> &values, int count) {
  // Sending fewer values than count would read past the vector's end: with count 256 and 100
  // values nothing is sent. The test for count <= 0 comes first because a negative count would
  // turn into a huge size_t.
  if (count <= 0 || values.size() < static_cast<size_t>(count)) return;
  shader.setUniform1fv(name, values.data(), count);
}

void GeneratorShader::setColorUniform(ofShader &program, const std::string &name, const Parameter &color) {
  if (!color.color) return;
  auto &rgba = *color.color;
  program.setUniform3f(name, rgba[0], rgba[1], rgba[2]);
}

// The parameter must hold a colour, as it is dereferenced unchecked. A component of 0.5 gives 127.
void GeneratorShader::setDrawColor(const Parameter &color) {
  auto &rgba = *color.color;
  ofSetColor(static_cast<int>(rgba[0] * 255), static_cast<int>(rgba[1] * 255), static_cast<int>(rgba[2] * 255),
             static_cast<int>(rgba[3] * 255));
}

void GeneratorShader::randomizeColor(Parameter &color) {
  float r = ofRandom(0, 1), g = ofRandom(0, 1), b = ofRandom(0, 1);
  *color.color = {r, g, b, 1.0f};
}

void GeneratorShader::randomizeOscillators() {
  // Shows the oscillators that are about to move.
  LayoutStateService::getService()->libraryTab = 1;
  for (auto &oscillator : settings->oscillators) {
    if (!oscillator || ofRandom(1) >= 0.5f) continue;
    auto waveform = std::dynamic_pointer_cast<WaveformOscillator>(oscillator);
    // An oscillator of another kind has no frequency to draw, so it is switched off instead.
    if (!waveform) {
      oscillator->enabled->setValue(0);
      continue;
    }
    oscillator->enabled->setValue(1);
    auto &frequency = *waveform->frequencyParam;
    frequency.setValue(ofRandom(frequency.min * 0.5f, frequency.max * 0.5f));
  }
}

std::vector<std::string> GeneratorShader::textureOptions() {
  // "No Texture" takes index 0, which moves each catalogue name up by one: the first name is
  // option 1. textureOption counts on this.
  std::vector<std::string> options = {"No Texture"};
  auto names = TextureService::getService()->textureNames();
  options.insert(options.end(), names.begin(), names.end());
  return options;
}

std::shared_ptr<Texture> GeneratorShader::textureOption(const std::vector<std::string> &options, int index) {
  if (index <= 0 || index >= int(options.size())) return nullptr;
  return TextureService::getService()->textureForName(options[index]);
}

std::shared_ptr<Texture> GeneratorShader::initialTexture(const std::vector<std::string> &options, int saved,
                                                         const std::string &defaultName) {
  // With five options, a saved 3 picks options[3], while 0, -1 or 5 falls through to the default
  // name.
  if (saved > 0 && saved < int(options.size())) return textureOption(options, saved);
  return TextureService::getService()->textureForName(defaultName);
}
