#version 150
// Thin bright threads spun across the picture, drifting slowly.
uniform sampler2D tex;
uniform float amount;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 aspect = vec2(dimensions.x / max(dimensions.y, 1.0), 1.0);
  vec2 p = (texCoord - 0.5) * aspect;
  float r = length(p), a = atan(p.y, p.x);
  // Spokes from the centre and rings around it, gently waving.
  float spokes = abs(sin(a * 9.0 + sin(r * 8.0 - time * 0.5) * 0.4));
  float rings = abs(sin(r * 40.0 + sin(a * 5.0 + time * 0.3)));
  float thread = smoothstep(0.06, 0.0, min(spokes, rings) * (1.0 + r));
  vec4 source = texture(tex, texCoord + vec2(sin(a), cos(a)) * thread * 0.005 * amount);
  outputColor = vec4(mix(source.rgb, vec3(1.0), thread * min(amount, 1.0)), max(source.a, thread * min(amount, 1.0)));
}
