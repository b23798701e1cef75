#version 150
// Star glints: the bright parts of the picture throw four-pointed twinkling rays. shaderValue
// is the strength of the rays and lowers the brightness they start from.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec3 bright(vec2 uv, float threshold) {
  vec3 c = texture(tex, clamp(uv, 0.0, 1.0)).rgb;
  return c * max(dot(c, vec3(0.299, 0.587, 0.114)) - threshold, 0.0);
}

void main() {
  vec4 colour = texture(tex, texCoord);
  float threshold = 0.85 - 0.5 * shaderValue;
  float angle = 0.785 + 0.2 * sin(time * 0.3);
  vec2 rayA = vec2(cos(angle), sin(angle)) * 3.0 / dimensions;
  vec2 rayB = vec2(-sin(angle), cos(angle)) * 3.0 / dimensions;
  vec3 glow = vec3(0.0);
  for (int i = 1; i <= 16; i++) {
    float fade = pow(1.0 - float(i) / 17.0, 2.0);
    float f = float(i);
    glow += fade * (bright(texCoord + rayA * f, threshold) + bright(texCoord - rayA * f, threshold) +
                    bright(texCoord + rayB * f, threshold) + bright(texCoord - rayB * f, threshold));
  }
  float twinkle = 0.8 + 0.2 * sin(time * 3.0 + texCoord.x * 40.0 + texCoord.y * 23.0);
  vec3 rays = glow * 0.35 * (0.3 + 1.7 * shaderValue) * twinkle;
  vec3 result = colour.rgb + rays * vec3(0.9, 0.95, 1.1);
  outputColor = vec4(clamp(result, 0.0, 1.0), max(colour.a, clamp(dot(rays, vec3(0.333)), 0.0, 1.0)));
}
