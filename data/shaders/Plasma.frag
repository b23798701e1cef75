#version 150
// The classic plasma: four waves (straight, turning, radial and a wandering ring) interfering,
// read through a cycling palette. Beta, gamma and delta scale the waves' frequencies, "color"
// turns the palette, "alpha" sets the contrast.
uniform vec2 dimensions;
uniform vec2 sourceDimensions;
uniform float speed;
uniform float color;
uniform float time;
uniform float alpha;
uniform float gamma;
uniform float beta;
uniform float delta;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * vec2(sourceDimensions.x / sourceDimensions.y, 1.0) * 6.0;
  float t = time * speed;
  float v = sin(p.x * beta + t);
  v += sin((p.x * sin(t * 0.5) + p.y * cos(t * 0.33)) * gamma + t);
  vec2 c = p + vec2(2.5 * sin(t * 0.2), 2.0 * cos(t * 0.33));
  v += sin(sqrt(dot(c, c) * delta * delta + 1.0) + t);
  v += sin(length(p - vec2(sin(t * 0.7), cos(t * 0.4)) * 3.0) * delta * 1.5 - t * 1.3);
  v *= 0.25;
  float shift = color * 6.2831;
  vec3 rgb = 0.5 + 0.5 * cos(3.1416 * v * 2.0 + shift + vec3(0.0, 2.094, 4.188));
  // Alpha: 0 washes the colours out, 1 drives them hard.
  rgb = mix(vec3(dot(rgb, vec3(0.333))), rgb, 0.4 + alpha * 1.2);
  rgb = pow(clamp(rgb, 0.0, 1.0), vec3(1.4 - alpha * 0.6));
  // A faint grain at the output's pixel pitch keeps large flat areas from banding.
  rgb += (fract(sin(dot(floor(texCoord * dimensions), vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0;
  outputColor = vec4(rgb, 1.0);
}
