#version 150
// A flight through the caverns of a gyroid surface: ray marched, shaded by its own occlusion,
// coloured by a palette that the morph blends into a second one, rimmed in the fresnel colour.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float paletteMorph;
uniform float gyroidComplexity;
uniform float surfaceDistortion;
uniform int maxSteps;
uniform float aoIntensity;
uniform vec3 fresnelColor;
in vec2 texCoord;
out vec4 outputColor;

float gyroid(vec3 p, float scale) { return dot(sin(p * scale), cos(p.zxy * scale)) / scale; }

const float Scale = 2.2;

float scene(vec3 p) {
  float d = abs(gyroid(p, Scale)) - 0.05;
  // Finer gyroids carve the walls as the complexity rises; far from a wall they change nothing
  // the march needs.
  if (d > 0.25) return d * 0.6;
  d += gyroid(p, Scale * 3.1) * 0.05 * min(gyroidComplexity, 2.0);
  if (gyroidComplexity > 1.0) d -= gyroid(p, Scale * 7.3) * 0.02 * (gyroidComplexity - 1.0);
  if (surfaceDistortion > 0.0) d += sin(p.x * 9.0 + time) * sin(p.y * 9.0) * sin(p.z * 9.0) * surfaceDistortion * 0.2;
  return d * 0.6;
}

vec3 normalAt(vec3 p) {
  const vec2 e = vec2(0.003, -0.003);
  return normalize(e.xyy * scene(p + e.xyy) + e.yyx * scene(p + e.yyx) + e.yxy * scene(p + e.yxy) + e.xxx * scene(p + e.xxx));
}

vec3 palette(float t) {
  vec3 warm = 0.5 + 0.5 * cos(6.2831 * (t + vec3(0.0, 0.15, 0.3)));
  vec3 cool = 0.5 + 0.5 * cos(6.2831 * (t * 0.7 + vec3(0.55, 0.6, 0.7)));
  return mix(warm, cool, paletteMorph);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  // Along x = 0, y = pi / 2 (in the gyroid's units) it stays at 1: the middle of an open channel.
  vec3 origin = vec3(0.15 * sin(time * 0.2) / Scale, (1.5708 + 0.15 * cos(time * 0.17)) / Scale, time * 0.3);
  float turn = time * 0.1;
  vec3 ray = normalize(vec3(uv, 0.6));
  ray.xy = mat2(cos(turn), -sin(turn), sin(turn), cos(turn)) * ray.xy;

  float travelled = 0.0;
  bool hit = false;
  int steps = clamp(maxSteps, 1, 200);
  for (int i = 0; i < 200; i++) {
    if (i >= steps) break;
    float d = scene(origin + ray * travelled);
    if (d < 0.003 * (1.0 + travelled)) {
      hit = true;
      break;
    }
    // Steps grow with the distance, where the fog hides any error.
    travelled += max(d, 0.002 + travelled * 0.006);
    if (travelled > 5.0) break;
  }

  vec3 fog = palette(time * 0.02 + 0.5) * 0.12;
  vec3 color = fog;
  if (hit) {
    vec3 p = origin + ray * travelled;
    vec3 n = normalAt(p);
    // Occlusion: how open the space is a little way out along the normal.
    float occlusion = clamp(scene(p + n * 0.06) / 0.06 * 0.5 + scene(p + n * 0.15) / 0.15 * 0.5, 0.0, 1.0);
    occlusion = mix(1.0, occlusion, clamp(aoIntensity, 0.0, 2.0) * 0.5);
    // A key light and a lamp on the camera.
    vec3 light = normalize(vec3(0.4, 0.7, -0.5));
    float diffuse = 0.2 + 0.45 * max(dot(n, light), 0.0) + 0.6 * max(dot(n, -ray), 0.0);
    float specular = pow(max(dot(reflect(ray, n), light), 0.0), 24.0);
    vec3 surface = palette(gyroid(p, Scale * 2.0) * 0.8 + p.z * 0.2);
    color = surface * diffuse * occlusion + specular * 0.4 * occlusion;
    color += fresnelColor * pow(1.0 - max(dot(-ray, n), 0.0), 3.0);
    color = mix(color, fog, 1.0 - exp(-travelled * 0.3));
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.1;
  outputColor = vec4(pow(color, vec3(0.9)), 1.0);
}
