/*
 * Holds the eleven settings of the Vertex generator and restores them from JSON. VertexShader uses
 * them twice: on the CPU to work out which cells of the net are in view, and as uniforms for its
 * programs. Layer count, speed, rotation and scale therefore have to mean the same in both places.
 */
#pragma once
#include "graph/ShaderSettings.h"

// No oscillators.
class VertexSettings : public ShaderSettings {
public:
  VertexSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        color(std::make_shared<Parameter>("Color", 1.0f, -1.0f, 2.0f, ParameterType_Color)),
        layerCount(std::make_shared<Parameter>("Layer Count", 4.0f, 1.0f, 12.0f)),
        netSpeed(std::make_shared<Parameter>("Net Speed", 1.0f, 0.01f, 5.0f)),
        sparkleIntensity(std::make_shared<Parameter>("Sparkle Intensity", 1.0f, 0.0f, 5.0f)),
        lineThickness(std::make_shared<Parameter>("Line Thickness", 1.0f, 0.1f, 5.0f)),
        netRotation(std::make_shared<Parameter>("Net Rotation", 0.0f, -6.28f, 6.28f)),
        glowStrength(std::make_shared<Parameter>("Glow Strength", 2.0f, 0.0f, 10.0f)),
        colorMode(std::make_shared<Parameter>("Color Mode", 0.0f, 0.0f, 2.0f, ParameterType_Selector)),
        pulseFrequency(std::make_shared<Parameter>("Pulse Frequency", 5.0f, 0.1f, 20.0f)),
        netScale(std::make_shared<Parameter>("Net Scale", 1.0f, 0.1f, 5.0f)),
        edgeFade(std::make_shared<Parameter>("Edge Fade", 1.0f, 0.0f, 5.0f)) {
    // The colour is in the list here, unlike the two of SpiralSettings. The empty braces are the
    // oscillator list.
    listParameters({color, layerCount, netSpeed, sparkleIntensity, lineThickness, netRotation, glowStrength, colorMode,
                    pulseFrequency, netScale, edgeFade},
                   {}, j);
  }

  // Black (the colour a new Parameter has) lets the program choose its own.
  std::shared_ptr<Parameter> color;
  // VertexShader clamps this to 1..12 and drops the fraction when counting layers, so 4.9 gives 4.
  std::shared_ptr<Parameter> layerCount;
  // Multiplied by 0.1 before use, on the CPU and for the programs alike: the default 1 becomes
  // 0.1.
  std::shared_ptr<Parameter> netSpeed;
  std::shared_ptr<Parameter> sparkleIntensity;
  std::shared_ptr<Parameter> lineThickness;
  // An angle in radians, to which VertexShader adds the net's slow turn: at time 10 and the
  // default speed that is 10 * 0.1 * 0.5 = 0.5.
  std::shared_ptr<Parameter> netRotation;
  std::shared_ptr<Parameter> glowStrength;
  // Sent to the programs as an integer from intValue, 0 to 2.
  std::shared_ptr<Parameter> colorMode;
  std::shared_ptr<Parameter> pulseFrequency;
  // Divides the size of the net in view: at depth 0 the frame is 12 cells high at scale 1 and 6 at
  // scale 2. Small values bring many more cells into view.
  std::shared_ptr<Parameter> netScale;
  // Goes only to the finishing program, not to the two that draw sparkles and links.
  std::shared_ptr<Parameter> edgeFade;
};
