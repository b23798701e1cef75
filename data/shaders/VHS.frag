#version 150
// First VHS pass: chroma smeared sideways and emphasised, tape noise in fine lines, and cross
// colour (rainbow moire) on sharp luma detail.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
uniform float chromaEmphasis;
uniform float noiseIntensity;
uniform float noiseFrequency;
uniform float crossColorIntensity;
in vec2 texCoord;
out vec4 outputColor;

const mat3 toYIQ = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
const mat3 toRGB = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  vec2 pixel = 1.0 / max(dimensions, vec2(1.0));
  vec4 source = texture(tex, texCoord);
  vec3 yiq = toYIQ * source.rgb;
  // Chroma has a fraction of the luma's bandwidth on tape: average it over a wide window.
  vec2 chroma = vec2(0.0);
  for (int i = -4; i <= 4; i++)
    chroma += (toYIQ * texture(tex, texCoord + vec2(float(i) * 2.0 * pixel.x, 0.0)).rgb).yz;
  chroma /= 9.0;
  yiq.yz = chroma * (0.6 + chromaEmphasis * 0.8);
  // Cross colour where the luma changes fast along the line.
  float detail = abs(yiq.x - (toYIQ * texture(tex, texCoord + vec2(pixel.x, 0.0)).rgb).x);
  float phase = (texCoord.x * dimensions.x + texCoord.y * dimensions.y) * 1.6 + time * 30.0;
  yiq.yz += vec2(cos(phase), sin(phase)) * detail * crossColorIntensity * 0.5;
  // Noise in short horizontal streaks, rerolled every frame.
  vec2 cell = floor(texCoord * dimensions / vec2(4.0 / noiseFrequency, 1.0));
  float n = hash(cell + floor(time * 60.0)) - 0.5;
  yiq.x += n * 0.12 * noiseIntensity;
  outputColor = vec4(clamp(toRGB * yiq, 0.0, 1.0), source.a);
}
