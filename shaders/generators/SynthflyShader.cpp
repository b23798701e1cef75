/*
 * Copies the eight Synthfly settings into the program's uniforms and lays out their sliders under
 * two headings. Each slider is paired with its oscillator through oscillatorFor, as the settings
 * keep no oscillator members.
 */
#include "shaders/generators/SynthflyShader.h"

#include "widgets/CommonViews.h"

void SynthflyShader::setUniforms(ofFbo &) {
  shader.setUniform1f("planeDistance", settings->planeDistance->value);
  shader.setUniform1f("maxPlanes", settings->maxPlanes->value);
  shader.setUniform1f("fadeStart", settings->fadeStart->value);
  shader.setUniform1f("alphaCutoff", settings->alphaCutoff->value);
  shader.setUniform1f("octaveScale", settings->octaveScale->value);
  // The program's name for this uniform is shorter than the member's. The string has to match the
  // program: OpenGL ignores a value sent to an unknown uniform without an error.
  shader.setUniform1f("freqScale", settings->frequencyScale->value);
  shader.setUniform1f("channelHeight", settings->channelHeight->value);
  shader.setUniform1f("sunScale", settings->sunScale->value);
}

void SynthflyShader::drawSettings() {
  CommonViews::Title("Synthfly");
  CommonViews::SmallTitle("Core Parameters");
  // The rows follow the order of this list, not that of the settings' own list; a new parameter
  // needs adding here or below to be shown.
  for (auto &parameter : {settings->planeDistance, settings->maxPlanes, settings->fadeStart, settings->alphaCutoff})
    CommonViews::FloatParameter(parameter, oscillatorFor(parameter));
  CommonViews::SmallTitle("Effect Parameters");
  for (auto &parameter : {settings->octaveScale, settings->frequencyScale, settings->channelHeight, settings->sunScale})
    CommonViews::FloatParameter(parameter, oscillatorFor(parameter));
}
