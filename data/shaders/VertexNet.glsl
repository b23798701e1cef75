// The net's layers, shared by the programs that draw them: where a layer lies and how bright it
// is, where its cells' points are, and how much light its links and sparkles give.
uniform vec2 dimensions;
uniform float time;
uniform vec3 color;
uniform float layerCount;
uniform float netSpeed;
uniform float sparkleIntensity;
uniform float lineThickness;
uniform float netRotation;
uniform float glowStrength;
uniform int colorMode;
uniform float pulseFrequency;
uniform float netScale;

// Two random numbers per cell, without trigonometry (cheap on software renderers), from the
// fractions of the cell's x times 0.1031 and 0.0973 and its y times 0.1030: a column of cells
// shares the first two, a row the third.
vec2 hash2(float qx, float qy, float qz) {
  vec3 q = vec3(qx, qy, qz);
  q += dot(q, q.yzx + 33.33);
  return fract((q.xx + q.yz) * q.zy);
}

// sin to within 1e-6 for much less than the built-in: whole turns are taken off in two parts
// (the first exact in floats, so large angles keep their precision), the rest is folded onto a
// quarter turn and a polynomial does the rest.
vec2 sine(vec2 x) {
  vec2 turns = floor(x * 0.15915494);
  vec2 r = (x - turns * 6.28125) - turns * 0.0019353072;
  vec2 y = 1.0 - 4.0 * abs(fract(r * 0.15915494 + 0.25) - 0.5);
  vec2 y2 = y * y;
  return y * (1.5707910 + y2 * (-0.6458928 + y2 * (0.0794343 + y2 * -0.0043330)));
}

// The point of a cell, from the cell's two random numbers. Its wobble angle is summed in turns
// (tTurns is t / 2 pi; 0.99998642 is 6.2831 / 2 pi): a large angle is as precise as it was in
// radians, and needs only a fraction and a fold onto [-1, 1] before the polynomial of sine()
// above, which here carries the 0.4.
vec2 point(vec2 cell, vec2 random, float tTurns) {
  vec2 speed = 0.5 + 0.5 * fract(random.yx * 6.2831);
  vec2 y = 1.0 - abs(fract(random * 0.99998642 + (tTurns * speed + 0.25)) * 4.0 - 2.0);
  vec2 y2 = y * y;
  return cell + 0.5 + y * (0.6283164 + y2 * (-0.25835712 + y2 * (0.03177372 + y2 * -0.0017332)));
}

// The wobble's time in turns.
float turns() { return time * netSpeed * 10.0 * 0.15915494; }

// The point of a cell now.
vec2 point(vec2 cell) {
  return point(cell, hash2(fract(cell.x * 0.1031), fract(cell.y * 0.1030), fract(cell.x * 0.0973)), turns());
}

// 0.5 + 0.5 cos(2 pi (h + (0, 0.33, 0.67))), the cosines by the sine above.
vec3 hue(float h) {
  vec3 a = 6.2831 * (h + vec3(0.0, 0.33, 0.67)) + 1.5707963;
  return 0.5 + 0.5 * vec3(sine(a.xy), sine(a.zz).x);
}

// cos and sin of the net's turn.
vec2 netTurn() {
  float angle = netRotation + time * netSpeed * 0.5;
  return vec2(cos(angle), sin(angle));
}

// placing: the net's turn, the layer's size and its offset in the net. gain: the layer's colour
// times its fade and the glow; black while it is too faint to see.
void placeLayer(int layer, vec2 turn, out vec4 placing, out vec3 gain) {
  // Each layer flies from far to near over its own cycle.
  int layers = int(clamp(layerCount, 1.0, 12.0));
  float depth = fract(float(layer) / float(layers) + time * netSpeed);
  float size = mix(12.0, 1.5, depth) / max(netScale, 0.1);
  float fadeInOut = smoothstep(0.0, 0.4, depth) * smoothstep(1.0, 0.85, depth);
  vec3 base = dot(color, color) < 0.0001 ? vec3(0.25, 0.7, 1.0) : color;
  vec3 tint = colorMode == 0   ? hue(float(layer) * 0.13 + time * 0.05)
              : colorMode == 1 ? base
                               : mix(base, vec3(1.0) - base * 0.7, depth);
  gain = fadeInOut < 0.01 ? vec3(0.0) : tint * fadeInOut * glowStrength * 0.35;
  placing = vec4(turn, size, float(layer) * 23.1);
}

// A place in the frame (its texture coordinates) in the layer's net.
vec2 netPlace(vec2 texCoord, vec4 placing) {
  float aspect = dimensions.x / dimensions.y;
  vec2 uv = vec2((texCoord.x - 0.5) * aspect, 0.5 - texCoord.y);
  return mat2(placing.x, -placing.y, placing.y, placing.x) * uv * placing.z + placing.w;
}

// The glow of the point in the given place around a cell (0 to 8, row by row from below left):
// it pulses in time alone, each place in its turn.
float sparkle(int i) {
  float pulse = abs(fract(time * netSpeed * 10.0 * pulseFrequency * 0.6 + float(i) * 0.37) - 0.5) * 2.0;
  return sparkleIntensity * pulse * 0.0003;
}

// The sparkles' light at p: each point's glow over its squared distance, three a division
// (which a software renderer pays far more for than a product).
float sparkleLight(vec2 p, vec2 points[9], float sparkles[9]) {
  float light = 0.0;
  for (int i = 0; i < 9; i += 3) {
    vec2 a = p - points[i], b = p - points[i + 1], c = p - points[i + 2];
    float a2 = dot(a, a), b2 = dot(b, b), c2 = dot(c, c), ab = a2 * b2;
    light += ((sparkles[i] * b2 + sparkles[i + 1] * a2) * c2 + sparkles[i + 2] * ab) / (ab * c2);
  }
  return light;
}

// How a link fades with its squared length: short ones glow, long ones fade out.
float linkFade(float length2) {
  float k = clamp(1.5625 - length2, 0.0, 1.0);
  return k * k * (3.0 - 2.0 * k);
}

// Where a line's light starts, as a squared distance, and how fast it grows nearer: worked out
// once (a division costs a software renderer far more than a product).
vec2 lineWidth() {
  float width2 = 0.000144 * lineThickness * lineThickness;
  return vec2(width2 * 4.0, 1.0 / (width2 * 0.25 - width2 * 4.0));
}

// A link's light at pa from its start, ba its length and direction (squared distances
// throughout: no square roots).
float linkLight(vec2 pa, vec2 ba, float fade, vec2 width) {
  vec2 off = pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  float k = clamp((dot(off, off) - width.x) * width.y, 0.0, 1.0);
  return k * k * (3.0 - 2.0 * k) * fade;
}
