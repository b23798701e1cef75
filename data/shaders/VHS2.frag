#version 150
// Second VHS pass: horizontal sync jitter that shifts lines, a tracking wobble, and a soft
// horizontal blur whose kernel the bias tilts towards sharpening.
uniform sampler2D tex;
uniform float time;
uniform float hsyncJitter;
uniform vec2 dimensions;
uniform float blurIntensity;
uniform float jitterIntensity;
uniform float jitterFrequency;
uniform float kernelBias;
in vec2 texCoord;
out vec4 outputColor;

float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
  vec2 pixel = 1.0 / max(dimensions, vec2(1.0));
  float line = floor(texCoord.y * dimensions.y);
  float frameStep = floor(time * 60.0 * jitterFrequency);
  float shift = (hash(line + frameStep * 7.13) - 0.5) * hsyncJitter * 3.0 * pixel.x;
  shift += sin(texCoord.y * 12.0 + time * 2.0 * jitterFrequency) * jitterIntensity * 1.5 * pixel.x;
  // The head switch at the bottom of the frame tears the last lines sideways.
  shift += smoothstep(0.94, 1.0, texCoord.y) * jitterIntensity * 0.02;
  vec2 uv = texCoord + vec2(shift, 0.0);
  vec4 centre = texture(tex, uv);
  vec4 sides = vec4(0.0);
  for (int i = 1; i <= 3; i++) {
    vec2 offset = vec2(float(i) * blurIntensity * pixel.x, 0.0);
    sides += texture(tex, uv + offset) + texture(tex, uv - offset);
  }
  sides /= 6.0;
  // Bias 0: a soft blur; towards 1 the sides are subtracted (sharpening), towards -1 they dominate.
  float centreWeight = 0.4 + kernelBias * (kernelBias > 0.0 ? 1.2 : 0.3);
  vec4 colour = centre * centreWeight + sides * (1.0 - centreWeight);
  outputColor = clamp(colour, 0.0, 1.0);
}
