#version 150
// A ring oscilloscope: the waveform bends a band round the centre, filled with "baseColor"
// and outlined in "outlineColor" ("outlineThickness" pixels). "shaderValue" sets the ring's
// size; "audio" holds waveform samples from -1 to 1.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
uniform vec3 baseColor;
uniform vec3 outlineColor;
uniform float outlineThickness;
uniform float audio[256];
in vec2 texCoord;
out vec4 outputColor;

float wave(float x) {
  float p = clamp(x, 0.0, 1.0) * 255.0;
  int i = int(p);
  return mix(audio[i], audio[min(i + 1, 255)], fract(p));
}

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  float r = length(p);
  float theta = atan(p.y, p.x) + time * 0.4;
  // Once round the ring the waveform runs out and back, so the ends meet without a seam.
  float along = abs(mod(theta, 6.28318) - 3.14159) / 3.14159;
  float radius = 0.12 + shaderValue * 0.22 + wave(along) * 0.12;
  float bandWidth = 0.02 + 0.01 * shaderValue;
  float dist = abs(r - radius);
  float pixel = 1.0 / max(dimensions.y, 1.0);
  float outline = outlineThickness * pixel;
  vec3 color = baseColor * 0.05 * smoothstep(radius, 0.0, r);
  color = mix(color, outlineColor, smoothstep(bandWidth + outline + pixel, bandWidth + outline, dist) * step(0.0001, outline));
  color = mix(color, baseColor, smoothstep(bandWidth + pixel, bandWidth, dist));
  color += outlineColor * 0.004 / (dist + 0.004) * 0.15;
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(color, 1.0);
}
