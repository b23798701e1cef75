#version 150
// A washed-out, wine-tinted film look: colours drained by colorDesaturation, channels blended by
// channelMix, red raised by redIntensity, and a soft rosy glow with fine grain by shaderValue.
uniform sampler2D tex;
uniform float shaderValue;
uniform float colorDesaturation;
uniform float channelMix;
uniform float redIntensity;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  vec4 colour = texture(tex, texCoord);
  vec3 c = colour.rgb;
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(c, vec3(y), colorDesaturation);
  // Red takes some of blue, blue some of green, green some of red.
  c = mix(c, vec3(c.r * 0.6 + c.b * 0.4, c.g * 0.7 + c.r * 0.3, c.b * 0.6 + c.g * 0.4), channelMix);
  c.r *= redIntensity;

  // Soft glow from the neighbourhood, tinted wine red.
  vec2 texel = 3.0 / dimensions;
  vec3 glow = (texture(tex, clamp(texCoord + texel, 0.0, 1.0)).rgb + texture(tex, clamp(texCoord - texel, 0.0, 1.0)).rgb +
               texture(tex, clamp(texCoord + vec2(texel.x, -texel.y), 0.0, 1.0)).rgb +
               texture(tex, clamp(texCoord + vec2(-texel.x, texel.y), 0.0, 1.0)).rgb) * 0.25;
  vec3 wine = vec3(0.75, 0.18, 0.32);
  c = mix(c, c + glow * wine * 0.6, shaderValue);
  c = mix(c, c * vec3(1.05, 0.85, 0.92) + wine * 0.08, shaderValue);

  float grain = (hash(texCoord * dimensions + fract(time * 7.0) * 100.0) - 0.5) * 0.06 * shaderValue;
  vec2 centred = texCoord - 0.5;
  float vignette = 1.0 - dot(centred, centred) * 0.8 * shaderValue;
  outputColor = vec4(clamp((c + grain) * vignette, 0.0, 1.0), colour.a);
}
