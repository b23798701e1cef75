/*
 * Ties the audio glitch settings to their program and wraps the base shade so that a sound source
 * is at hand while uniforms are sent.
 */
#pragma once
#include "shaders/effects/EffectShader.h"
#include "shaders/effects/GlitchAudioSettings.h"

// Enough for a shared_ptr member; code that reads the source needs the full type.
class AudioSource;

class GlitchAudioShader : public EffectShader {
public:
  explicit GlitchAudioShader(GlitchAudioSettings *settings)
      : EffectShader(settings, ShaderTypeGlitchAudio, "shaders/Glitch Audio", NoClear), settings(settings) {}

  GlitchAudioSettings *settings;
  // The selected audio source, held for the length of one shade.
  std::shared_ptr<AudioSource> audioSource;

  void shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) override;
  std::vector<PanelRow> panelRows() override;

protected:
  void sendUniforms(ofFbo &frame) override;
};
