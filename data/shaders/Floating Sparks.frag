#version 150
// Embers rising from a fire below, swaying as they go and dimming as they rise, in four layers
// of depth. "distancePower" (Glow) softens the falloff round each spark, "radiusMultiplier"
// sizes them, the three multipliers tint them and "shaderValue" sets how many there are.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
uniform float distancePower;
uniform float radiusMultiplier;
uniform float redMultiplier;
uniform float greenMultiplier;
uniform float blueMultiplier;
in vec2 texCoord;
out vec4 outputColor;

vec2 hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}

void main() {
  float aspect = dimensions.x / max(dimensions.y, 1.0);
  vec2 uv = vec2(texCoord.x * aspect, 1.0 - texCoord.y);
  vec3 tint = vec3(redMultiplier, greenMultiplier * 0.55, blueMultiplier * 0.25);
  float falloff = mix(2.6, 1.2, clamp(distancePower, 0.0, 1.0));
  float density = 0.3 + 0.7 * clamp(shaderValue, 0.0, 1.0);
  vec3 color = tint * 0.25 * exp(-uv.y * 5.0);
  for (int layer = 0; layer < 4; layer++) {
    float depth = 1.0 + float(layer) * 0.6;
    float cells = 6.0 * depth;
    vec2 q = uv * cells;
    q.y -= time * (0.8 + 0.3 * float(layer));
    vec2 id = floor(q);
    vec2 local = fract(q);
    vec2 r = hash2(id + float(layer) * 17.0);
    if (r.x > density) continue;
    vec2 centre = vec2(0.2 + 0.6 * r.y + 0.25 * sin(time * (1.0 + r.x * 2.0) + id.y * 0.7), 0.25 + 0.5 * fract(r.x * 7.31));
    float d = length(local - centre) / cells;
    float size = 0.018 * radiusMultiplier / depth;
    float glow = pow(size / max(d, 0.0005), falloff);
    float flicker = 0.7 + 0.3 * sin(time * 9.0 + r.x * 40.0);
    float life = 1.0 - smoothstep(0.45, 1.15, uv.y + r.y * 0.3);
    color += tint * mix(vec3(1.0), vec3(1.0, 0.8, 0.6), r.y) * min(glow, 4.0) * flicker * life / depth;
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.3;
  outputColor = vec4(1.0 - exp(-color * 1.5), 1.0);
}
