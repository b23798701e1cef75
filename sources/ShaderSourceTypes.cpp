#include "sources/ShaderSourceTypes.h"

namespace {
// By code: the ShaderType, the catalogue category and the place in the catalogue's order.
const ShaderSourceRow Rows[ShaderSourceTypeCount] = {
    {ShaderTypeFrequencyVisualizer, "Audio Reactive", 58},  // 0 "Frequency Visualizer"
    {ShaderTypeCurlySquares, "Psychedelic", 3},  // 1 "Curly"
    {ShaderTypePlasmaTwo, "Textured", 47},  // 2 "Plasma Two"
    {ShaderTypeDancingSquares, "Psychedelic", 4},  // 3 "Dancing Squares"
    {ShaderTypeTissue, "Psychedelic", 19},  // 4 "Tissue"
    {ShaderTypePsycurves, "Psychedelic", 11},  // 5 "Psycurves"
    {ShaderTypeTriangleMap, "Scenic", 34},  // 6 "Triangle Land"
    {ShaderTypeDisco, "Psychedelic", 7},  // 7 "Disco"
    {ShaderTypeOctahedron, "Shapes & Solids", 72},  // 8 "Octahedron"
    {ShaderTypeRubiks, "Psychedelic", 14},  // 9 "Rubiks"
    {ShaderTypeMountains, "Scenic", 33},  // 10 "Mountains"
    {ShaderTypeNone, "Particles", -1},  // 11 "Select Shader"
    {ShaderTypePlasma, "Textured", 46},  // 12 "Plasma"
    {ShaderTypeFractal, "Textured", 42},  // 13 "Fractal"
    {ShaderTypeFuji, "Scenic", 27},  // 14 "Fuji"
    {ShaderTypeCloud, "Scenic", 22},  // 15 "Clouds"
    {ShaderTypeMelt, "Psychedelic", 8},  // 16 "Melter"
    {ShaderTypeRings, "Psychedelic", 13},  // 17 "Rings"
    {ShaderTypeAudioWaveform, "Audio Reactive", 61},  // 18 "Waveform"
    {ShaderTypeAudioBumper, "Audio Reactive", 54},  // 19 "Bumper"
    {ShaderTypeAudioMountains, "Audio Reactive", 59},  // 20 "Mountains"
    {ShaderTypeGalaxy, "Scenic", 28},  // 21 "Galaxy"
    {ShaderTypeWarp, "Textured", 49},  // 22 "Warp"
    {ShaderTypeHilbert, "Psychedelic", -1},  // 23 "Hilbert"
    {ShaderTypeSolidColor, "Shapes & Solids", 70},  // 24 "Color Overlay"
    {ShaderTypeVertex, "Scenic", 35},  // 25 "Vertex"
    {ShaderTypeLimbo, "Scenic", 31},  // 26 "Limbo"
    {ShaderTypeNone, "Unknown", -1},  // 27 "Select Shader"
    {ShaderTypeSmokeRing, "Psychedelic", 15},  // 28 "Smoke Ring"
    {ShaderTypeSwirlingSoul, "Psychedelic", 16},  // 29 "Swirling Soul"
    {ShaderTypeGyroids, "Scenic", 30},  // 30 "Gyroids"
    {ShaderTypeGridRun, "Textured", 40},  // 31 "Cyber Run"
    {ShaderTypeFullHouse, "Particles", 67},  // 32 "Full House"
    {ShaderTypeReflector, "Psychedelic", 12},  // 33 "Reflector"
    {ShaderTypeWarpspeed, "Scenic", 36},  // 34 "Warpspeed"
    {ShaderTypeCore, "Scenic", 25},  // 35 "Core"
    {ShaderTypeTwistedCubes, "Psychedelic", 21},  // 36 "Vortex Cubes"
    {ShaderTypeTwistedTrip, "Psychedelic", 20},  // 37 "Twister"
    {ShaderTypeDirtyPlasma, "Psychedelic", 6},  // 38 "DirtyPlasma"
    {ShaderTypeIsoFract, "Textured", 44},  // 39 "Isofractal"
    {ShaderTypeMotionBlurTexture, "Scenic", 32},  // 40 "Motion Blur"
    {ShaderTypeWelcomeRings, "Particles", 68},  // 41 "Glowing Rings"
    {ShaderTypeMist, "Psychedelic", 9},  // 42 "Mist"
    {ShaderTypeFibers, "Textured", 41},  // 43 "Fibers"
    {ShaderTypeChromeGrill, "Textured", 38},  // 44 "Chrome Grill"
    {ShaderTypeGlitchAudio, "Unknown", -1},  // 45 "Glitch Audio"
    {ShaderTypeCosmos, "Textured", 39},  // 46 "Cosmos"
    {ShaderTypeFloatingSparks, "Particles", 66},  // 47 "Floating Sparks"
    {ShaderTypeAudioBlocks, "Audio Reactive", 53},  // 48 "Blocks"
    {ShaderTypeCloudyShapes, "Scenic", 23},  // 49 "Cloudy Shapes"
    {ShaderTypeSpaceRings, "Particles", 69},  // 50 "Space Rings"
    {ShaderTypeUnknownPleasures, "Psychedelic", 2},  // 51 "Britpop"
    {ShaderTypeFractalAudio, "Audio Reactive", 57},  // 52 "Fractal"
    {ShaderTypeFlickerAudio, "Audio Reactive", 56},  // 53 "Flicker Audio"
    {ShaderTypeDiscoAudio, "Audio Reactive", 55},  // 54 "Disco Audio"
    {ShaderTypeColorWheel, "Particles", 63},  // 55 "ColorWheel"
    {ShaderTypePerplexion, "Psychedelic", 10},  // 56 "Perplexion"
    {ShaderTypeOctagrams, "Textured", 45},  // 57 "Octagrams"
    {ShaderTypeHeptagons, "Textured", 43},  // 58 "Heptagons"
    {ShaderTypeBreathe, "Textured", 37},  // 59 "Breathe"
    {ShaderTypeAerogel, "Psychedelic", 1},  // 60 "Aerogel"
    {ShaderTypeDiffractor, "Psychedelic", 5},  // 61 "Diffractor"
    {ShaderTypePlasmor, "Textured", 48},  // 62 "Plasmor"
    {ShaderTypeColoredDrops, "Particles", 64},  // 63 "Colored Drops"
    {ShaderTypeSimpleShape, "Shapes & Solids", 74},  // 64 "Simple Shape"
    {ShaderTypeSimpleBars, "Shapes & Solids", 73},  // 65 "Simple Bars"
    {ShaderTypeSpiral, "Shapes & Solids", 75},  // 66 "Spiral"
    {ShaderTypeCompanions, "Scenic", 24},  // 67 "Companions"
    {ShaderTypePixelAudioParty, "Audio Reactive", 60},  // 68 "PixelAudioParty"
    {ShaderTypeCloudyTunnel, "Unknown", -1},  // 69 "CloudyTunnel"
    {ShaderTypeFireflies, "Unknown", -1},  // 70 "Fireflies"
    {ShaderTypeAccretion, "Psychedelic", 0},  // 71 "Accretion"
    {ShaderTypeFlaming, "Scenic", 26},  // 72 "Flaming"
    {ShaderTypeGlowBeat, "Unknown", -1},  // 73 "GlowBeat"
    {ShaderTypeSynthwave, "Psychedelic", 18},  // 74 "Synthwave"
    {ShaderTypeGlassy, "Scenic", 29},  // 75 "Glassy"
    {ShaderTypeNone, "Unknown", -1},  // 76 "Select Shader"
    {ShaderTypeSynthfly, "Psychedelic", 17},  // 77 "Synthfly"
    {ShaderTypeElectricEels, "Particles", 65},  // 78 "ElectricEels"
    {ShaderTypeBubbles, "Particles", 62},  // 79 "Bubbles"
    {ShaderTypeAudioBall, "Audio Reactive", 50},  // 80 "AudioBall"
    {ShaderTypeAudioGlowBars, "Audio Reactive", 51},  // 81 "AudioGlowBars"
    {ShaderTypeLava, "Shapes & Solids", 71},  // 82 "Lava"
    {ShaderTypeAudioOscillator, "Audio Reactive", -1},  // 83 "AudioOscillator"
    {ShaderTypeAudioGraph, "Audio Reactive", 52},  // 84 "AudioGraph"
};
const ShaderSourceRow Unknown = {ShaderTypeNone, "Unknown", -1};
} // namespace

const ShaderSourceRow &shaderSourceRow(ShaderSourceType code) {
  return code >= 0 && code < ShaderSourceTypeCount ? Rows[code] : Unknown;
}

ShaderType shaderTypeForShaderSourceType(ShaderSourceType code) { return shaderSourceRow(code).shaderType; }

std::string shaderSourceTypeName(ShaderSourceType code) { return shaderTypeName(shaderTypeForShaderSourceType(code)); }

bool shaderSourceTypeHasGenerator(ShaderSourceType code) {
  return code >= 0 && code < ShaderSourceTypeCount && code != 27 && code != 45 && code != 76;
}

ShaderSourceType shaderSourceTypeForGenerator(ShaderType type) {
  for (ShaderSourceType code = 0; code < ShaderSourceTypeCount; ++code)
    if (shaderSourceTypeHasGenerator(code) && shaderTypeForShaderSourceType(code) == type) return code;
  return ShaderSourceTypeEmpty;
}
