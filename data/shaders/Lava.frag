#version 150
// A lava lamp: warm blobs rising, merging and sinking. "shaderValue" sets how hot they glow.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
flat in vec3 blobs[6];
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 1.0 - texCoord.y);
  float field = 0.0;
  for (int i = 0; i < 6; i++) {
    vec2 d = p - blobs[i].xy;
    field += blobs[i].z / dot(d, d);
  }
  // Warm pools at the bottom and top of the lamp.
  field += 0.03 / max(p.y + 0.02, 0.005) + 0.02 / max(1.02 - p.y, 0.005);
  float blob = smoothstep(0.9, 1.1, field);
  float core = smoothstep(1.2, 3.0, field);
  float heat = 0.4 + 0.6 * shaderValue;
  vec3 glass = mix(vec3(0.25, 0.02, 0.12), vec3(0.05, 0.0, 0.15), p.y);
  vec3 wax = mix(vec3(0.85, 0.15, 0.05), vec3(1.0, 0.75, 0.2), core * heat);
  vec3 color = mix(glass, wax * (0.7 + 0.5 * heat), blob);
  color += vec3(1.0, 0.4, 0.1) * 0.08 * field * (1.0 - blob);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a * (1.0 - blob));
  outputColor = vec4(color, 1.0);
}
