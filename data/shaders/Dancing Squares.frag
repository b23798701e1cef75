#version 150
// A floor of squares dancing to the music: each column listens to its own part of the spectrum
// (bass on the left, treble on the right), swelling, lifting and turning with it, and glowing in
// a colour that runs from warm to cool. Without sound they sway gently in time.
uniform float time;
uniform vec2 dimensions;
uniform float audio[256];
in vec2 texCoord;
out vec4 outputColor;

const float Columns = 16.0;

float box(vec2 p, float r) {
  vec2 d = abs(p) - r;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

void main() {
  vec2 uv = vec2(texCoord.x, 1.0 - texCoord.y);
  // Square cells: as many rows as the frame's shape allows.
  float rows = floor(Columns * dimensions.y / dimensions.x + 0.5);
  vec2 grid = uv * vec2(Columns, rows);
  vec2 cell = floor(grid);
  // Spectrum bins spread over the columns on a log scale, as hearing does.
  float bin = floor(pow(2.0, (cell.x + 0.5) / Columns * 8.0) - 1.0);
  float level = clamp(audio[int(clamp(bin, 0.0, 255.0))] * 3.0, 0.0, 1.0);
  float sway = 0.5 + 0.5 * sin(time * 2.0 + cell.x * 0.6 + cell.y * 0.9);
  float energy = max(level, 0.15 * sway);
  // The rows up to the column's level light up like a meter; the square jumps and turns.
  float lit = smoothstep(cell.y / rows - 0.05, cell.y / rows + 0.05, energy * 1.2);
  vec2 q = fract(grid) - 0.5;
  q.y -= 0.08 * energy * sin(time * 6.0 + cell.x);
  float turn = energy * 1.2 * sin(time * 1.5 + cell.x * 0.7 + cell.y);
  q = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * q;
  float size = 0.18 + 0.2 * energy;
  float d = box(q, size);
  vec3 tint = 0.55 + 0.45 * cos(6.2831 * (cell.x / Columns * 0.7 + cell.y * 0.03 + time * 0.03 + vec3(0.0, 0.33, 0.67)));
  vec3 color = tint * smoothstep(0.01, -0.01, d) * (0.25 + 0.75 * lit);
  color += tint * 0.02 / (abs(d) + 0.03) * lit;
  color += vec3(0.02, 0.01, 0.05);
  outputColor = vec4(color, 1.0);
}
