#version 150
// Pen hatching on paper: layers of strokes at turning angles darken the picture's dark parts,
// an ink outline follows its edges and the paper texture rand gives grain and a wobble to the
// strokes. amount is the ink density.
uniform sampler2D tex;
uniform sampler2D rand;
uniform float time;
uniform float amount;
uniform vec2 dimensions;
uniform float outlineStyleExponentBase;
uniform float hatchAngleQuadraticFactor;
uniform float hatchSharpness;
uniform vec3 paperBaseColor;
uniform float noiseWiggleAmount;
in vec2 texCoord;
out vec4 outputColor;

float luma(vec2 uv) { return dot(texture(tex, clamp(uv, 0.0, 1.0)).rgb, vec3(0.299, 0.587, 0.114)); }

// Ink of one stroke layer: lines 7 pixels apart across direction angle.
float strokes(vec2 p, float angle) {
  float d = dot(p, vec2(cos(angle), sin(angle)));
  float line = abs(fract(d / 7.0) - 0.5) * 2.0;
  return 1.0 - smoothstep(0.0, 0.35 / max(hatchSharpness, 0.01), line);
}

void main() {
  vec2 p = texCoord * dimensions;
  vec2 grainUv = p / 256.0;
  vec3 grain = texture(rand, grainUv).rgb;
  vec2 wiggle = (texture(rand, grainUv * 0.25 + 0.37).rg - 0.5) * noiseWiggleAmount;
  vec2 stroke = p + wiggle;
  float dark = 1.0 - luma(texCoord);

  // The hatch angle bends with the distance from the centre.
  vec2 centred = (texCoord - 0.5) * 2.0;
  float bend = hatchAngleQuadraticFactor * dot(centred, centred) * 3.14159;
  float density = clamp(amount, 0.0, 10.0);
  float ink = 0.0;
  for (int layer = 0; layer < 4; layer++) {
    float start = 0.15 + 0.2 * float(layer);
    float weight = smoothstep(start, start + 0.1, dark * density);
    ink = max(ink, weight * strokes(stroke, 0.785 + bend + 1.5708 * float(layer) * 0.6));
  }

  vec2 texel = 1.0 / dimensions;
  float gx = luma(texCoord + vec2(texel.x, 0.0)) - luma(texCoord - vec2(texel.x, 0.0));
  float gy = luma(texCoord + vec2(0.0, texel.y)) - luma(texCoord - vec2(0.0, texel.y));
  float edge = length(vec2(gx, gy));
  float outline = clamp(1.0 - pow(max(outlineStyleExponentBase, 0.01), -edge * 12.0), 0.0, 1.0);
  ink = max(ink, outline);

  vec3 paper = paperBaseColor * (0.9 + 0.1 * grain);
  vec3 pen = vec3(0.08, 0.07, 0.1);
  outputColor = vec4(mix(paper, pen, ink * 0.9), 1.0);
}
