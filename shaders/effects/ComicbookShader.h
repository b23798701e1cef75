/*
 * Node on the shaders/Comicbook program; it declares no panel rows, as its settings have no
 * parameters to show.
 */
#pragma once
#include "shaders/effects/ComicbookSettings.h"
#include "shaders/effects/EffectShader.h"

class ComicbookShader : public EffectShader {
public:
  explicit ComicbookShader(ComicbookSettings *settings)
      : EffectShader(settings, ShaderTypeComicbook, "shaders/Comicbook", NoClear), settings(settings) {}

  ComicbookSettings *settings;

protected:
  void sendUniforms(ofFbo &frame) override;
};
