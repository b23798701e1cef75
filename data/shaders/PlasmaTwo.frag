#version 150
// A liquid plasma: ripples spread from three wandering sources and interfere, their crests
// lit like a water surface. "alpha" mixes the plasma over the input, "gamma" sets the ripples'
// frequency, "delta" how fast the colours cycle.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float alpha;
uniform float gamma;
uniform float delta;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, texCoord.y - 0.5);
  float v = 0.0;
  vec2 slope = vec2(0.0);
  for (int i = 0; i < 3; i++) {
    float k = float(i);
    vec2 source = 0.4 * vec2(sin(time * (0.3 + 0.1 * k) + k * 2.0) * aspect, cos(time * (0.25 + 0.13 * k) + k));
    vec2 d = p - source;
    float r = length(d) + 0.001;
    float phase = r * (12.0 + 8.0 * gamma) - time * 2.0;
    v += sin(phase);
    slope += cos(phase) * d / r;
  }
  v /= 3.0;
  vec3 color = 0.5 + 0.5 * cos(6.2831 * (v * 0.5 + time * 0.05 * delta + vec3(0.0, 0.33, 0.67)));
  // Light glancing off the ripples.
  color += pow(max(dot(normalize(vec3(-slope * 0.3, 1.0)), normalize(vec3(0.4, 0.5, 1.0))), 0.0), 30.0) * 0.6;
  vec4 picture = texture(tex, texCoord + slope * 0.004);
  color = mix(picture.rgb, color, mix(1.0, alpha, picture.a));
  outputColor = vec4(color, 1.0);
}
