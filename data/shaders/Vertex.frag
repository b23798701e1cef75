#version 150
// Layers of a drifting net: points wander in their cells and are joined to their neighbours by
// lines that glow brighter the shorter they are; where points meet, they sparkle. Layers nearer
// the eye are larger and fade in as the net flies towards the viewer.
uniform sampler2D tex;
uniform vec3 color;
uniform float time;
uniform vec2 dimensions;
uniform float layerCount;
uniform float netSpeed;
uniform float sparkleIntensity;
uniform float lineThickness;
uniform float netRotation;
uniform float glowStrength;
uniform int colorMode;
uniform float pulseFrequency;
uniform float netScale;
uniform float edgeFade;
in vec2 texCoord;
out vec4 outputColor;

// Two random numbers per cell, without trigonometry (cheap on software renderers).
vec2 hash2(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
  q += dot(q, q.yzx + 33.33);
  return fract((q.xx + q.yz) * q.zy);
}

// sin to within 1e-6 for much less than the built-in costs a software renderer: whole turns
// are taken off in two parts (the first exact in floats, so large angles keep their precision),
// the rest is folded onto a quarter turn and a polynomial does the rest.
vec2 sine(vec2 x) {
  vec2 turns = floor(x * 0.15915494);
  vec2 r = (x - turns * 6.28125) - turns * 0.0019353072;
  vec2 y = 1.0 - 4.0 * abs(fract(r * 0.15915494 + 0.25) - 0.5);
  vec2 y2 = y * y;
  return y * (1.5707910 + y2 * (-0.6458928 + y2 * (0.0794343 + y2 * -0.0043330)));
}

vec2 point(vec2 cell, float t) {
  vec2 n = hash2(cell) * 6.2831;
  return cell + 0.5 + 0.4 * sine(n + t * (0.5 + 0.5 * fract(n.yx)));
}

float net(vec2 p, float t, float width2) {
  vec2 cell = floor(p);
  // The points of the cell and its eight neighbours, each worked out once.
  vec2 points[9];
  for (int i = 0; i < 9; i++) points[i] = point(cell + vec2(i % 3 - 1, i / 3 - 1), t);
  vec2 centre = points[4];
  vec2 pa = p - centre;
  float light = 0.0;
  for (int i = 0; i < 9; i++) {
    // Links: short ones glow, long ones fade out (squared distances throughout: no square roots).
    // The cell's own point has no link to itself.
    vec2 ba = points[i] - centre;
    float length2 = dot(ba, ba);
    if (i != 4) {
      vec2 off = pa - ba * clamp(dot(pa, ba) / length2, 0.0, 1.0);
      light += smoothstep(width2 * 4.0, width2 * 0.25, dot(off, off)) * smoothstep(1.5625, 0.5625, length2);
    }
    // Sparkles: a glow around each point that pulses.
    vec2 d = p - points[i];
    float pulse = abs(fract(t * pulseFrequency * 0.6 + float(i) * 0.37) - 0.5) * 2.0;
    light += sparkleIntensity * pulse * 0.0003 / dot(d, d);
  }
  return light;
}

vec3 hue(float h) { return 0.5 + 0.5 * cos(6.2831 * (h + vec3(0.0, 0.33, 0.67))); }

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float c = cos(netRotation + time * netSpeed * 0.5), s = sin(netRotation + time * netSpeed * 0.5);
  vec2 p = mat2(c, -s, s, c) * uv;
  // Black (a new node's colour) stands for the net's own cyan.
  vec3 base = dot(color, color) < 0.0001 ? vec3(0.25, 0.7, 1.0) : color;

  vec3 result = vec3(0.0);
  int layers = int(clamp(layerCount, 1.0, 12.0));
  float t = time * netSpeed * 10.0;
  float width2 = 0.000144 * lineThickness * lineThickness;
  for (int i = 0; i < 12; i++) {
    if (i >= layers) break;
    // Each layer flies from far to near over its own cycle.
    float depth = fract(float(i) / float(layers) + time * netSpeed);
    float size = mix(12.0, 1.5, depth) / max(netScale, 0.1);
    float fadeInOut = smoothstep(0.0, 0.4, depth) * smoothstep(1.0, 0.85, depth);
    if (fadeInOut < 0.01) continue;
    float light = net(p * size + float(i) * 23.1, t, width2);
    vec3 tint = colorMode == 0   ? hue(float(i) * 0.13 + time * 0.05)
                : colorMode == 1 ? base
                                 : mix(base, vec3(1.0) - base * 0.7, depth);
    result += tint * light * fadeInOut * glowStrength * 0.35;
  }
  // Darken towards the edges.
  result *= 1.0 - clamp(edgeFade * 0.6 * dot(uv, uv), 0.0, 1.0);
  result += base * 0.06 * (1.0 - length(uv));
  vec4 picture = texture(tex, texCoord);
  result += picture.rgb * picture.a * 0.15;
  outputColor = vec4(result, 1.0);
}
