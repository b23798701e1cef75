#version 150
// A lit ball with a corona of spectrum spikes round its rim (bass at the top and bottom, highs
// at the sides); the bass swells the ball. "shaderValue" turns the hue.
uniform sampler2D tex;
uniform float audio[256];
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float spectrum(float x) {
  float b = exp2(clamp(x, 0.0, 1.0) * 7.0);
  int i = int(b);
  return sqrt(clamp(mix(audio[i], audio[min(i + 1, 255)], fract(b)), 0.0, 1.0));
}

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  p.y = -p.y;
  float r = length(p);
  float theta = atan(p.x, p.y) + sin(time * 0.3) * 0.2;
  float bass = spectrum(0.05);
  float radius = 0.2 + 0.05 * bass;
  // The rim's frequency runs from the top (bass) down either side to the bottom.
  float f = abs(mod(theta + 3.14159, 6.28318) - 3.14159) / 3.14159;
  float spike = spectrum(f < 0.5 ? f * 2.0 : (1.0 - f) * 2.0);
  float outer = radius + 0.02 + spike * 0.18;
  vec3 hue = palette(shaderValue + time * 0.03);
  vec3 second = palette(shaderValue + 0.35 + time * 0.03);
  vec3 color = vec3(0.01, 0.01, 0.02) + hue * 0.04 / (r + 0.1);
  if (r < outer && r > radius) {
    float t = (r - radius) / (outer - radius);
    color += mix(second, hue, t) * (1.0 - t * 0.7) * (0.6 + spike);
  }
  color += second * exp(-abs(r - outer) * 90.0) * 0.8;
  if (r < radius) {
    // A sphere lit from the upper left.
    vec3 normal = vec3(p / radius, sqrt(max(1.0 - r * r / (radius * radius), 0.0)));
    float light = max(dot(normal, normalize(vec3(-0.5, 0.6, 0.8))), 0.0);
    float shine = pow(light, 24.0);
    color = hue * (0.15 + 0.85 * light) + vec3(shine) + second * 0.25 * bass;
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.2;
  outputColor = vec4(1.0 - exp(-color * 1.5), 1.0);
}
