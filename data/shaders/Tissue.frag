#version 150
// Layers of translucent, veined membrane folding over each other. "cycles" is the number of
// veins across the picture.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float modulationSpeed;
uniform float distortionAmount;
uniform float waveIntensity;
uniform int cycles;
in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec2 p = (texCoord - 0.5) * dimensions / dimensions.y;
  float t = time * modulationSpeed * 0.3;
  vec2 q = p;
  // Domain warping: each fold bends the next.
  for (int i = 1; i < 5; i++) {
    float fi = float(i);
    q += distortionAmount * 0.3 / fi *
         vec2(sin(fi * 2.1 * q.y + t + waveIntensity * fi), cos(fi * 1.7 * q.x - t * 1.3 + waveIntensity));
  }
  float veins = sin(length(q) * float(cycles) * 0.5 + t * 2.0);
  float membrane = 0.5 + 0.5 * sin(q.x * 3.0 + q.y * 2.0 + t);
  float fibre = pow(1.0 - abs(veins), 6.0);
  vec3 flesh = mix(vec3(0.55, 0.08, 0.2), vec3(1.0, 0.55, 0.5), membrane);
  vec3 color = flesh * (0.4 + 0.6 * membrane) + vec3(1.0, 0.85, 0.75) * fibre * 0.6;
  color = mix(color, color.bgr, 0.25 + 0.25 * sin(t + q.x));
  vec4 picture = texture(tex, texCoord);
  color = mix(color, color * 0.7 + picture.rgb * 0.3, picture.a);
  outputColor = vec4(color, 1.0);
}
