#pragma once
#include "sources/AvailableVideoSource.h"
#include "sources/ShaderSourceTypes.h"

// A generator offered as a source; its thumbnail is one darkened frame of the generator.
class AvailableVideoSourceShader : public AvailableVideoSource {
public:
  static constexpr int PreviewWidth = 426;
  static constexpr int PreviewHeight = 240;

  AvailableVideoSourceShader(std::string name, std::string category, ShaderSourceType shaderSourceType)
      : AvailableVideoSource(std::move(name), std::move(category), VideoSourceTypeShader),
        shaderSourceType(shaderSourceType) {}

  ShaderSourceType shaderSourceType;

  // One frame at the defaults on a fresh input, under half-transparent black, queued on the
  // preview queue. The thumbnail's texture exists (transparent) from this call on, so tiles
  // made before the frame is drawn show it once it is. Without a generator class for the
  // code the entry stays without a thumbnail.
  void generatePreview() override;
};
