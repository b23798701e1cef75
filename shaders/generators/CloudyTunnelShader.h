#pragma once
#include "ofUtils.h"
#include "shaders/generators/GeneratorShader.h"
#include "shaders/generators/CloudyTunnelSettings.h"

class CloudyTunnelShader : public GeneratorShader {
public:
  explicit CloudyTunnelShader(CloudyTunnelSettings *settings)
      : GeneratorShader(settings, "CloudyTunnel", Panel::TitleAndFirstRow), settings(settings) {}

  CloudyTunnelSettings *settings;

  ShaderType type() override { return ShaderTypeCloudyTunnel; }

protected:
  // Application time, so "Time Speed" and "Time Offset" leave it running.
  float shadeTime() override { return ofGetElapsedTimef(); }
};
