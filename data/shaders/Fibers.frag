#version 150
// Bundles of silky fibres combed along a slow flow: several layers of fine threads, each
// bent by its own waves, crossing in shimmering colours. "shaderValue" sets how tightly they
// twist.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, texCoord.y - 0.5);
  vec3 color = vec3(0.01, 0.01, 0.03);
  float twist = 0.5 + shaderValue * 3.0;
  for (int i = 0; i < 5; i++) {
    float k = float(i);
    float a = k * 0.6 + 0.2 * sin(time * 0.1 + k);
    vec2 q = mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
    // The flow: slow large bends plus a faster twist along the fibres.
    float bend = 0.25 * sin(q.x * 2.0 + time * 0.3 + k * 1.3) + 0.08 * sin(q.x * twist * 3.0 - time * 0.7 + k);
    float v = (q.y + bend) * (14.0 + k * 5.0);
    float thread = pow(1.0 - abs(fract(v) - 0.5) * 2.0, 4.0);
    // Bundles: threads gather into bands that come and go along the fibre.
    float bundle = smoothstep(0.2, 0.9, 0.5 + 0.5 * sin((q.y + bend) * 6.0 + k * 2.0 + sin(q.x * 1.5 + time * 0.2)));
    vec3 tint = 0.55 + 0.45 * cos(6.2831 * (k * 0.21 + q.x * 0.1 + time * 0.02 + vec3(0.0, 0.3, 0.6)));
    color += tint * thread * bundle * 0.5;
  }
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color + picture.rgb * 0.4, picture.a);
  outputColor = vec4(1.0 - exp(-color * 1.5), 1.0);
}
