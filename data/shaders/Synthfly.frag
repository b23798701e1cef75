#version 150
// Flying over a stack of glowing terrain planes towards a banded sun. The planes, "planeDistance"
// apart, are drawn front to back until "maxPlanes" or until the picture is opaque past
// "alphaCutoff"; from "fadeStart" on they fade into the haze. Each plane's ridge line is a sum of
// sine octaves ("octaveScale", "freqScale"), split down the middle by a flat channel
// ("channelHeight"); "sunScale" is the number of bands in the sun.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float planeDistance;
uniform float maxPlanes;
uniform float fadeStart;
uniform float alphaCutoff;
uniform float octaveScale;
uniform float freqScale;
uniform float channelHeight;
uniform float sunScale;
in vec2 texCoord;
out vec4 outputColor;

float terrain(float x, float z) {
  float h = 0.0, amplitude = 1.0, frequency = 1.0;
  for (int i = 0; i < 4; i++) {
    h += amplitude * abs(sin(x * frequency * 3.0 + z * 1.3 + float(i) * 1.7));
    amplitude *= octaveScale;
    frequency *= freqScale;
  }
  // A flat channel down the middle for the flight path.
  return h * smoothstep(0.05, 0.6, abs(x)) * 0.35 + channelHeight;
}

void main() {
  vec2 uv = vec2(texCoord.x - 0.5, 1.0 - texCoord.y - 0.45) * vec2(dimensions.x / dimensions.y, 1.0);
  float travel = time * 1.5;
  // Sky and sun behind everything.
  vec3 sky = mix(vec3(0.95, 0.3, 0.5), vec3(0.1, 0.02, 0.25), smoothstep(0.0, 0.5, uv.y));
  vec2 s = uv - vec2(0.0, 0.12);
  float sun = smoothstep(0.22, 0.215, length(s)) * step(0.0, sin(s.y * sunScale * 6.2831 / 2.0 + 1.5) + 0.6 + s.y * 8.0);
  sky = mix(sky, mix(vec3(1.0, 0.2, 0.5), vec3(1.0, 0.85, 0.2), smoothstep(-0.2, 0.2, s.y)), sun);
  vec3 color = vec3(0.0);
  float alpha = 0.0;
  float phase = fract(travel / planeDistance);
  // No ridge rises above ceiling. A pixel above the horizon sees planes the higher the farther
  // they are, so once one passes over the ceiling none after it is hit: the loop ends there
  // rather than walking every plane through the sky.
  float amplitudes = 0.0, amplitude = 1.0;
  for (int i = 0; i < 4; i++) {
    amplitudes += abs(amplitude);
    amplitude *= octaveScale;
  }
  float ceiling = (amplitudes * 0.35 + channelHeight - 0.3) * 0.3 + 0.001;
  bool rising = uv.y >= 0.0 && planeDistance > 0.0;
  for (int i = 0; i < 48; i++) {
    float fi = float(i);
    if (fi >= maxPlanes || alpha >= alphaCutoff) break;
    float z = (fi + 1.0 - phase) * planeDistance;
    if (rising && uv.y * z >= ceiling) break;
    float x = uv.x * z;
    float height = terrain(x, floor(travel / planeDistance) + fi) - 0.3;
    float y = uv.y * z;
    if (y < height * 0.3) {
      float edge = smoothstep(0.02 * z, 0.0, height * 0.3 - y);
      float fade = 1.0 - smoothstep(fadeStart * planeDistance, maxPlanes * planeDistance, z);
      vec3 glow = mix(vec3(0.1, 0.0, 0.2), vec3(0.2, 0.9, 1.0), edge) * fade + vec3(0.9, 0.2, 0.7) * edge * 0.4;
      color += (1.0 - alpha) * glow;
      alpha += (1.0 - alpha) * 0.9;
    }
  }
  color += (1.0 - alpha) * sky;
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}
