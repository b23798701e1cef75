#version 150
// Displacement shaped by noise and raised to a power, driven by the sound's spectrum where it
// passes the threshold; each colour channel reads its own part of the noise.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
uniform float noiseScale;
uniform float noiseXOffset;
uniform float noiseYOffset;
uniform float audioThreshold;
uniform float displacementExponent;
uniform float displacementScale;
uniform float noiseOffsetR;
uniform float noiseOffsetG;
uniform float noiseOffsetB;
uniform float audio[256];
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

float displacement(float channelOffset) {
  vec2 p = texCoord * noiseScale + vec2(noiseXOffset, noiseYOffset) + vec2(channelOffset, time * shaderValue);
  float n = noise(vec2(1.0, 40.0) * p);
  return pow(n, displacementExponent) * displacementScale * 10.0;
}

void main() {
  int bin = int(clamp(texCoord.y * 64.0, 0.0, 255.0));
  float level = max(audio[bin] - audioThreshold, 0.0) / max(1.0 - audioThreshold, 0.001);
  float r = texture(tex, texCoord + vec2(displacement(noiseOffsetR) * level, 0.0)).r;
  float g = texture(tex, texCoord + vec2(displacement(noiseOffsetG) * level, 0.0)).g;
  vec4 b = texture(tex, texCoord + vec2(displacement(noiseOffsetB) * level, 0.0));
  outputColor = vec4(r, g, b.b, texture(tex, texCoord).a);
}
