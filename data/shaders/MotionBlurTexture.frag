#version 150
// A texture of the catalogue sweeping, turning and zooming past the eye, smeared along its own
// path: each pixel averages the texture over where it was in the last moments of the motion.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// Where the pixel p falls on the texture at time t.
vec2 motion(vec2 p, float t) {
  float turn = 0.6 * sin(t * 0.45);
  float zoom = 1.3 + 0.5 * sin(t * 0.3);
  p = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * p * zoom;
  return p + vec2(t * 0.35, 0.15 * sin(t * 0.6));
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, texCoord.y - 0.5);
  const int Samples = 8;
  float shutter = 0.05 + shaderValue * 0.6;
  // The path over the shutter time, taken as straight: samples along it from now to then.
  vec2 now = motion(p, time), then = motion(p, time - shutter);
  vec3 sum = vec3(0.0);
  for (int i = 0; i < Samples; i++) sum += texture(tex, fract(mix(now, then, float(i) / float(Samples)))).rgb;
  vec3 color = sum / float(Samples);
  // A soft vignette and a touch of contrast.
  color = mix(color, smoothstep(0.0, 1.0, color), 0.4) * (1.0 - 0.5 * dot(p, p));
  outputColor = vec4(color, 1.0);
}
