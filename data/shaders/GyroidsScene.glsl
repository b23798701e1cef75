// The gyroid caverns' distance field, shared by both stages of Gyroids: the vertex stage takes
// the march's first step, the same for every pixel, with the very code the pixels use.
uniform float time;
uniform float gyroidComplexity;
uniform float surfaceDistortion;

// sin to within 1e-6 for much less than the built-in costs a software renderer: whole turns
// are taken off in two parts (the first exact in floats, so large angles keep their precision),
// the rest is folded onto a quarter turn and a polynomial does the rest. The sine and the cosine
// of one angle share the first step.
vec3 reduced(vec3 x) {
  vec3 turns = floor(x * 0.15915494);
  return (x - turns * 6.28125) - turns * 0.0019353072;
}

// The sine of an angle given in turns plus "turn" whole turns (a quarter turn gives the
// cosine). Any angle of a few dozen turns or less keeps the precision: only the fraction counts.
vec3 sineOfTurns(vec3 turns, float turn) {
  vec3 y = 1.0 - 4.0 * abs(fract(turns + (0.25 + turn)) - 0.5);
  vec3 y2 = y * y;
  return y * (1.5707910 + y2 * (-0.6458928 + y2 * (0.0794343 + y2 * -0.0043330)));
}

// The sine of a reduced angle plus "turn" whole turns.
vec3 sine(vec3 r, float turn) { return sineOfTurns(r * 0.15915494, turn); }

float gyroid(vec3 p, float scale) {
  vec3 r = reduced(p * scale);
  return dot(sine(r, 0.0), sine(r, 0.25).zxy) / scale;
}

const float Scale = 2.2;

float scene(vec3 p) {
  float wall = abs(gyroid(p, Scale)) - 0.05;
  // Finer gyroids carve the walls as the complexity rises; far from a wall they change nothing
  // the march needs. Worked out without branches: a software renderer runs both sides anyway.
  // The finest gyroid (complexity above 1) and the distortion (above 0) are compile-time
  // switches for the same reason: the program without them costs a third less.
  float d = wall + gyroid(p, Scale * 3.1) * 0.05 * min(gyroidComplexity, 2.0);
#ifdef FINEST_GYROID
  d -= gyroid(p, Scale * 7.3) * 0.02 * max(gyroidComplexity - 1.0, 0.0);
#endif
#ifdef SURFACE_DISTORTION
  vec3 wave = sine(reduced(vec3(p.x * 9.0 + time, p.y * 9.0, p.z * 9.0)), 0.0);
  d += wave.x * wave.y * wave.z * max(surfaceDistortion, 0.0) * 0.2;
#endif
  return (wall > 0.25 ? wall : d) * 0.6;
}
