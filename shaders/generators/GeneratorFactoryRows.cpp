/*
 * Fills a map from shader type number to the maker for that generator, so a caller can create a
 * shader knowing only its number. The function writes into the caller's map and builds no shader
 * itself. Each row names a makeShaderOfType instantiation with the type, the settings class and
 * the shader class. The rows do not depend on one another, so their order carries no meaning.
 */
#include "graph/ShaderFactory.h"
#include "shaders/generators/BackgroundShader.h"
#include "shaders/generators/CloudyTunnelShader.h"
#include "shaders/generators/DiffusionShader.h"
#include "shaders/generators/FirefliesShader.h"
#include "shaders/generators/GlowBeatShader.h"
#include "shaders/generators/DirtyPlasmaShader.h"
#include "shaders/generators/HilbertShader.h"
#include "shaders/generators/SwirlingSoulShader.h"
#include "shaders/generators/CurlySquaresShader.h"
#include "shaders/generators/DancingSquaresShader.h"
#include "shaders/generators/PsycurvesShader.h"
#include "shaders/generators/MeltShader.h"
#include "shaders/generators/RingsShader.h"
#include "shaders/generators/SynthflyShader.h"
#include "shaders/generators/DiffractorShader.h"
#include "shaders/generators/SynthwaveShader.h"
#include "shaders/generators/AccretionShader.h"
#include "shaders/generators/AerogelShader.h"
#include "shaders/generators/MistShader.h"
#include "shaders/generators/UnknownPleasuresShader.h"
#include "shaders/generators/TwistedCubesShader.h"
#include "shaders/generators/ReflectorShader.h"
#include "shaders/generators/SmokeRingShader.h"
#include "shaders/generators/TwistedTripShader.h"
#include "shaders/generators/PerplexionShader.h"
#include "shaders/generators/TissueShader.h"
#include "shaders/generators/DiscoShader.h"
#include "shaders/generators/RubiksShader.h"
#include "shaders/generators/GodRayShader.h"
#include "shaders/generators/LavaShader.h"
#include "shaders/generators/OctahedronShader.h"
#include "shaders/generators/SimpleBarsShader.h"
#include "shaders/generators/SimpleShapeShader.h"
#include "shaders/generators/SpectrumClashShader.h"
#include "shaders/generators/SpiralShader.h"
#include "shaders/generators/WavyShader.h"
#include "shaders/generators/PlasmaShader.h"
#include "shaders/generators/FractalShader.h"
#include "shaders/generators/PlasmaTwoShader.h"
#include "shaders/generators/WarpShader.h"
#include "shaders/generators/GridRunShader.h"
#include "shaders/generators/IsoFractShader.h"
#include "shaders/generators/FibersShader.h"
#include "shaders/generators/ChromeGrillShader.h"
#include "shaders/generators/CosmosShader.h"
#include "shaders/generators/OctagramsShader.h"
#include "shaders/generators/HeptagonsShader.h"
#include "shaders/generators/BreatheShader.h"
#include "shaders/generators/PlasmorShader.h"
#include "shaders/generators/GalaxyShader.h"
#include "shaders/generators/MountainsShader.h"
#include "shaders/generators/FujiShader.h"
#include "shaders/generators/CloudShader.h"
#include "shaders/generators/TriangleMapShader.h"
#include "shaders/generators/VertexShader.h"
#include "shaders/generators/LimboShader.h"
#include "shaders/generators/GyroidsShader.h"
#include "shaders/generators/WarpspeedShader.h"
#include "shaders/generators/CoreShader.h"
#include "shaders/generators/MotionBlurTextureShader.h"
#include "shaders/generators/CloudyShapesShader.h"
#include "shaders/generators/CompanionsShader.h"
#include "shaders/generators/FlamingShader.h"
#include "shaders/generators/GlassyShader.h"
#include "shaders/generators/AudioWaveformShader.h"
#include "shaders/generators/AudioBumperShader.h"
#include "shaders/generators/AudioMountainsShader.h"
#include "shaders/generators/FrequencyVisualizerShader.h"
#include "shaders/generators/AudioBlocksShader.h"
#include "shaders/generators/FractalAudioShader.h"
#include "shaders/generators/FlickerAudioShader.h"
#include "shaders/generators/DiscoAudioShader.h"
#include "shaders/generators/PixelAudioPartyShader.h"
#include "shaders/generators/AudioBallShader.h"
#include "shaders/generators/AudioGlowBarsShader.h"
#include "shaders/generators/AudioOscillatorShader.h"
#include "shaders/generators/AudioGraphShader.h"
#include "shaders/generators/FullHouseShader.h"
#include "shaders/generators/WelcomeRingsShader.h"
#include "shaders/generators/FloatingSparksShader.h"
#include "shaders/generators/SpaceRingsShader.h"
#include "shaders/generators/ColorWheelShader.h"
#include "shaders/generators/ColoredDropsShader.h"
#include "shaders/generators/ElectricEelsShader.h"
#include "shaders/generators/BubblesShader.h"

// The generator catalogue's rows; each generator class adds its own here.
void addGeneratorFactoryRows(std::map<int, ShaderMaker> &rows) {
  // The type appears twice, as the key and as the first template argument, and the two must agree.
  // The map accepts any int as key, so a mismatch would compile. Assigning through the index adds
  // a missing key and replaces an existing one, so a repeated key would silently keep only the
  // later row.
  rows[ShaderTypeOctahedron] = makeShaderOfType<ShaderTypeOctahedron, OctahedronSettings, OctahedronShader>;
  rows[ShaderTypeSimpleShape] = makeShaderOfType<ShaderTypeSimpleShape, SimpleShapeSettings, SimpleShapeShader>;
  rows[ShaderTypeBackground] = makeShaderOfType<ShaderTypeBackground, BackgroundSettings, BackgroundShader>;
  rows[ShaderTypeSimpleBars] = makeShaderOfType<ShaderTypeSimpleBars, SimpleBarsSettings, SimpleBarsShader>;
  rows[ShaderTypeSpiral] = makeShaderOfType<ShaderTypeSpiral, SpiralSettings, SpiralShader>;
  rows[ShaderTypeWavy] = makeShaderOfType<ShaderTypeWavy, WavySettings, WavyShader>;
  rows[ShaderTypeCloudyTunnel] = makeShaderOfType<ShaderTypeCloudyTunnel, CloudyTunnelSettings, CloudyTunnelShader>;
  // FirefliesShader takes its time from the application clock. Nothing in the row says so; such
  // differences live in the class's overrides.
  rows[ShaderTypeFireflies] = makeShaderOfType<ShaderTypeFireflies, FirefliesSettings, FirefliesShader>;
  rows[ShaderTypeGodRay] = makeShaderOfType<ShaderTypeGodRay, GodRaySettings, GodRayShader>;
  rows[ShaderTypeGlowBeat] = makeShaderOfType<ShaderTypeGlowBeat, GlowBeatSettings, GlowBeatShader>;
  // Wrapped for width only; it has the same form as its neighbours.
  rows[ShaderTypeSpectrumClash] =
      makeShaderOfType<ShaderTypeSpectrumClash, SpectrumClashSettings, SpectrumClashShader>;
  rows[ShaderTypeDiffusion] = makeShaderOfType<ShaderTypeDiffusion, DiffusionSettings, DiffusionShader>;
  rows[ShaderTypeLava] = makeShaderOfType<ShaderTypeLava, LavaSettings, LavaShader>;
  rows[ShaderTypeRubiks] = makeShaderOfType<ShaderTypeRubiks, RubiksSettings, RubiksShader>;
  // DiscoShader's constructor accepts only a DiscoSettings pointer, so naming another generator's
  // settings here would fail to build. Its type() returns the same ShaderTypeDisco used as the
  // key, which lets a finished shader be traced back to its row.
  rows[ShaderTypeDisco] = makeShaderOfType<ShaderTypeDisco, DiscoSettings, DiscoShader>;
  rows[ShaderTypeTissue] = makeShaderOfType<ShaderTypeTissue, TissueSettings, TissueShader>;
  rows[ShaderTypePerplexion] = makeShaderOfType<ShaderTypePerplexion, PerplexionSettings, PerplexionShader>;
  rows[ShaderTypeTwistedTrip] = makeShaderOfType<ShaderTypeTwistedTrip, TwistedTripSettings, TwistedTripShader>;
  rows[ShaderTypeSmokeRing] = makeShaderOfType<ShaderTypeSmokeRing, SmokeRingSettings, SmokeRingShader>;
  rows[ShaderTypeReflector] = makeShaderOfType<ShaderTypeReflector, ReflectorSettings, ReflectorShader>;
  rows[ShaderTypeTwistedCubes] = makeShaderOfType<ShaderTypeTwistedCubes, TwistedCubesSettings, TwistedCubesShader>;
  // Like its neighbours, this only names the instantiation; there are no call brackets, so nothing
  // is constructed while the map is filled.
  rows[ShaderTypeUnknownPleasures] = makeShaderOfType<ShaderTypeUnknownPleasures, UnknownPleasuresSettings, UnknownPleasuresShader>;
  rows[ShaderTypeMist] = makeShaderOfType<ShaderTypeMist, MistSettings, MistShader>;
  rows[ShaderTypeAerogel] = makeShaderOfType<ShaderTypeAerogel, AerogelSettings, AerogelShader>;
  rows[ShaderTypeAccretion] = makeShaderOfType<ShaderTypeAccretion, AccretionSettings, AccretionShader>;
  rows[ShaderTypeSynthwave] = makeShaderOfType<ShaderTypeSynthwave, SynthwaveSettings, SynthwaveShader>;
  rows[ShaderTypeDiffractor] = makeShaderOfType<ShaderTypeDiffractor, DiffractorSettings, DiffractorShader>;
  rows[ShaderTypeSynthfly] = makeShaderOfType<ShaderTypeSynthfly, SynthflySettings, SynthflyShader>;
  rows[ShaderTypeRings] = makeShaderOfType<ShaderTypeRings, RingsSettings, RingsShader>;
  rows[ShaderTypeMelt] = makeShaderOfType<ShaderTypeMelt, MeltSettings, MeltShader>;
  rows[ShaderTypePsycurves] = makeShaderOfType<ShaderTypePsycurves, PsycurvesSettings, PsycurvesShader>;
  rows[ShaderTypeCurlySquares] = makeShaderOfType<ShaderTypeCurlySquares, CurlySquaresSettings, CurlySquaresShader>;
  rows[ShaderTypeSwirlingSoul] = makeShaderOfType<ShaderTypeSwirlingSoul, SwirlingSoulSettings, SwirlingSoulShader>;
  rows[ShaderTypeHilbert] = makeShaderOfType<ShaderTypeHilbert, HilbertSettings, HilbertShader>;
  // One of several similar names, with Plasma, PlasmaTwo and Plasmor further down. They are
  // separate keys with separate classes, so check all three arguments when copying a row.
  rows[ShaderTypeDirtyPlasma] = makeShaderOfType<ShaderTypeDirtyPlasma, DirtyPlasmaSettings, DirtyPlasmaShader>;
  // GalaxySettings takes a name as a third constructor argument, while FirefliesSettings above
  // takes only an id and JSON. The one template serves both forms, so a new settings class may use
  // either.
  rows[ShaderTypeGalaxy] = makeShaderOfType<ShaderTypeGalaxy, GalaxySettings, GalaxyShader>;
  rows[ShaderTypeMountains] = makeShaderOfType<ShaderTypeMountains, MountainsSettings, MountainsShader>;
  // Fuji's shader reports no inputs, and its settings use the constructor with a name. Neither
  // needs special treatment in the row.
  rows[ShaderTypeFuji] = makeShaderOfType<ShaderTypeFuji, FujiSettings, FujiShader>;
  // Distinct from CloudyTunnel above and CloudyShapes below, which have keys of their own.
  rows[ShaderTypeCloud] = makeShaderOfType<ShaderTypeCloud, CloudSettings, CloudShader>;
  rows[ShaderTypeTriangleMap] = makeShaderOfType<ShaderTypeTriangleMap, TriangleMapSettings, TriangleMapShader>;
  // VertexShader here is a generator class from shaders/generators, not the graphics pipeline
  // stage of that name.
  rows[ShaderTypeVertex] = makeShaderOfType<ShaderTypeVertex, VertexSettings, VertexShader>;
  rows[ShaderTypeLimbo] = makeShaderOfType<ShaderTypeLimbo, LimboSettings, LimboShader>;
  rows[ShaderTypeGyroids] = makeShaderOfType<ShaderTypeGyroids, GyroidsSettings, GyroidsShader>;
  // Not to be confused with ShaderTypeWarp, which has its own row below.
  rows[ShaderTypeWarpspeed] = makeShaderOfType<ShaderTypeWarpspeed, WarpspeedSettings, WarpspeedShader>;
  rows[ShaderTypeCore] = makeShaderOfType<ShaderTypeCore, CoreSettings, CoreShader>;
  rows[ShaderTypeMotionBlurTexture] = makeShaderOfType<ShaderTypeMotionBlurTexture, MotionBlurTextureSettings, MotionBlurTextureShader>;
  rows[ShaderTypeCloudyShapes] = makeShaderOfType<ShaderTypeCloudyShapes, CloudyShapesSettings, CloudyShapesShader>;
  rows[ShaderTypeCompanions] = makeShaderOfType<ShaderTypeCompanions, CompanionsSettings, CompanionsShader>;
  // FlamingSettings only names the shared single-value settings. It still needs to be a class of
  // its own, as FlamingShader's constructor asks for that exact type.
  rows[ShaderTypeFlaming] = makeShaderOfType<ShaderTypeFlaming, FlamingSettings, FlamingShader>;
  rows[ShaderTypeGlassy] = makeShaderOfType<ShaderTypeGlassy, GlassySettings, GlassyShader>;
  rows[ShaderTypePlasma] = makeShaderOfType<ShaderTypePlasma, PlasmaSettings, PlasmaShader>;
  // Another generator without an input pin. Its settings take the name from the maker, whereas
  // FractalAudio below is an unrelated pair of classes that fixes its own name.
  rows[ShaderTypeFractal] = makeShaderOfType<ShaderTypeFractal, FractalSettings, FractalShader>;
  rows[ShaderTypePlasmaTwo] = makeShaderOfType<ShaderTypePlasmaTwo, PlasmaTwoSettings, PlasmaTwoShader>;
  rows[ShaderTypeWarp] = makeShaderOfType<ShaderTypeWarp, WarpSettings, WarpShader>;
  rows[ShaderTypeGridRun] = makeShaderOfType<ShaderTypeGridRun, GridRunSettings, GridRunShader>;
  rows[ShaderTypeIsoFract] = makeShaderOfType<ShaderTypeIsoFract, IsoFractSettings, IsoFractShader>;
  // Fibers follows the same pattern as Flaming: a thin settings class paired with a shader that
  // asks for it by type.
  rows[ShaderTypeFibers] = makeShaderOfType<ShaderTypeFibers, FibersSettings, FibersShader>;
  rows[ShaderTypeChromeGrill] = makeShaderOfType<ShaderTypeChromeGrill, ChromeGrillSettings, ChromeGrillShader>;
  rows[ShaderTypeCosmos] = makeShaderOfType<ShaderTypeCosmos, CosmosSettings, CosmosShader>;
  rows[ShaderTypeOctagrams] = makeShaderOfType<ShaderTypeOctagrams, OctagramsSettings, OctagramsShader>;
  rows[ShaderTypeHeptagons] = makeShaderOfType<ShaderTypeHeptagons, HeptagonsSettings, HeptagonsShader>;
  rows[ShaderTypeBreathe] = makeShaderOfType<ShaderTypeBreathe, BreatheSettings, BreatheShader>;
  rows[ShaderTypePlasmor] = makeShaderOfType<ShaderTypePlasmor, PlasmorSettings, PlasmorShader>;
  // Shares half its name with CurlySquares above, but not its key or classes.
  rows[ShaderTypeDancingSquares] = makeShaderOfType<ShaderTypeDancingSquares, DancingSquaresSettings, DancingSquaresShader>;
  rows[ShaderTypeAudioWaveform] = makeShaderOfType<ShaderTypeAudioWaveform, AudioWaveformSettings, AudioWaveformShader>;
  rows[ShaderTypeAudioBumper] = makeShaderOfType<ShaderTypeAudioBumper, AudioBumperSettings, AudioBumperShader>;
  rows[ShaderTypeAudioMountains] = makeShaderOfType<ShaderTypeAudioMountains, AudioMountainsSettings, AudioMountainsShader>;
  // The shader looks up the selected audio source itself whenever it sets its uniforms. The row
  // therefore passes no source, and one can be chosen or changed after the shader is made.
  rows[ShaderTypeFrequencyVisualizer] = makeShaderOfType<ShaderTypeFrequencyVisualizer, FrequencyVisualizerSettings, FrequencyVisualizerShader>;
  rows[ShaderTypeAudioBlocks] = makeShaderOfType<ShaderTypeAudioBlocks, AudioBlocksSettings, AudioBlocksShader>;
  // Also finds its audio source at drawing time. It reads mel bands rather than the 256-value
  // spectrum used by FrequencyVisualizer and FlickerAudio.
  rows[ShaderTypeFractalAudio] = makeShaderOfType<ShaderTypeFractalAudio, FractalAudioSettings, FractalAudioShader>;
  // The settings name themselves "FlickerAudio" and the shader passes "Flicker Audio" to its base.
  // Neither string takes part in this lookup, which goes by number alone.
  rows[ShaderTypeFlickerAudio] = makeShaderOfType<ShaderTypeFlickerAudio, FlickerAudioSettings, FlickerAudioShader>;
  // A separate generator from Disco above, with its own key, settings and shader.
  rows[ShaderTypeDiscoAudio] = makeShaderOfType<ShaderTypeDiscoAudio, DiscoAudioSettings, DiscoAudioShader>;
  rows[ShaderTypePixelAudioParty] = makeShaderOfType<ShaderTypePixelAudioParty, PixelAudioPartySettings, PixelAudioPartyShader>;
  rows[ShaderTypeAudioBall] = makeShaderOfType<ShaderTypeAudioBall, AudioBallSettings, AudioBallShader>;
  rows[ShaderTypeAudioGlowBars] = makeShaderOfType<ShaderTypeAudioGlowBars, AudioGlowBarsSettings, AudioGlowBarsShader>;
  rows[ShaderTypeAudioOscillator] = makeShaderOfType<ShaderTypeAudioOscillator, AudioOscillatorSettings, AudioOscillatorShader>;
  rows[ShaderTypeAudioGraph] = makeShaderOfType<ShaderTypeAudioGraph, AudioGraphSettings, AudioGraphShader>;
  // FullHouseShader replaces shade and draws its circles directly instead of running a program. It
  // is made the same way as the rest, but needs its setup to run before it draws: without seeds
  // the trail count is 0 and no circles appear.
  rows[ShaderTypeFullHouse] = makeShaderOfType<ShaderTypeFullHouse, FullHouseSettings, FullHouseShader>;
  rows[ShaderTypeWelcomeRings] = makeShaderOfType<ShaderTypeWelcomeRings, WelcomeRingsSettings, WelcomeRingsShader>;
  // "Floating Sparks" is written with a space in both settings and shader, unlike the type's name;
  // the key here is the number, so the spelling has no effect on the lookup.
  rows[ShaderTypeFloatingSparks] = makeShaderOfType<ShaderTypeFloatingSparks, FloatingSparksSettings, FloatingSparksShader>;
  rows[ShaderTypeSpaceRings] = makeShaderOfType<ShaderTypeSpaceRings, SpaceRingsSettings, SpaceRingsShader>;
  rows[ShaderTypeColorWheel] = makeShaderOfType<ShaderTypeColorWheel, ColorWheelSettings, ColorWheelShader>;
  rows[ShaderTypeColoredDrops] = makeShaderOfType<ShaderTypeColoredDrops, ColoredDropsSettings, ColoredDropsShader>;
  // Uses the thin settings pattern of Fibers and Flaming.
  rows[ShaderTypeElectricEels] = makeShaderOfType<ShaderTypeElectricEels, ElectricEelsSettings, ElectricEelsShader>;
  // A further generator needs its header included above and a row like this one, with a type
  // number that no other row uses. Without the row its class may compile, but this function gives
  // the map no way to make it.
  rows[ShaderTypeBubbles] = makeShaderOfType<ShaderTypeBubbles, BubblesSettings, BubblesShader>;
}
