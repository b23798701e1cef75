#version 150
// A hypnotic spiral in two colours turning inwards. "size" sets the width of its arms;
// "time" already carries the node's speed.
uniform sampler2D tex;
uniform float time;
uniform float size;
uniform float speed;
uniform vec2 dimensions;
uniform vec3 mainColor;
uniform vec3 secondaryColor;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * vec2(dimensions.x / dimensions.y, 1.0);
  float r = length(p);
  float angle = atan(p.y, p.x);
  float arms = 3.0;
  float v = angle * arms / 6.2831 + log(r + 1e-4) * (6.0 / size) - time * speed;
  float stripe = smoothstep(-0.08, 0.08, sin(v * 6.2831));
  vec3 color = mix(secondaryColor, mainColor, stripe);
  // A soft vignette keeps the centre bright and the rim quiet.
  color *= 0.75 + 0.25 * smoothstep(0.9, 0.0, r);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, picture.rgb, picture.a * 0.1);
  outputColor = vec4(color, 1.0);
}
