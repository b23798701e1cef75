#version 150
// A slowly drifting backdrop of soft colour fields behind the input: the input shows where it
// is opaque, the backdrop where it is transparent. "shaderValue" picks the palette.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = texCoord * vec2(dimensions.x / dimensions.y, 1.0);
  float t = time * 0.15;
  float field = sin(p.x * 2.1 + t * 1.3) + sin(p.y * 2.7 - t) + sin((p.x + p.y) * 1.7 + t * 0.7);
  field += 0.5 * sin(length(p - vec2(0.9 + 0.4 * sin(t), 0.5 + 0.3 * cos(t * 0.8))) * 5.0 - t * 2.0);
  // Two neighbouring hues of the palette, deep rather than bright, so a picture reads over them.
  vec3 first = 0.5 + 0.5 * cos(6.2831 * (shaderValue + vec3(0.0, 0.33, 0.67)));
  vec3 second = 0.5 + 0.5 * cos(6.2831 * (shaderValue + 0.18 + vec3(0.0, 0.33, 0.67)));
  vec3 backdrop = mix(first, second, 0.5 + 0.5 * sin(field * 1.3)) * (0.45 + 0.12 * field / 3.5);
  backdrop *= 1.0 - 0.35 * length(texCoord - 0.5);
  vec4 picture = texture(tex, texCoord);
  outputColor = vec4(mix(backdrop, picture.rgb, picture.a), 1.0);
}
