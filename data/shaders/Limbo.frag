#version 150
// Falling through a tunnel of light: rings rush outwards from a wavering centre, bent by waves
// around the circle and coloured by a cycling palette that the colour warp stirs.
uniform sampler2D tex;
uniform float colorWarp;
uniform float time;
uniform vec2 dimensions;
uniform float waveFrequency;
uniform float waveAmplitude;
uniform float ringDensity;
uniform float ringOffset;
uniform float colorSpeed;
uniform float colorPhase;
in vec2 texCoord;
out vec4 outputColor;

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.2831 * (t + vec3(0.0, 0.1, 0.2) + vec3(0.3, 0.2, 0.2) * sin(t * 2.0))); }

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  // The centre wanders.
  p -= 0.08 * vec2(sin(time * 0.37), cos(time * 0.29));
  float r = length(p);
  float a = atan(p.y, p.x);
  // Waves running around the rings.
  float wave = sin(a * floor(2.0 + waveFrequency * 12.0) + time * 1.3) * waveAmplitude * 0.02;
  wave += sin(a * 3.0 - time * 0.7 + r * 10.0) * waveAmplitude * 0.01;
  // Depth in the tunnel: rings evenly spaced in log radius rush outwards.
  float depth = log(r + wave + 0.02) * ringDensity * 4.0 - time * 1.5 + ringOffset * 6.2831;
  float rings = 0.5 + 0.5 * sin(depth * 3.1415);
  rings = pow(rings, 3.0);
  float shade = colorWarp * sin(a * 2.0 + depth * 0.5);
  vec3 color = palette(depth * 0.1 + time * 0.1 * colorSpeed + colorPhase + shade * 0.3);
  color *= 0.25 + 1.2 * rings;
  // A bright core and dark depths just around it.
  color *= smoothstep(0.0, 0.25, r);
  color += vec3(1.0, 0.95, 0.9) * exp(-r * 18.0);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * picture.rgb, picture.a * 0.3);
  outputColor = vec4(color, 1.0);
}
