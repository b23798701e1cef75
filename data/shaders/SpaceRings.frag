#version 150
// Tilted rings of particles orbiting in depth over a field of stars; nearer particles are
// larger and brighter. "ringCount" may be fractional: the outermost ring fades in with it.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float particleSize;
uniform float ringCount;
uniform float colorVariation;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 palette(float t) { return 0.5 + 0.5 * cos(6.28318 * (t + vec3(0.0, 0.33, 0.67))); }

void main() {
  const float TAU = 6.28318;
  const int Particles = 28;
  // The particles of a ring are evenly spaced: they are stepped around the circle by one rotation
  // instead of evaluating cosines for every particle.
  const float Step = TAU / float(Particles);
  const vec2 Turn = vec2(cos(Step), sin(Step));
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  vec2 star = floor(texCoord * dimensions / 2.0);
  vec3 color = vec3(0.01, 0.01, 0.03) + vec3(step(0.996, hash(star)) * 0.8);
  color += vec3(0.15, 0.05, 0.25) * exp(-length(p) * 3.0) * 0.5;
  float rings = clamp(ringCount, 1.0, 10.0);
  float tintMix = colorVariation * 0.5;
  float size0 = particleSize * 0.25;
  float core = size0 * size0 * 0.05;
  for (int i = 0; i < 10; i++) {
    float fi = float(i);
    float fade = clamp(rings - fi, 0.0, 1.0);
    if (fade <= 0.0) break;
    float radius = 0.12 + 0.045 * fi;
    float tilt = 1.1 + 0.25 * sin(fi * 1.7);
    float spin = fi * 0.8 + time * 0.05;
    float speed = (0.6 - 0.04 * fi) * (mod(fi, 2.0) == 0.0 ? 1.0 : -0.8);
    vec3 ringColor = palette(0.6 + fi / 10.0 * colorVariation + time * 0.02);
    // A particle at angle a: its place on screen before perspective is cos(a) * u + sin(a) * v
    // (the ring tipped back by tilt, then turned by spin), its depth sin(a) * depthScale.
    float cs = cos(spin), ss = sin(spin), ct = cos(tilt);
    vec2 u = radius * vec2(cs, ss);
    vec2 v = radius * ct * vec2(-ss, cs);
    float depthScale = radius * sin(tilt) * 1.5;
    float a0 = time * speed;
    vec2 angle = vec2(cos(a0), sin(a0));
    // With q = 1 + depth, a particle of size s / q at screen / q glows at this point by
    // (s / q)^2 / 4 / q / (|p - screen / q|^2 + (s / q)^2 / 20), which is
    // s^2 / 4 / (q (|p q - screen|^2 + s^2 / 20)), and p q - screen = p + cos(a) A + sin(a) B.
    // Particles half a turn apart mirror that offset about p: they are taken in pairs, with one
    // division for both. Each tint blends the ring's colour with the particle's own hue, a cosine
    // that advances with its angle, so the glows are summed alone and weighted by that angle;
    // the hues are applied once per ring.
    vec2 A = -u, B = depthScale * p - v;
    float near = dot(p, p) + core;
    // |m|^2 and 2 p.m for m = cos(a) A + sin(a) B by the products of A, B and p, so that m itself
    // is never needed. By the double-angle formulas |m|^2 is middle + cos(2a) G + sin(2a) H;
    // the pair a quarter turn on, with cos and sin swapped and one negated, has middle less the
    // same.
    float AA = dot(A, A), BB = dot(B, B);
    float middle = near + 0.5 * (AA + BB), G = 0.5 * (AA - BB), H = dot(A, B);
    float pA = 2.0 * dot(p, A), pB = 2.0 * dot(p, B);
    // With q = 1 + depth for one particle and 1 - depth for its opposite, and shared +- skew
    // the rest of their denominators, w + opposite is 2 (shared + depth skew) r and
    // w - opposite is -2 (skew + depth shared) r, with r = 1 / ((1 - depth^2) (shared^2 - skew^2)):
    // the glows are summed halved and negated, and doubled once at the end.
    float glow = 0.0;
    vec2 turned = vec2(0.0);
    // A quarter turn is seven particles on: each step also takes the pair a quarter turn on,
    // whose angle is this one's turned exactly, so the two pairs are worked out side by side.
    for (int j = 0; j < Particles / 4; j++) {
      vec2 quarter = vec2(-angle.y, angle.x);
      float wave = (angle.x - angle.y) * (angle.x + angle.y) * G + 2.0 * angle.x * angle.y * H;
      float shared = middle + wave, skew = angle.x * pA + angle.y * pB;
      float shared2 = middle - wave, skew2 = quarter.x * pA + quarter.y * pB;
      float depth = angle.y * depthScale, depth2 = quarter.y * depthScale;
      float r = 1.0 / ((1.0 - depth * depth) * ((shared + skew) * (shared - skew)));
      float r2 = 1.0 / ((1.0 - depth2 * depth2) * ((shared2 + skew2) * (shared2 - skew2)));
      glow += (shared + depth * skew) * r + (shared2 + depth2 * skew2) * r2;
      turned += (skew + depth * shared) * r * angle + (skew2 + depth2 * shared2) * r2 * quarter;
      angle = vec2(angle.x * Turn.x - angle.y * Turn.y, angle.y * Turn.x + angle.x * Turn.y);
    }
    glow *= 2.0;
    turned *= -2.0;
    // The particle's own hue is palette(j / Particles + fi * 0.3): its cosine's phase leads the
    // particle's angle by this much.
    vec3 lead = TAU * (fi * 0.3 + vec3(0.0, 0.33, 0.67)) - a0;
    vec3 hueGlow = 0.5 * glow + 0.5 * (cos(lead) * turned.x - sin(lead) * turned.y);
    color += fade * size0 * size0 * 0.25 * (ringColor * (1.0 - tintMix) * glow + hueGlow * tintMix);
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}
