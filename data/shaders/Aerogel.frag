#version 150
// A translucent foam of cells lit from within, drifting slowly.
#pragma include "AerogelCell.glsl"
uniform sampler2D tex;
flat in vec2 cellA;
flat in vec2 cellB;
flat in vec3 aroundA[9];
flat in vec3 aroundB[9];
out vec4 outputColor;

// Distance to the nearest cell wall, and the cell's own random value, from the pixel's place in
// its cell and the neighbours' wobbles and random values.
vec2 foam(vec2 f, vec3 around[9]) {
  float d1 = 8.0, d2 = 8.0;
  float id = 0.0;
  for (int i = 0; i < 9; i++) {
    vec2 o = vec2(i % 3 - 1, i / 3 - 1);
    vec2 c = o + 0.5 + around[i].xy - f;
    float d = dot(c, c);
    // Running two smallest without branches: the same result as comparing in turn.
    d2 = min(d2, max(d, d1));
    id = d < d1 ? around[i].z : id;
    d1 = min(d1, d);
  }
  return vec2(sqrt(d2) - sqrt(d1), id);
}

void main() {
  // The frame buffer keeps the picture upright: its pixel's place is the input's.
  vec2 texCoord = gl_FragCoord.xy / dimensions;
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 5.0;
  // The pixel's place in the quad's cells; one right on an edge may lie a last bit outside them,
  // where the rasteriser gave it to this quad rather than the one beside.
  vec2 a = foam(firstFoam(p) - cellA, aroundA);
  vec2 b = foam(secondFoam(p) - cellB, aroundB);
  float walls = exp(-a.x * 14.0) + 0.5 * exp(-b.x * 14.0);
  vec3 inside = mix(vec3(0.25, 0.55, 0.95), vec3(0.75, 0.85, 1.0), a.y) * (0.15 + 0.25 * a.x);
  vec3 color = inside + vec3(0.7, 0.85, 1.0) * walls * 0.8;
  color += vec3(0.4, 0.6, 1.0) * 0.2 * exp(-length(p) * 0.4);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}
