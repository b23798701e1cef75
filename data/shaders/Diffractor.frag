#version 150
// Light through a grating of "count" slits, "spacing" apart: the waves from each slit meet in
// rainbow fringes. "scramble" jitters the slits over time, "speed" how fast (on top of "time"),
// "scale" zooms, and "red", "green" and "blue" weigh the three wavelengths.
uniform sampler2D tex;
uniform float spacing;
uniform float speed;
uniform float scale;
uniform int count;
uniform float scramble;
uniform float time;
uniform vec2 dimensions;
uniform float red;
uniform float green;
uniform float blue;
in vec2 texCoord;
out vec4 outputColor;

float intensity(vec2 p, float wavelength) {
  vec2 sum = vec2(0.0);
  float t = time * speed * 0.2;
  for (int i = 0; i < 10; i++) {
    if (i >= count) break;
    float fi = float(i) - float(count - 1) * 0.5;
    vec2 slit = vec2(fi * (spacing + 0.02), 0.0) +
                scramble * 0.15 * vec2(sin(t + fi * 2.3), cos(t * 1.3 + fi * 1.7));
    float d = length(p - slit);
    float phase = d / wavelength - t * 4.0;
    sum += vec2(cos(phase), sin(phase)) / sqrt(d + 0.05);
  }
  return dot(sum, sum) / float(count * count);
}

void main() {
  vec2 p = (texCoord - vec2(0.5, 0.9)) * dimensions / dimensions.y * 3.0 / scale;
  vec3 light = vec3(intensity(p, 0.065) * red, intensity(p, 0.053) * green, intensity(p, 0.045) * blue);
  vec3 color = 1.0 - exp(-light * 2.5);
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.8 + picture.rgb * 0.2, picture.a);
  outputColor = vec4(color, 1.0);
}
