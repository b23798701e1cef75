#pragma once
// Base of the generator catalogue: shaders that make a picture of their own.
//
// Adding a generator:
//  1. Settings: derive from ShaderSettings (or ShaderValueSettings for the one "shaderValue"
//     parameter), declare each Parameter and its WaveformOscillator as members, fill the
//     `parameters` and `oscillators` lists in table order, then `load(j); registerParameters();`.
//     Types below 73 take (id, json, name); from 73 on (id, json) and pass their own name.
//  2. Shader: derive from GeneratorShader, hand the base the program folder under data/shaders
//     and the panel form, and return the ShaderType from type(). Extra uniforms go in
//     setUniforms; a clear of the canvas in beginCanvas; another clock in shadeTime; a
//     mirrored or flipped quad in drawInput. Audio: selectedAudioSource, then setArrayUniform.
//     A texture of the catalogue: textureOptions and textureOption.
//  3. One row in GeneratorFactoryRows.cpp, and data/shaders/<Folder>.frag (#version 150,
//     `in vec2 texCoord`, `out vec4 outputColor`; "tex" on unit 4, "dimensions" in pixels).
//  4. Add the type to bench/contact_sheet and bench/generator_bench and look at the picture.
#include "core/Texture.h"
#include "graph/Shader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioSource;

class GeneratorShader : public Shader {
public:
  // What drawSettings shows of the settings.
  enum class Panel {
    None,
    Title,               // the title only
    TitleAndFirstRow,    // the title, then the first parameter's row with its oscillator
    Rows,                // one row per listed parameter, by kind
    TitleAndRows,        // the title, then the rows
  };
  // The uniforms of the standard shade; a class may leave some out.
  enum Uniform : unsigned {
    UniformTex = 1,
    UniformShaderValue = 2,
    UniformTime = 4,
    UniformDimensions = 8,
    UniformStandard = UniformTex | UniformShaderValue | UniformTime | UniformDimensions,
  };

  // program: the folder under "shaders/", empty for classes that draw with the toolkit.
  GeneratorShader(ShaderSettings *settings, std::string program, Panel panel, unsigned uniforms = UniformStandard);

  int inputCount() override { return 1; }
  void setup() override;
  // The standard shade: the program over a quad of the input frame's size, into the canvas.
  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  // The panel form's rows: floats with their oscillator, selectors as ints, toggles as
  // checkboxes, colours as colour editors.
  void drawSettings() override;

  // The panels' "Randomize Oscillators": each listed oscillator, by an even chance, is left
  // alone or (a waveform) switched on at a random frequency in the lower half of its range.
  void randomizeOscillators();

  const std::string program;
  Panel panel;
  // The panel's title; the settings name unless a class gives another.
  std::string title;
  unsigned uniforms;

protected:
  // The program's compile-time switches for the current settings; the standard shade reloads
  // the program when they change. A software renderer pays for code the settings leave out as
  // much as for code they use, so a class may compile out what its current settings don't show.
  virtual std::vector<std::string> defines() const { return {}; }
  // "time": the TimeService clock; classes that run on application time override it.
  virtual float shadeTime();
  // Right after the program is bound, before the uniforms.
  virtual void beginCanvas(ofFbo &frame) {}
  // The class's own uniforms, after the standard ones.
  virtual void setUniforms(ofFbo &frame) {}
  // The quad the program runs over: the input frame at (0, 0) at its own size.
  virtual void drawInput(ofFbo &frame);
  // The source chosen in the audio panel, or null; hold it for the whole shade.
  static std::shared_ptr<AudioSource> selectedAudioSource();
  // Sends the first count values as a float array when the vector holds at least that many;
  // otherwise the program keeps what it last received.
  void setArrayUniform(const std::string &name, const std::vector<float> &values, int count);
  void setColorUniform(const std::string &name, const Parameter &color) { setColorUniform(shader, name, color); }
  // The same for another program of the class.
  static void setColorUniform(ofShader &program, const std::string &name, const Parameter &color);
  // The oscillator of the settings' list that drives the parameter, or null.
  std::shared_ptr<Oscillator> oscillatorFor(const std::shared_ptr<Parameter> &parameter);
  // The two panel buttons on one line; ids carry the shader id so panels side by side differ.
  void drawRandomizeButtons(const std::string &randomizeLabel, const std::function<void()> &randomize);
  // ofSetColor with the colour's components times 255, truncated.
  static void setDrawColor(const Parameter &color);
  // Random r, g and b, opaque, written into the colour the Parameter already shares.
  static void randomizeColor(Parameter &color);
  // A texture selector's options: "No Texture", then the catalogue's names (loading it first).
  static std::vector<std::string> textureOptions();
  // The catalogue texture of the option at index; empty for "No Texture", an index out of range
  // or a name the catalogue does not know.
  static std::shared_ptr<Texture> textureOption(const std::vector<std::string> &options, int index);
  // At setup: the saved option's texture, or the named default for a new node (index 0) or an
  // index out of range.
  static std::shared_ptr<Texture> initialTexture(const std::vector<std::string> &options, int saved,
                                                 const std::string &defaultName);

private:
  void loadProgram();
  std::vector<std::string> loadedDefines;
};
