#version 150
// A Julia set whose constant travels just inside the edge of the Mandelbrot set's main
// cardioid, so the figure flows between spirals, rabbits and dendrites. Smoothly coloured by escape time, with an orbit
// trap glowing in the middle. "zoom" from 1 (the whole figure) to 5.
uniform vec2 dimensions;
uniform float time;
uniform float zoom;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  float aspect = dimensions.x / dimensions.y;
  vec2 z = vec2((texCoord.x - 0.5) * aspect, texCoord.y - 0.5) * 3.0 / max(zoom, 1.0);
  float a = time * 0.15;
  // c = w / 2 - w^2 / 4 maps the unit circle onto the cardioid's edge.
  vec2 w = 0.985 * vec2(cos(a), sin(a));
  vec2 c = 0.5 * w - 0.25 * vec2(w.x * w.x - w.y * w.y, 2.0 * w.x * w.y);
  const int Iterations = 72;
  float trap = 10.0;
  int escaped = Iterations;
  for (int i = 0; i < Iterations; i++) {
    z = vec2(z.x * z.x - z.y * z.y, 2.0 * z.x * z.y) + c;
    trap = min(trap, abs(length(z) - 0.5));
    if (dot(z, z) > 64.0) {
      escaped = i;
      break;
    }
  }
  vec3 color;
  if (escaped == Iterations) {
    // Inside: dim colours by where the orbit settled, gold where it grazed the trap circle.
    color = vec3(0.04, 0.02, 0.09) + 0.12 * (0.5 + 0.5 * cos(atan(z.y, z.x) * 3.0 + vec3(0.0, 2.0, 4.0)));
    color += vec3(0.9, 0.6, 0.2) * exp(-trap * 200.0);
  } else {
    float smoothed = float(escaped) - log2(log2(dot(z, z))) + 4.0;
    float t = smoothed / float(Iterations);
    color = 0.5 + 0.5 * cos(6.2831 * (sqrt(t) * 2.0 + time * 0.02 + vec3(0.0, 0.15, 0.3)));
    color *= smoothstep(0.0, 0.25, sqrt(t));
  }
  outputColor = vec4(color, 1.0);
}
