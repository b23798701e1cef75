#version 150
// Three parametric waves beating against each other; "alpha", "beta" and "gamma" set their
// frequencies, "speed" how fast they travel.
uniform sampler2D tex;
uniform float time;
uniform float speed;
uniform float alpha;
uniform float beta;
uniform float gamma;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 6.0;
  float t = time * speed * 0.5;
  float r = length(p);
  float a = atan(p.y, p.x);
  float w1 = sin(p.x * (1.0 + alpha) + sin(p.y * beta + t) * 2.0);
  float w2 = sin(r * (1.0 + beta) - t * 2.0 + a * floor(gamma + 1.0));
  float w3 = sin((p.x + p.y) * (0.5 + gamma) + cos(r * alpha - t));
  float v = w1 * w2 + w3 * w1 + w2 * w3;
  vec3 color = 0.5 + 0.5 * cos(v * 2.0 + t + vec3(0.0, 2.1, 4.2));
  color *= 0.6 + 0.4 * smoothstep(-1.0, 1.0, w2);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}
