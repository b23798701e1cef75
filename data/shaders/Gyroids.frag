#version 150
// A flight through the caverns of a gyroid surface: ray marched, shaded by its own occlusion,
// coloured by a palette that the morph blends into a second one, rimmed in the fresnel colour.
uniform sampler2D tex;
uniform vec2 dimensions;
uniform float paletteMorph;
uniform int maxSteps;
uniform float aoIntensity;
uniform vec3 fresnelColor;
in vec2 texCoord;
flat in vec3 origin;
flat in mat2 spin;
flat in vec3 fog;
flat in float firstStep;
out vec4 outputColor;

#pragma include "GyroidsScene.glsl"

// The normal is the scene's change across the corners p + 0.003 k of a small tetrahedron. Each
// gyroid there follows from its sines and cosines at p by the angle-sum formulas, so the four
// corners cost no more sines than p itself.
const vec3 Corner[4] = vec3[4](vec3(1.0, -1.0, -1.0), vec3(-1.0, -1.0, 1.0), vec3(-1.0, 1.0, -1.0), vec3(1.0));

vec4 gyroidCorners(vec3 s, vec3 c, float scale) {
  float turnCos = cos(0.003 * scale), turnSin = sin(0.003 * scale);
  vec4 g;
  for (int k = 0; k < 4; k++) {
    vec3 along = Corner[k] * turnSin;
    g[k] = dot(s * turnCos + c * along, (c * turnCos - s * along).zxy);
  }
  return g / scale;
}

vec4 gyroidCorners(vec3 p, float scale) {
  vec3 r = reduced(p * scale);
  return gyroidCorners(sine(r, 0.0), sine(r, 0.25), scale);
}

// "sines" and "cosines" get those of the coarsest gyroid at p, which the palette reuses.
vec3 normalAt(vec3 p, out vec3 sines, out vec3 cosines) {
  vec3 r = reduced(p * Scale);
  sines = sine(r, 0.0);
  cosines = sine(r, 0.25);
  vec4 d = abs(gyroidCorners(sines, cosines, Scale)) - 0.05;
  d += gyroidCorners(p, Scale * 3.1) * 0.05 * min(gyroidComplexity, 2.0);
#ifdef FINEST_GYROID
  d -= gyroidCorners(p, Scale * 7.3) * 0.02 * (gyroidComplexity - 1.0);
#endif
#ifdef SURFACE_DISTORTION
  vec3 a = vec3(p.x * 9.0 + time, p.y * 9.0, p.z * 9.0);
  vec3 s = sin(a), c = cos(a);
  const float turnCos = cos(0.027), turnSin = sin(0.027);
  for (int k = 0; k < 4; k++) {
    vec3 w = s * turnCos + c * Corner[k] * turnSin;
    d[k] += w.x * w.y * w.z * surfaceDistortion * 0.2;
  }
#endif
  d *= 0.6;
  return normalize(Corner[0] * d.x + Corner[1] * d.y + Corner[2] * d.z + Corner[3] * d.w);
}

// The gyroid, times its scale, at distance t along the ray from the camera, its angle in turns
// being "start" (at the camera, less whole turns) plus "rate" times t: along the march the
// angles stay within a few dozen turns, so the whole turns of the camera's, which grow with
// time, are taken off once per pixel instead of once per step.
float gyroidAlong(vec3 start, vec3 rate, float t) {
  // The sine's and cosine's folds, as sineOfTurns makes them, from one fraction: the cosine's
  // is 4 |w - 1/2| - 1 and the sine's has the rest of its size, with the sign of 1/2 - w.
  vec3 centred = fract(start + rate * t) - 0.5;
  vec3 yc = 4.0 * abs(centred) - 1.0;
  vec3 ys = (1.0 - abs(yc)) * sign(-centred);
  vec3 s2 = ys * ys, c2 = yc * yc;
  vec3 s = ys * (1.5707910 + s2 * (-0.6458928 + s2 * (0.0794343 + s2 * -0.0043330)));
  vec3 c = yc * (1.5707910 + c2 * (-0.6458928 + c2 * (0.0794343 + c2 * -0.0043330)));
  return dot(s, c.zxy);
}

// The angle in turns, less whole turns, of a gyroid at p.
vec3 turnsAt(vec3 p, float scale) { return fract(reduced(p * scale) * 0.15915494); }

// The cosines by the sine above: a fraction of the built-in's cost.
vec3 palette(float t) {
  vec3 warm = 0.5 + 0.5 * sine(reduced(6.2831 * (t + vec3(0.0, 0.15, 0.3))), 0.25);
  vec3 cool = 0.5 + 0.5 * sine(reduced(6.2831 * (t * 0.7 + vec3(0.55, 0.6, 0.7))), 0.25);
  return mix(warm, cool, paletteMorph);
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  vec3 ray = normalize(vec3(uv, 0.6));
  ray.xy = spin * ray.xy;

  // The first step, from the camera, is every pixel's: the vertex stage took it.
  float travelled = 0.0;
  bool hit = firstStep < 0.003;
  int steps = clamp(maxSteps, 1, 200);
  int i = 0;
  if (!hit) {
    travelled = max(firstStep, 0.002);
    i = 1;
  }
  // The scene along the ray, as scene() works it out at origin + ray * travelled, with each
  // gyroid's division by its scale folded into its weight.
  float fineWeight = 0.05 * min(gyroidComplexity, 2.0) / (Scale * 3.1);
  vec3 coarseStart = turnsAt(origin, Scale), coarseRate = ray * (Scale * 0.15915494);
  vec3 fineStart = turnsAt(origin, Scale * 3.1), fineRate = ray * (Scale * 3.1 * 0.15915494);
#ifdef FINEST_GYROID
  vec3 finestStart = turnsAt(origin, Scale * 7.3), finestRate = ray * (Scale * 7.3 * 0.15915494);
  float finestWeight = 0.02 * max(gyroidComplexity - 1.0, 0.0) / (Scale * 7.3);
#endif
#ifdef SURFACE_DISTORTION
  vec3 waveStart = fract(reduced(vec3(origin.x * 9.0 + time, origin.y * 9.0, origin.z * 9.0)) * 0.15915494);
  vec3 waveRate = ray * (9.0 * 0.15915494);
#endif
  for (; i < steps && !hit && travelled <= 5.0; i++) {
    float wall = abs(gyroidAlong(coarseStart, coarseRate, travelled)) * (1.0 / Scale) - 0.05;
    float d = wall + gyroidAlong(fineStart, fineRate, travelled) * fineWeight;
#ifdef FINEST_GYROID
    d -= gyroidAlong(finestStart, finestRate, travelled) * finestWeight;
#endif
#ifdef SURFACE_DISTORTION
    vec3 wave = sineOfTurns(waveStart + waveRate * travelled, 0.0);
    d += wave.x * wave.y * wave.z * max(surfaceDistortion, 0.0) * 0.2;
#endif
    d = (wall > 0.25 ? wall : d) * 0.6;
    if (d < 0.003 * (1.0 + travelled)) {
      hit = true;
      break;
    }
    // Steps grow with the distance, where the fog hides any error.
    travelled += max(d, 0.002 + travelled * 0.006);
  }

  vec3 color = fog;
  if (hit) {
    vec3 p = origin + ray * travelled;
    vec3 s, c;
    vec3 n = normalAt(p, s, c);
    // Occlusion: how open the space is a little way out along the normal.
    float occlusion = clamp(scene(p + n * 0.06) / 0.06 * 0.5 + scene(p + n * 0.15) / 0.15 * 0.5, 0.0, 1.0);
    occlusion = mix(1.0, occlusion, clamp(aoIntensity, 0.0, 2.0) * 0.5);
    // A key light and a lamp on the camera.
    vec3 light = normalize(vec3(0.4, 0.7, -0.5));
    float diffuse = 0.2 + 0.45 * max(dot(n, light), 0.0) + 0.6 * max(dot(n, -ray), 0.0);
    // Powers by products: pow costs a software renderer a logarithm and an exponential.
    float shine = max(dot(reflect(ray, n), light), 0.0);
    shine *= shine * shine;
    shine *= shine;
    shine *= shine;
    float specular = shine * shine;
    // The gyroid at twice the scale, by the double-angle formulas.
    float doubled = dot(2.0 * s * c, (c * c - s * s).zxy) / (Scale * 2.0);
    vec3 surface = palette(doubled * 0.8 + p.z * 0.2);
    color = surface * diffuse * occlusion + specular * 0.4 * occlusion;
    float rim = 1.0 - max(dot(-ray, n), 0.0);
    color += fresnelColor * (rim * rim * rim);
    color = mix(color, fog, 1.0 - exp(-travelled * 0.3));
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.1;
  outputColor = vec4(pow(color, vec3(0.9)), 1.0);
}
