#version 150
// A plasma of interfering waves stained by a texture ("tex"), each channel weighed by its
// multiplier. "speed" scales the program's own clock.
uniform sampler2D tex;
uniform float time;
uniform float speed;
uniform float redMultiplier;
uniform float greenMultiplier;
uniform float blueMultiplier;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y * 4.0;
  float t = time * speed;
  float v = sin(p.x + t) + sin((p.y + t) * 0.7) + sin((p.x + p.y + t) * 0.6);
  v += sin(length(p + vec2(sin(t * 0.3), cos(t * 0.4)) * 2.0) * 1.5 - t);
  vec3 plasma = 0.5 + 0.5 * cos(v * 1.3 + vec3(0.0, 2.1, 4.2));
  // The texture drifts with the plasma and darkens its troughs like grime.
  vec2 stainUv = fract(texCoord * vec2(dimensions.x / dimensions.y, 1.0) + 0.05 * vec2(sin(v), cos(v)));
  vec3 stain = texture(tex, stainUv).rgb;
  vec3 color = plasma * mix(vec3(1.0), stain * 1.6, 0.6);
  color *= vec3(redMultiplier, greenMultiplier, blueMultiplier);
  outputColor = vec4(color, 1.0);
}
