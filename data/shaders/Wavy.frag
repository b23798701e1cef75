#version 150
// Glowing ribbons of sine waves flowing across the frame over the input. "shaderValue" sets the
// swell of the waves.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = texCoord * vec2(dimensions.x / dimensions.y, 1.0);
  float amplitude = 0.04 + 0.16 * shaderValue;
  vec2 warp = vec2(0.0, sin(p.x * 6.0 + time * 1.5) * amplitude * 0.3);
  vec3 color = texture(tex, texCoord + warp).rgb * 0.6;
  for (int i = 0; i < 6; i++) {
    float fi = float(i);
    float y = 0.5 + amplitude * sin(p.x * (2.0 + fi * 0.7) + time * (0.8 + fi * 0.25) + fi * 1.3)
                  + 0.35 * amplitude * sin(p.x * 7.0 - time * 1.7 + fi);
    y += (fi - 2.5) * 0.08;
    float d = abs(texCoord.y - y);
    vec3 hue = mix(vec3(1.0, 0.2, 0.5), vec3(0.2, 0.6, 1.0), fi / 5.0);
    color += hue * (0.0025 / (d + 0.003) + 0.35 / (1.0 + d * d * 1600.0));
  }
  color += vec3(0.02, 0.0, 0.06) * (1.0 - texCoord.y);
  color *= 2.2;
  outputColor = vec4(color / (1.0 + color), 1.0);
}
