#version 150
// The polished bars of a chrome grill: each rounded slat mirrors a studio sky, a dark horizon
// and warm floor, and the warp makes the bars ripple. "color" runs from cool steel to gold.
uniform sampler2D tex;
uniform float color;
uniform float warp;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// What a mirror sees in direction d.y: sky above, a sharp dark horizon, a warm floor below.
vec3 environment(vec3 d) {
  float y = d.y;
  vec3 sky = mix(vec3(0.85, 0.9, 1.0), vec3(0.25, 0.4, 0.75), clamp(y * 1.2, 0.0, 1.0));
  vec3 ground = mix(vec3(0.55, 0.42, 0.3), vec3(0.12, 0.08, 0.05), clamp(-y * 1.2, 0.0, 1.0));
  vec3 result = y > 0.0 ? sky : ground;
  result = mix(vec3(0.03), result, smoothstep(0.0, 0.05, abs(y)));
  // A studio light strip.
  result += vec3(1.0) * smoothstep(0.06, 0.0, abs(y - 0.45 - 0.05 * sin(d.x * 3.0 + time * 0.5)));
  return result;
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  float bars = 8.0;
  float y = p.y + warp * 0.03 * sin(p.x * 5.0 + time * 1.5) + warp * 0.015 * sin(p.x * 13.0 - time * 2.3);
  float cell = fract(y * bars) - 0.5;
  // A rounded slat: its normal tilts from up to down across its width.
  float across = cell * 2.0;
  vec3 normal = normalize(vec3(warp * 0.3 * cos(p.x * 5.0 + time * 1.5), -across * 1.2, 1.0));
  vec3 reflected = reflect(normalize(vec3(p * 0.6, -1.0)), normal);
  vec3 chrome = environment(reflected);
  // Gaps between the slats.
  chrome *= smoothstep(0.5, 0.42, abs(cell));
  vec3 tint = mix(vec3(0.85, 0.9, 1.0), vec3(1.0, 0.8, 0.45), color);
  vec4 picture = texture(tex, texCoord + reflected.xy * 0.05);
  vec3 result = chrome * tint;
  result = mix(result, result * 0.7 + picture.rgb * 0.5, picture.a * 0.4);
  outputColor = vec4(result, 1.0);
}
