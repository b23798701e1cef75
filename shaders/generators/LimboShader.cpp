/*
 * Sends the seven settings to the program and draws their panel rows. Both sides use the same
 * parameter objects, so the panel needs no step to hand an edit over. The rows are grouped by
 * wave, ring and colour, not in the order of the settings' list.
 */
#include "shaders/generators/LimboShader.h"

#include "widgets/CommonViews.h"

void LimboShader::setUniforms(ofFbo &) {
  // A name the program does not declare sets nothing, so a uniform must be renamed in both places.
  shader.setUniform1f("colorWarp", settings->colorWarp->value);
  shader.setUniform1f("waveFrequency", settings->waveFrequency->value);
  shader.setUniform1f("waveAmplitude", settings->waveAmplitude->value);
  shader.setUniform1f("ringDensity", settings->ringDensity->value);
  shader.setUniform1f("ringOffset", settings->ringOffset->value);
  shader.setUniform1f("colorSpeed", settings->colorSpeed->value);
  shader.setUniform1f("colorPhase", settings->colorPhase->value);
}

void LimboShader::drawSettings() {
  ImGui::Text("Wave Controls");
  CommonViews::FloatParameter(settings->waveFrequency, settings->waveFrequencyOscillator);
  CommonViews::FloatParameter(settings->waveAmplitude, settings->waveAmplitudeOscillator);
  ImGui::Separator();
  ImGui::Text("Ring Controls");
  CommonViews::FloatParameter(settings->ringDensity, settings->ringDensityOscillator);
  CommonViews::FloatParameter(settings->ringOffset, settings->ringOffsetOscillator);
  ImGui::Separator();
  ImGui::Text("Color Controls");
  CommonViews::FloatParameter(settings->colorWarp, settings->colorWarpOscillator);
  CommonViews::FloatParameter(settings->colorSpeed, settings->colorSpeedOscillator);
  CommonViews::FloatParameter(settings->colorPhase, settings->colorPhaseOscillator);
}
