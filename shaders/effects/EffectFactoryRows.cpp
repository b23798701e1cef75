/*
 * Fills the table that leads from a shader type number to the function that makes that shader.
 * Each row stores one instantiation of makeShaderOfType, naming the type, its settings class and
 * its shader class; filling the table builds no settings or shader objects. The includes matter as
 * much as the rows, because a template that creates objects needs their classes fully defined, and
 * a shader header such as DoubleBlurShader.h brings its settings header along. Rows don't depend
 * on one another, so they are grouped for reading only.
 */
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
#include "shaders/effects/WobbleShader.h"
#include "shaders/effects/SliderShader.h"
#include "shaders/effects/LiquidShader.h"
#include "shaders/effects/SwirlShader.h"
#include "shaders/effects/FishEyeShader.h"
#include "shaders/effects/TileShader.h"
#include "shaders/effects/KaleidoscopeShader.h"
#include "shaders/effects/TripleShader.h"
#include "shaders/effects/AsciiShader.h"
#include "shaders/effects/DitherShader.h"
#include "shaders/effects/HalfToneShader.h"
#include "shaders/effects/CrosshatchShader.h"
#include "shaders/effects/CubifyShader.h"
#include "shaders/effects/OneBitDitherShader.h"
#include "shaders/effects/ComicbookShader.h"
#include "shaders/effects/RGBShiftShader.h"
#include "shaders/effects/RainbowRotatorShader.h"
#include "shaders/effects/SobelShader.h"
#include "shaders/effects/ColorPassShader.h"
#include "shaders/effects/CannyShader.h"
#include "shaders/effects/StellarShader.h"
#include "shaders/effects/StrangeScreenShader.h"
#include "shaders/effects/StrawberryWineShader.h"
#include "shaders/effects/CircleBlurShader.h"
#include "shaders/effects/GlitchShader.h"
#include "shaders/effects/GlitchRGBShader.h"
#include "shaders/effects/PixelPlayShader.h"
#include "shaders/effects/GlitchDigitalShader.h"
#include "shaders/effects/GlitchAudioShader.h"
#include "shaders/effects/WebShader.h"
#include "shaders/effects/ScratchyShader.h"
#include "shaders/effects/AutotangentShader.h"
#include "shaders/effects/VHSShader.h"
#include "shaders/effects/OldTVShader.h"
#include "shaders/effects/RetroPCShader.h"
#include "shaders/effects/GameboyShader.h"
#include "shaders/effects/TransformShader.h"
#include "shaders/effects/RotateShader.h"
#include "shaders/effects/WindowsShader.h"
#include "shaders/effects/SnowfallShader.h"
#include "shaders/effects/BounceShader.h"
#include "shaders/effects/CirclePathShader.h"
#include "shaders/effects/MaskShader.h"
#include "shaders/effects/TextureMaskShader.h"
#include "shaders/effects/LumaMaskMakerShader.h"
#include "shaders/effects/ColorKeyMaskMakerShader.h"
#include "shaders/effects/MixShader.h"
#include "shaders/effects/OverlayShader.h"
#include "shaders/effects/ColorSwapShader.h"
#include "shaders/effects/SlidingFrameShader.h"
#include "shaders/effects/StaticFrameShader.h"
#include "shaders/effects/CircleMixShader.h"
#include "shaders/effects/StageShader.h"
#include "shaders/effects/BlendShader.h"
#include "shaders/effects/MultiMixShader.h"
#include "shaders/effects/PieSplitShader.h"
#include "shaders/effects/SwitcherShader.h"

// Writes into the caller's map and leaves entries under other keys as they are. Assigning through
// operator[] inserts a key that is absent and replaces the maker of one that is present. Calling
// this twice therefore gives the same table, while two rows for one type would silently leave the
// later one in force. A type without a row gets no entry from here.
void addEffectFactoryRows(std::map<int, ShaderMaker> &rows) {
  // The pattern for the rows: the ShaderType on the left converts implicitly to the int key, and
  // the same name is the first template argument. Nothing checks the two against each other, so a
  // copied row with only one of them changed still compiles and files the maker under the wrong
  // number.
  rows[ShaderTypeHSB] = makeShaderOfType<ShaderTypeHSB, HSBSettings, HSBShader>;
  rows[ShaderTypeBlur] = makeShaderOfType<ShaderTypeBlur, BlurSettings, BlurShader>;
  rows[ShaderTypePixel] = makeShaderOfType<ShaderTypePixel, PixelSettings, PixelShader>;
  rows[ShaderTypeMirror] = makeShaderOfType<ShaderTypeMirror, MirrorSettings, MirrorShader>;
  rows[ShaderTypeSixteenBit] = makeShaderOfType<ShaderTypeSixteenBit, SixteenBitSettings, SixteenBitShader>;
  rows[ShaderTypeSolidColor] = makeShaderOfType<ShaderTypeSolidColor, SolidColorSettings, SolidColorShader>;
  rows[ShaderTypePaint] = makeShaderOfType<ShaderTypePaint, PaintSettings, PaintShader>;
  rows[ShaderTypeColorStepper] = makeShaderOfType<ShaderTypeColorStepper, ColorStepperSettings, ColorStepperShader>;
  rows[ShaderTypeOnOff] = makeShaderOfType<ShaderTypeOnOff, OnOffSettings, OnOffShader>;
  // DoubleBlurShader derives straight from Shader, not from EffectShader, yet needs no special
  // row, because it has the same constructor taking a settings pointer. Its type() returns
  // ShaderTypeDoubleBlur directly, and that has to stay equal to the key used here.
  rows[ShaderTypeDoubleBlur] = makeShaderOfType<ShaderTypeDoubleBlur, DoubleBlurSettings, DoubleBlurShader>;
  rows[ShaderTypeOutline] = makeShaderOfType<ShaderTypeOutline, OutlineSettings, OutlineShader>;
  // Distortion, stylising, edge and colour, and screen-look effects.
  rows[ShaderTypeWobble] = makeShaderOfType<ShaderTypeWobble, WobbleSettings, WobbleShader>;
  rows[ShaderTypeSlider] = makeShaderOfType<ShaderTypeSlider, SliderSettings, SliderShader>;
  rows[ShaderTypeLiquid] = makeShaderOfType<ShaderTypeLiquid, LiquidSettings, LiquidShader>;
  rows[ShaderTypeSwirl] = makeShaderOfType<ShaderTypeSwirl, SwirlSettings, SwirlShader>;
  // The type is written in three places that must agree: the key, the template argument and the
  // FishEyeShader constructor, which hands ShaderTypeFishEye to EffectShader for type() to return.
  // Settings and shader must also match, since FishEyeShader accepts only a FishEyeSettings
  // pointer.
  rows[ShaderTypeFishEye] = makeShaderOfType<ShaderTypeFishEye, FishEyeSettings, FishEyeShader>;
  rows[ShaderTypeTile] = makeShaderOfType<ShaderTypeTile, TileSettings, TileShader>;
  rows[ShaderTypeKaleidoscope] = makeShaderOfType<ShaderTypeKaleidoscope, KaleidoscopeSettings, KaleidoscopeShader>;
  rows[ShaderTypeTriple] = makeShaderOfType<ShaderTypeTriple, TripleSettings, TripleShader>;
  rows[ShaderTypeAscii] = makeShaderOfType<ShaderTypeAscii, AsciiSettings, AsciiShader>;
  rows[ShaderTypeDither] = makeShaderOfType<ShaderTypeDither, DitherSettings, DitherShader>;
  rows[ShaderTypeHalfTone] = makeShaderOfType<ShaderTypeHalfTone, HalfToneSettings, HalfToneShader>;
  rows[ShaderTypeCrosshatch] = makeShaderOfType<ShaderTypeCrosshatch, CrosshatchSettings, CrosshatchShader>;
  rows[ShaderTypeCubify] = makeShaderOfType<ShaderTypeCubify, CubifySettings, CubifyShader>;
  // Separate from ShaderTypeDither above: each has its own key, settings and shader class, so
  // changing one row leaves the other alone.
  rows[ShaderTypeOneBitDither] = makeShaderOfType<ShaderTypeOneBitDither, OneBitDitherSettings, OneBitDitherShader>;
  rows[ShaderTypeComicbook] = makeShaderOfType<ShaderTypeComicbook, ComicbookSettings, ComicbookShader>;
  rows[ShaderTypeRGBShift] = makeShaderOfType<ShaderTypeRGBShift, RGBShiftSettings, RGBShiftShader>;
  rows[ShaderTypeRainbowRotator] = makeShaderOfType<ShaderTypeRainbowRotator, RainbowRotatorSettings, RainbowRotatorShader>;
  rows[ShaderTypeSobel] = makeShaderOfType<ShaderTypeSobel, SobelSettings, SobelShader>;
  rows[ShaderTypeColorPass] = makeShaderOfType<ShaderTypeColorPass, ColorPassSettings, ColorPassShader>;
  rows[ShaderTypeCanny] = makeShaderOfType<ShaderTypeCanny, CannySettings, CannyShader>;
  rows[ShaderTypeStellar] = makeShaderOfType<ShaderTypeStellar, StellarSettings, StellarShader>;
  rows[ShaderTypeStrangeScreen] = makeShaderOfType<ShaderTypeStrangeScreen, StrangeScreenSettings, StrangeScreenShader>;
  rows[ShaderTypeStrawberryWine] = makeShaderOfType<ShaderTypeStrawberryWine, StrawberryWineSettings, StrawberryWineShader>;
  rows[ShaderTypeCircleBlur] = makeShaderOfType<ShaderTypeCircleBlur, CircleBlurSettings, CircleBlurShader>;
  // Glitch effects and retro screens.
  rows[ShaderTypeGlitch] = makeShaderOfType<ShaderTypeGlitch, GlitchSettings, GlitchShader>;
  rows[ShaderTypeGlitchRGB] = makeShaderOfType<ShaderTypeGlitchRGB, GlitchRGBSettings, GlitchRGBShader>;
  rows[ShaderTypePixelPlay] = makeShaderOfType<ShaderTypePixelPlay, PixelPlaySettings, PixelPlayShader>;
  rows[ShaderTypeGlitchDigital] = makeShaderOfType<ShaderTypeGlitchDigital, GlitchDigitalSettings, GlitchDigitalShader>;
  // GlitchAudioSettings is constructed from an id and JSON and names itself "GlitchAudio", whereas
  // FishEyeSettings also takes a name. Both kinds are handed to the same template, so a change to
  // how settings are built must keep both constructor forms working.
  rows[ShaderTypeGlitchAudio] = makeShaderOfType<ShaderTypeGlitchAudio, GlitchAudioSettings, GlitchAudioShader>;
  rows[ShaderTypeWeb] = makeShaderOfType<ShaderTypeWeb, WebSettings, WebShader>;
  rows[ShaderTypeScratchy] = makeShaderOfType<ShaderTypeScratchy, ScratchySettings, ScratchyShader>;
  rows[ShaderTypeAutotangent] = makeShaderOfType<ShaderTypeAutotangent, AutotangentSettings, AutotangentShader>;
  rows[ShaderTypeVHS] = makeShaderOfType<ShaderTypeVHS, VHSSettings, VHSShader>;
  rows[ShaderTypeOldTV] = makeShaderOfType<ShaderTypeOldTV, OldTVSettings, OldTVShader>;
  rows[ShaderTypeRetroPC] = makeShaderOfType<ShaderTypeRetroPC, RetroPCSettings, RetroPCShader>;
  // GameboyShader passes ClearFirst to its base, so it reports through shadeClearsCanvas that it
  // clears the canvas itself; FishEyeShader passes NoClear and reports false. That choice lives in
  // the constructors and needs nothing in the row.
  rows[ShaderTypeGameboy] = makeShaderOfType<ShaderTypeGameboy, GameboySettings, GameboyShader>;
  // Drawn without a program: placement, window and moving copies.
  rows[ShaderTypeTransform] = makeShaderOfType<ShaderTypeTransform, TransformSettings, TransformShader>;
  // For a class built on EffectShader, having no program means passing an empty programPath, which
  // makes setup skip the load; such a class overrides shade, since the base version binds the
  // program.
  rows[ShaderTypeRotate] = makeShaderOfType<ShaderTypeRotate, RotateSettings, RotateShader>;
  rows[ShaderTypeWindows] = makeShaderOfType<ShaderTypeWindows, WindowsSettings, WindowsShader>;
  rows[ShaderTypeSnowfall] = makeShaderOfType<ShaderTypeSnowfall, SnowfallSettings, SnowfallShader>;
  rows[ShaderTypeBounce] = makeShaderOfType<ShaderTypeBounce, BounceSettings, BounceShader>;
  rows[ShaderTypeCirclePath] = makeShaderOfType<ShaderTypeCirclePath, CirclePathSettings, CirclePathShader>;
  // Masks and mixers.
  rows[ShaderTypeMask] = makeShaderOfType<ShaderTypeMask, MaskSettings, MaskShader>;
  rows[ShaderTypeTextureMask] = makeShaderOfType<ShaderTypeTextureMask, TextureMaskSettings, TextureMaskShader>;
  rows[ShaderTypeLumaMaskMaker] = makeShaderOfType<ShaderTypeLumaMaskMaker, LumaMaskMakerSettings, LumaMaskMakerShader>;
  rows[ShaderTypeColorKeyMaskMaker] = makeShaderOfType<ShaderTypeColorKeyMaskMaker, ColorKeyMaskMakerSettings, ColorKeyMaskMakerShader>;
  // A mixer built on EffectShader reports one input unless it overrides inputCount, and it can
  // fetch further frames with inputAt, which gives null for an empty slot.
  rows[ShaderTypeMix] = makeShaderOfType<ShaderTypeMix, MixSettings, MixShader>;
  rows[ShaderTypeOverlay] = makeShaderOfType<ShaderTypeOverlay, OverlaySettings, OverlayShader>;
  rows[ShaderTypeColorSwap] = makeShaderOfType<ShaderTypeColorSwap, ColorSwapSettings, ColorSwapShader>;
  rows[ShaderTypeSlidingFrame] = makeShaderOfType<ShaderTypeSlidingFrame, SlidingFrameSettings, SlidingFrameShader>;
  rows[ShaderTypeStaticFrame] = makeShaderOfType<ShaderTypeStaticFrame, StaticFrameSettings, StaticFrameShader>;
  rows[ShaderTypeCircleMix] = makeShaderOfType<ShaderTypeCircleMix, CircleMixSettings, CircleMixShader>;
  rows[ShaderTypeStage] = makeShaderOfType<ShaderTypeStage, StageSettings, StageShader>;
  rows[ShaderTypeBlend] = makeShaderOfType<ShaderTypeBlend, BlendSettings, BlendShader>;
  rows[ShaderTypeMultiMix] = makeShaderOfType<ShaderTypeMultiMix, MultiMixSettings, MultiMixShader>;
  rows[ShaderTypePieSplit] = makeShaderOfType<ShaderTypePieSplit, PieSplitSettings, PieSplitShader>;
  // A new effect needs its ShaderType value, an include above and a row. Where the row goes
  // doesn't affect lookups, as std::map sorts its entries by key.
  rows[ShaderTypeSwitcher] = makeShaderOfType<ShaderTypeSwitcher, SwitcherSettings, SwitcherShader>;
}
