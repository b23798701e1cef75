#include "graph/ShaderFactory.h"
#include "shaders/effects/BlurShader.h"
#include "shaders/effects/ColorStepperShader.h"
#include "shaders/effects/DoubleBlurShader.h"
#include "shaders/effects/HSBShader.h"
#include "shaders/effects/MirrorShader.h"
#include "shaders/effects/OnOffShader.h"
#include "shaders/effects/OutlineShader.h"
#include "shaders/effects/PaintShader.h"
#include "shaders/effects/PixelShader.h"
#include "shaders/effects/SixteenBitShader.h"
#include "shaders/effects/SolidColorShader.h"

void addEffectFactoryRows(std::map<int, ShaderMaker> &rows) {
  rows[ShaderTypeHSB] = makeShaderOfType<ShaderTypeHSB, HSBSettings, HSBShader>;
  rows[ShaderTypeBlur] = makeShaderOfType<ShaderTypeBlur, BlurSettings, BlurShader>;
  rows[ShaderTypePixel] = makeShaderOfType<ShaderTypePixel, PixelSettings, PixelShader>;
  rows[ShaderTypeMirror] = makeShaderOfType<ShaderTypeMirror, MirrorSettings, MirrorShader>;
  rows[ShaderTypeSixteenBit] = makeShaderOfType<ShaderTypeSixteenBit, SixteenBitSettings, SixteenBitShader>;
  rows[ShaderTypeSolidColor] = makeShaderOfType<ShaderTypeSolidColor, SolidColorSettings, SolidColorShader>;
  rows[ShaderTypePaint] = makeShaderOfType<ShaderTypePaint, PaintSettings, PaintShader>;
  rows[ShaderTypeColorStepper] = makeShaderOfType<ShaderTypeColorStepper, ColorStepperSettings, ColorStepperShader>;
  rows[ShaderTypeOnOff] = makeShaderOfType<ShaderTypeOnOff, OnOffSettings, OnOffShader>;
  rows[ShaderTypeDoubleBlur] = makeShaderOfType<ShaderTypeDoubleBlur, DoubleBlurSettings, DoubleBlurShader>;
  rows[ShaderTypeOutline] = makeShaderOfType<ShaderTypeOutline, OutlineSettings, OutlineShader>;
}
