#version 150
// A ring-shaped blur: each pixel gathers the picture from a circle of blurRadius (a fraction of
// the picture height) around it, the circle turned by rotation and twisted by spiral towards the
// edges. Light above threshold spreads as rings whose colour channels sit on circles of
// different size (channelSeparation, chromaticStrength) and turn in hue by hueShift. shaderValue
// mixes the ring light over the blur.
uniform sampler2D tex;
uniform float shaderValue;
uniform float blurRadius;
uniform float channelSeparation;
uniform float threshold;
uniform float rotation;
uniform float spiral;
uniform float hueShift;
uniform float chromaticStrength;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

const int Samples = 24;

vec3 hueTurn(vec3 c, float turn) {
  float a = turn * 6.2832;
  vec3 k = vec3(0.57735);
  return c * cos(a) + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cos(a));
}

void main() {
  vec4 colour = texture(tex, texCoord);
  vec2 aspect = vec2(dimensions.y / dimensions.x, 1.0);
  vec2 centred = texCoord - 0.5;
  float turn = rotation + spiral * length(centred) * 12.0 + time * 0.05 * spiral;
  float spread = channelSeparation * chromaticStrength * 0.35;
  vec3 radii = blurRadius * vec3(1.0 + spread, 1.0, 1.0 - spread);

  vec4 blur = vec4(0.0);
  vec3 rings = vec3(0.0);
  for (int i = 0; i < Samples; i++) {
    float a = turn + 6.2832 * float(i) / float(Samples);
    vec2 dir = vec2(cos(a), sin(a)) * aspect;
    vec4 r = texture(tex, clamp(texCoord + dir * radii.r, 0.0, 1.0));
    vec4 g = texture(tex, clamp(texCoord + dir * radii.g, 0.0, 1.0));
    vec4 b = texture(tex, clamp(texCoord + dir * radii.b, 0.0, 1.0));
    blur += g;
    vec3 split = vec3(r.r, g.g, b.b);
    rings += max(split - threshold, 0.0) / max(1.0 - threshold, 0.05);
  }
  blur /= float(Samples);
  rings = hueTurn(rings / float(Samples), hueShift);
  vec3 result = mix(blur.rgb, colour.rgb, 0.3) * (1.0 - 0.3 * shaderValue) + rings * shaderValue;
  outputColor = vec4(clamp(result, 0.0, 1.0), max(blur.a, colour.a));
}
