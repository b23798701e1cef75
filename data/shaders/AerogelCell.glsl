// Aerogel's foams: a pixel at p (frame height 5) lies in cells of both, p + (time * 0.05, 0) in
// the first and p * 1.9 + 3.1 - (0, time * 0.07) in the second, and in each its place depends
// on the cell it is in and on that cell's eight neighbours.
uniform float time;
uniform vec2 dimensions;

vec2 firstFoam(vec2 p) { return p + vec2(time * 0.05, 0.0); }
vec2 secondFoam(vec2 p) { return p * 1.9 + 3.1 - vec2(0.0, time * 0.07); }

// A cell's two random numbers.
vec2 hash2(vec2 p) {
  return fract(sin(vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)))) * 43758.5453);
}

// 0.4 * sin(2 pi u): u folded into a triangle wave on [-1, 1] with sin's peaks and zeros, then
// an odd polynomial for sin(pi/2 w) (within 1e-6). Cheaper than the built-in sin; this one only
// moves the cell centres, the hash keeps the exact built-in.
vec2 wobble(vec2 u) {
  vec2 w = abs(fract(u) * 4.0 - 2.0) - 1.0;
  vec2 w2 = w * w;
  return w * (0.628316396 + w2 * (-0.258357065 + w2 * (0.0317735883 - w2 * 0.00173315265)));
}

// How far the centre of the cell with random numbers h lies from the middle of its square:
// sin(time * 0.4 + 6.2831 h) in turns, shifted a quarter so the triangle wave lines up with sin.
vec2 centreWobble(vec2 h) { return wobble(h * (6.2831 / 6.28318531) + (time * (0.4 / 6.28318531) + 0.75)); }
