#version 150
// Layers of a drifting net: points wander in their cells and are joined to their neighbours by
// lines that glow brighter the shorter they are; where points meet, they sparkle. Layers nearer
// the eye are larger and fade in as the net flies towards the viewer. With NET the layers' light
// was summed beforehand, a quad per cell and a triangle per link (VertexSparkles, VertexLinks),
// into "net"; without, each pixel works out every layer here, for nets of too many cells.
#pragma include "VertexNet.glsl"
uniform sampler2D tex;
#ifdef NET
uniform sampler2D net;
#endif
uniform float edgeFade;
in vec2 texCoord;
out vec4 outputColor;

#ifndef NET
// smoothstep from edge0 to edge0 + 1 / rate, with the rate worked out once (a division per call
// costs a software renderer far more than a product).
float ramp(float edge0, float rate, float x) {
  float k = clamp((x - edge0) * rate, 0.0, 1.0);
  return k * k * (3.0 - 2.0 * k);
}

float net(vec2 p, float tTurns, float width2, float widthRate, float sparkles[9]) {
  vec2 cell = floor(p);
  // The points of the cell and its eight neighbours, each worked out once.
  vec2 points[9];
  vec3 xs = cell.x + vec3(-1.0, 0.0, 1.0), ys = cell.y + vec3(-1.0, 0.0, 1.0);
  vec3 qx = fract(xs * 0.1031), qz = fract(xs * 0.0973), qy = fract(ys * 0.1030);
  for (int i = 0; i < 9; i++) {
    int column = i % 3, row = i / 3;
    vec2 here = vec2(xs[column], ys[row]);
    points[i] = point(here, hash2(qx[column], qy[row], qz[column]), tTurns);
  }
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
      light += ramp(width2 * 4.0, widthRate, dot(off, off)) * ramp(1.5625, -1.0, length2);
    }
    // Sparkles: a glow around each point that pulses.
    vec2 d = p - points[i];
    light += sparkles[i] / dot(d, d);
  }
  return light;
}
#endif

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float c = cos(netRotation + time * netSpeed * 0.5), s = sin(netRotation + time * netSpeed * 0.5);
  vec2 p = mat2(c, -s, s, c) * uv;
  // Black (a new node's colour) stands for the net's own cyan.
  vec3 base = dot(color, color) < 0.0001 ? vec3(0.25, 0.7, 1.0) : color;

#ifdef NET
  vec3 result = texelFetch(net, ivec2(gl_FragCoord.xy), 0).rgb;
#else
  vec3 result = vec3(0.0);
  int layers = int(clamp(layerCount, 1.0, 12.0));
  float t = time * netSpeed * 10.0;
  float width2 = 0.000144 * lineThickness * lineThickness;
  float widthRate = 1.0 / (width2 * 0.25 - width2 * 4.0);
  // Each point's sparkle pulses in time alone: the same for every pixel and layer.
  float sparkles[9];
  for (int i = 0; i < 9; i++) {
    float pulse = abs(fract(t * pulseFrequency * 0.6 + float(i) * 0.37) - 0.5) * 2.0;
    sparkles[i] = sparkleIntensity * pulse * 0.0003;
  }
  for (int i = 0; i < 12; i++) {
    if (i >= layers) break;
    // Each layer flies from far to near over its own cycle.
    float depth = fract(float(i) / float(layers) + time * netSpeed);
    float size = mix(12.0, 1.5, depth) / max(netScale, 0.1);
    float fadeInOut = smoothstep(0.0, 0.4, depth) * smoothstep(1.0, 0.85, depth);
    if (fadeInOut < 0.01) continue;
    float light = net(p * size + float(i) * 23.1, t * 0.15915494, width2, widthRate, sparkles);
    vec3 tint = colorMode == 0   ? hue(float(i) * 0.13 + time * 0.05)
                : colorMode == 1 ? base
                                 : mix(base, vec3(1.0) - base * 0.7, depth);
    result += tint * light * fadeInOut * glowStrength * 0.35;
  }
#endif
  // Darken towards the edges.
  result *= 1.0 - clamp(edgeFade * 0.6 * dot(uv, uv), 0.0, 1.0);
  result += base * 0.06 * (1.0 - length(uv));
  vec4 picture = texture(tex, texCoord);
  result += picture.rgb * picture.a * 0.15;
  outputColor = vec4(result, 1.0);
}
