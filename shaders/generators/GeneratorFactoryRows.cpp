#include "graph/ShaderFactory.h"
#include "shaders/generators/BackgroundShader.h"
#include "shaders/generators/CloudyTunnelShader.h"
#include "shaders/generators/DiffusionShader.h"
#include "shaders/generators/FirefliesShader.h"
#include "shaders/generators/GlowBeatShader.h"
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

// The generator catalogue's rows; each generator class adds its own here.
void addGeneratorFactoryRows(std::map<int, ShaderMaker> &rows) {
  rows[ShaderTypeOctahedron] = makeShaderOfType<ShaderTypeOctahedron, OctahedronSettings, OctahedronShader>;
  rows[ShaderTypeSimpleShape] = makeShaderOfType<ShaderTypeSimpleShape, SimpleShapeSettings, SimpleShapeShader>;
  rows[ShaderTypeBackground] = makeShaderOfType<ShaderTypeBackground, BackgroundSettings, BackgroundShader>;
  rows[ShaderTypeSimpleBars] = makeShaderOfType<ShaderTypeSimpleBars, SimpleBarsSettings, SimpleBarsShader>;
  rows[ShaderTypeSpiral] = makeShaderOfType<ShaderTypeSpiral, SpiralSettings, SpiralShader>;
  rows[ShaderTypeWavy] = makeShaderOfType<ShaderTypeWavy, WavySettings, WavyShader>;
  rows[ShaderTypeCloudyTunnel] = makeShaderOfType<ShaderTypeCloudyTunnel, CloudyTunnelSettings, CloudyTunnelShader>;
  rows[ShaderTypeFireflies] = makeShaderOfType<ShaderTypeFireflies, FirefliesSettings, FirefliesShader>;
  rows[ShaderTypeGodRay] = makeShaderOfType<ShaderTypeGodRay, GodRaySettings, GodRayShader>;
  rows[ShaderTypeGlowBeat] = makeShaderOfType<ShaderTypeGlowBeat, GlowBeatSettings, GlowBeatShader>;
  rows[ShaderTypeSpectrumClash] =
      makeShaderOfType<ShaderTypeSpectrumClash, SpectrumClashSettings, SpectrumClashShader>;
  rows[ShaderTypeDiffusion] = makeShaderOfType<ShaderTypeDiffusion, DiffusionSettings, DiffusionShader>;
  rows[ShaderTypeLava] = makeShaderOfType<ShaderTypeLava, LavaSettings, LavaShader>;
  rows[ShaderTypeRubiks] = makeShaderOfType<ShaderTypeRubiks, RubiksSettings, RubiksShader>;
  rows[ShaderTypeDisco] = makeShaderOfType<ShaderTypeDisco, DiscoSettings, DiscoShader>;
  rows[ShaderTypeTissue] = makeShaderOfType<ShaderTypeTissue, TissueSettings, TissueShader>;
  rows[ShaderTypePerplexion] = makeShaderOfType<ShaderTypePerplexion, PerplexionSettings, PerplexionShader>;
}
