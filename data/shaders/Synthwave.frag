#version 150
// A neon grid racing towards a striped sun over purple hills. "shaderValue" sets the speed.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 uv = vec2(texCoord.x - 0.5, 1.0 - texCoord.y - 0.4) * vec2(dimensions.x / dimensions.y, 1.0);
  float speed = 0.5 + shaderValue * 3.0;
  vec3 color;
  if (uv.y > 0.0) {
    // Sky, fading from deep violet to magenta at the horizon.
    color = mix(vec3(0.9, 0.2, 0.6), vec3(0.08, 0.0, 0.2), smoothstep(0.0, 0.6, uv.y));
    // The sun: banded, with stripes moving down.
    vec2 s = uv - vec2(0.0, 0.22);
    float sun = smoothstep(0.2, 0.195, length(s));
    float stripes = step(0.0, sin((s.y * 60.0) + time * 2.0)) + step(0.0, s.y);
    vec3 sunColor = mix(vec3(1.0, 0.2, 0.5), vec3(1.0, 0.9, 0.2), smoothstep(-0.2, 0.2, s.y));
    color = mix(color, sunColor, sun * clamp(stripes, 0.0, 1.0));
    color += vec3(1.0, 0.3, 0.6) * 0.15 * exp(-length(s) * 4.0);
    // Hills in silhouette.
    float hills = 0.04 + 0.03 * sin(uv.x * 7.0) + 0.02 * sin(uv.x * 17.0 + 1.0);
    color = mix(color, vec3(0.1, 0.0, 0.15), smoothstep(hills + 0.003, hills, uv.y));
  } else {
    // The grid in perspective, rushing towards the viewer.
    float z = 0.4 / -uv.y;
    vec2 g = vec2(uv.x * z, z + time * speed);
    vec2 f = abs(fract(g) - 0.5);
    float width = 0.02 * z;
    float line = smoothstep(width + 0.02, width, 0.5 - max(f.x, f.y));
    line = max(line, smoothstep(0.48 - width, 0.5, max(f.x, f.y)));
    float fade = exp(-z * 0.08);
    color = vec3(0.05, 0.0, 0.1) + vec3(0.2, 0.9, 1.0) * line * fade + vec3(0.9, 0.2, 0.7) * 0.3 * exp(uv.y * 20.0);
  }
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}
