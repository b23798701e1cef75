#version 150
// Drops of glass flowing together and apart over a bright striped backdrop, which they bend by
// their curvature and catch in a specular highlight and a cool rim. "shaderValue" sets how
// strongly the glass refracts.
uniform sampler2D tex;
uniform float shaderValue;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

vec3 backdrop(vec2 p) {
  float stripes = 0.5 + 0.5 * sin(p.x * 14.0 + p.y * 5.0 + time * 0.4);
  vec3 a = 0.55 + 0.45 * cos(6.2831 * (p.y * 0.4 + time * 0.03 + vec3(0.0, 0.33, 0.67)));
  vec3 color = mix(a * 0.35, a, smoothstep(0.3, 0.7, stripes));
  vec4 picture = texture(tex, clamp(p * vec2(dimensions.y / dimensions.x, -1.0) + 0.5, 0.0, 1.0));
  return mix(color, picture.rgb, picture.a * 0.5);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  // The field of six drops and its gradient, computed together.
  float field = 0.0;
  vec2 gradient = vec2(0.0);
  for (int i = 0; i < 6; i++) {
    float k = float(i);
    vec2 centre = vec2(0.55 * sin(time * (0.3 + 0.07 * k) + k * 1.7) * aspect * 0.7,
                       0.3 * cos(time * (0.25 + 0.05 * k) + k * 2.3));
    float radius = 0.07 + 0.025 * sin(k * 3.1 + time * 0.5);
    vec2 d = p - centre;
    float q = dot(d, d) + 0.0001;
    float f = radius * radius / q;
    field += f;
    gradient += -2.0 * f / q * d;
  }
  float inside = smoothstep(0.95, 1.05, field);
  // The curvature bends the backdrop; a steeper field means a thinner, stronger lens.
  vec2 n = gradient / (1.0 + length(gradient));
  vec3 refracted = backdrop(p + n * (0.05 + 0.25 * shaderValue));
  vec3 light = normalize(vec3(-0.5, 0.6, 1.0));
  vec3 normal = normalize(vec3(-n * 1.5, 1.0));
  float specular = pow(max(dot(reflect(-light, normal), vec3(0, 0, 1)), 0.0), 40.0);
  float rim = smoothstep(1.6, 1.0, field) * inside;
  vec3 glass = refracted * vec3(0.9, 0.97, 1.0) + specular * 0.9 + vec3(0.5, 0.8, 1.0) * rim * 0.5;
  vec3 color = mix(backdrop(p) * 0.8, glass, inside);
  // Soft shadows of the drops on the backdrop.
  color *= 1.0 - 0.25 * smoothstep(0.4, 1.0, field) * (1.0 - inside);
  outputColor = vec4(color, 1.0);
}
