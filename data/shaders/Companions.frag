#version 150
// Two companions, one warm and one cool, circling each other and their shared centre at
// "position" (0 to 1 across and down the frame), each trailing a fading tail of light through
// a faint nebula.
uniform sampler2D tex;
uniform vec2 position;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

// A random number per lattice point, without trigonometry (cheap on software renderers).
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

// Where companion k is at time t, around the centre.
vec2 orbit(float t, float k) {
  float a = t * 1.1 + k * 3.1416;
  float wobble = 0.12 + 0.04 * sin(t * 0.7 + k);
  vec2 pair = wobble * vec2(cos(a), sin(a) * 0.8);
  // The pair's centre itself loops slowly around the chosen point.
  return pair + 0.08 * vec2(sin(t * 0.31), cos(t * 0.23));
}

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 p = vec2(texCoord.x * aspect, texCoord.y);
  vec2 centre = vec2(position.x * aspect, position.y);
  vec2 q = p - centre;

  vec3 color = vec3(0.02, 0.02, 0.05);
  float cloud = noise(p * 3.0 + time * 0.03) * 0.6 + noise(p * 7.0 - time * 0.02) * 0.4;
  color += mix(vec3(0.05, 0.02, 0.12), vec3(0.02, 0.08, 0.12), cloud) * cloud * 1.5;
  color += vec3(step(0.996, hash(floor(texCoord * dimensions * 0.5)))) * 0.5;

  vec3 warm = vec3(1.0, 0.55, 0.2), cool = vec3(0.3, 0.7, 1.0);
  for (int k = 0; k < 2; k++) {
    vec3 tint = k == 0 ? warm : cool;
    // The tail: earlier places along the orbit, dimmer with age.
    for (int i = 1; i < 8; i++) {
      float age = float(i) * 0.08;
      vec2 d = q - orbit(time - age, float(k));
      float fadeOut = 1.0 - float(i) / 8.0;
      color += tint * fadeOut * fadeOut * 0.0002 / (dot(d, d) + 0.0006);
    }
    vec2 d = q - orbit(time, float(k));
    color += tint * 0.0009 / (dot(d, d) + 0.0003) + vec3(1.0) * 0.00015 / (dot(d, d) + 0.00005);
  }
  vec4 picture = texture(tex, texCoord);
  color += picture.rgb * picture.a * 0.15;
  outputColor = vec4(1.0 - exp(-color), 1.0);
}
