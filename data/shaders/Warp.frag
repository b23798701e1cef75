#version 150
// Noise warped by noise warped by noise: marbled flows that fold and drift in the chosen
// direction, drawn through one of four colormaps (0 default, 1 rainbow, 2 gray, 3 fire).
uniform sampler2D tex;
uniform float amount;
uniform float time;
uniform vec2 dimensions;
uniform float noiseScale;
uniform float warpSpeed;
uniform float colorOffset;
uniform float complexity;
uniform vec2 direction;
uniform int colormapType;
uniform float edgeSoftness;
in vec2 texCoord;
out vec4 outputColor;

// A random number per lattice point, without trigonometry (cheap on software renderers).
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

// As many octaves as the complexity, the last one faded in by its fraction.
float fbm(vec2 p) {
  const mat2 Turn = mat2(0.8, 0.6, -0.6, 0.8);
  float octaves = clamp(complexity, 1.0, 6.0);
  float sum = 0.0, amplitude = 0.5, total = 0.0;
  for (int i = 0; i < 6; i++) {
    float weight = clamp(octaves - float(i), 0.0, 1.0);
    if (weight <= 0.0) break;
    sum += amplitude * weight * noise(p);
    total += amplitude * weight;
    p = Turn * p * 2.02;
    amplitude *= 0.5;
  }
  return sum / total;
}

vec3 colormap(float t) {
  if (colormapType == 1) return 0.5 + 0.5 * cos(6.2831 * (t + vec3(0.0, 0.33, 0.67)));
  if (colormapType == 2) return vec3(t);
  if (colormapType == 3) return vec3(smoothstep(0.0, 0.5, t), smoothstep(0.3, 0.8, t), smoothstep(0.7, 1.0, t));
  vec3 color = mix(vec3(0.1, 0.3, 0.4), vec3(0.85, 0.75, 0.5), clamp(t * 1.6, 0.0, 1.0));
  return mix(color, vec3(0.05, 0.05, 0.25), clamp(1.0 - t * 2.2, 0.0, 1.0) * 0.6);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2(texCoord.x * aspect, texCoord.y) * 3.0 * noiseScale;
  float t = time * 0.1 * warpSpeed;
  p -= direction * time * 0.3;
  vec2 q = vec2(fbm(p + vec2(0.0, t)), fbm(p + vec2(5.2, 1.3) - t));
  vec2 r = vec2(fbm(p + 4.0 * amount * q + vec2(1.7, 9.2) + t * 0.7), fbm(p + 4.0 * amount * q + vec2(8.3, 2.8) - t * 0.5));
  float f = fbm(p + 4.0 * amount * r);
  // Edge softness: low values sharpen the folds into bands.
  float soft = clamp(edgeSoftness, 0.1, 5.0);
  f = mix(smoothstep(0.5 - 0.1 * soft, 0.5 + 0.1 * soft, f), f, clamp(soft / 5.0, 0.0, 1.0));
  vec3 color = colormap(fract(f + colorOffset));
  color *= 0.7 + 0.5 * length(q) * clamp(r.x, 0.0, 1.0);
  vec4 picture = texture(tex, texCoord + (r - 0.5) * 0.05 * amount);
  color = mix(color, color * 0.6 + picture.rgb * 0.6, picture.a * 0.5);
  outputColor = vec4(color, 1.0);
}
