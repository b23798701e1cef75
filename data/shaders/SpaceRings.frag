#version 150
// Tilted rings of particles orbiting in depth over a field of stars; nearer particles are
// larger and brighter. "ringCount" may be fractional: the outermost ring fades in with it.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float particleSize;
uniform float ringCount;
uniform float colorVariation;
// Ring i is turned by spin = 0.8 i + 0.05 time, its first particle stands at angle
// time speed(i), and its colour is palette(0.6 + i / 10 colorVariation + 0.02 time): each
// ring's (cos, sin) of these follows from the last ring's by a fixed turn, so they are worked
// out once a frame for the first rings (SpaceRingsShader) rather than by sines for every pixel
// and ring, and carried from ring to ring rather than read from arrays, which a software renderer
// reads pixel by pixel. spinStart is ring 0's; angleStart rings 0's and 1's first particles, angleStep the
// turns from ring i to i + 2 of even and odd rings; colorStart ring 0's colour phase and the
// turn to the next ring's.
uniform vec2 spinStart;
uniform vec4 angleStart;
uniform vec4 angleStep;
uniform vec4 colorStart;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// The complex product: a turned by the angle of b (both (cos, sin) times a length).
vec2 turn(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.y * b.x + a.x * b.y); }

void main() {
  const float TAU = 6.28318;
  const int Particles = 28;
  // The particles of a ring are evenly spaced: they are stepped around the circle by one rotation
  // instead of evaluating cosines for every particle.
  const float Step = TAU / float(Particles);
  const vec2 Turn = vec2(cos(Step), sin(Step));
  // The turns from one ring to the next of its spin, of 1.7 i in its tilt, and of 0.3 TAU i in
  // its particles' hues.
  const vec2 SpinTurn = vec2(cos(0.8), sin(0.8));
  const vec2 TiltTurn = vec2(cos(1.7), sin(1.7));
  const vec2 LeadTurn = vec2(cos(TAU * 0.3), sin(TAU * 0.3));
  const vec3 Phases = TAU * vec3(0.0, 0.33, 0.67);
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 p = (texCoord - 0.5) * vec2(aspect, 1.0);
  vec2 star = floor(texCoord * dimensions / 2.0);
  vec3 color = vec3(0.01, 0.01, 0.03) + vec3(step(0.996, hash(star)) * 0.8);
  color += vec3(0.15, 0.05, 0.25) * exp(-length(p) * 3.0) * 0.5;
  float rings = clamp(ringCount, 1.0, 10.0);
  float tintMix = colorVariation * 0.5;
  float size0 = particleSize * 0.25;
  float near = dot(p, p) + size0 * size0 * 0.05;
  vec2 spin = spinStart, tiltWave = vec2(1.0, 0.0), hue = colorStart.xy, leadTurns = vec2(1.0, 0.0);
  vec4 angles = angleStart, angleSteps = angleStep;
  // The rings' glows, and the same weighted by each ring's colour phase and by its particles'
  // hue phase, summed over the rings; the colours are applied once at the end.
  float glows = 0.0;
  vec2 colored = vec2(0.0), hued = vec2(0.0);
  for (int i = 0; i < 10; i++) {
    float fi = float(i);
    float fade = clamp(rings - fi, 0.0, 1.0);
    if (fade <= 0.0) break;
    float radius = 0.12 + 0.045 * fi;
    // The tilt is 1.1 + x, x = 0.25 sin(1.7 i), and x is small: its cosine and sine by short
    // series, to well within a float.
    float x = 0.25 * tiltWave.y, x2 = x * x;
    float cx = 1.0 - x2 * (0.5 - x2 * (1.0 / 24.0 - x2 * (1.0 / 720.0)));
    float sx = x * (1.0 - x2 * (1.0 / 6.0 - x2 * (1.0 / 120.0 - x2 * (1.0 / 5040.0))));
    float ct = cos(1.1) * cx - sin(1.1) * sx, st = sin(1.1) * cx + cos(1.1) * sx;
    // A particle at angle a: its place on screen before perspective is cos(a) * u + sin(a) * v
    // (the ring tipped back by tilt, then turned by spin), its depth sin(a) * depthScale.
    vec2 u = radius * spin;
    vec2 v = radius * ct * vec2(-spin.y, spin.x);
    float depthScale = radius * st * 1.5;
    vec2 angle = angles.xy;
    // With q = 1 + depth, a particle of size s / q at screen / q glows at this point by
    // (s / q)^2 / 4 / q / (|p - screen / q|^2 + (s / q)^2 / 20), which is
    // s^2 / 4 / (q (|p q - screen|^2 + s^2 / 20)), and p q - screen = p + cos(a) A + sin(a) B.
    // Particles half a turn apart mirror that offset about p: they are taken in pairs, with one
    // division for both. Each tint blends the ring's colour with the particle's own hue, a cosine
    // that advances with its angle, so the glows are summed alone and weighted by that angle;
    // the hues are applied once at the end.
    vec2 A = -u, B = depthScale * p - v;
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
    // the glows are summed halved and negated, which the weights at the end allow for.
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
    // The particle's own hue is palette(j / Particles + fi * 0.3): its cosine's phase leads the
    // particle's angle by TAU fi 0.3 less the first particle's angle.
    glows += fade * glow;
    colored += fade * glow * hue;
    hued += fade * turn(turned, turn(leadTurns, vec2(angles.x, -angles.y)));
    spin = turn(spin, SpinTurn);
    tiltWave = turn(tiltWave, TiltTurn);
    hue = turn(hue, colorStart.zw);
    leadTurns = turn(leadTurns, LeadTurn);
    angles = vec4(angles.zw, turn(angles.xy, angleSteps.xy));
    angleSteps = angleSteps.zwxy;
  }
  // palette(t) is 0.5 + 0.5 cos(TAU t + phase), the real part of a turn by phase.
  vec2 mixed = (1.0 - tintMix) * colored - tintMix * hued;
  color += size0 * size0 * 0.25 * (glows + cos(Phases) * mixed.x - sin(Phases) * mixed.y);
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color * 1.3), 1.0);
}
