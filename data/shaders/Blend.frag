#version 150

// Blends the upper layer tex2 onto the lower layer tex with the formula of mode (the order of the
// blend-mode names). Mode 0 ("Mix") fades to the upper layer by amount; every other mode is
// applied at the strength alpha. A transparent lower layer lets the upper layer show as it is.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform int mode;
uniform float amount;
uniform float alpha;

in vec2 texCoord;
out vec4 outputColor;

#pragma include "BlendModes.glsl"

void main() {
  vec4 lower = texture(tex, texCoord);
  vec4 upper = texture(tex2, texCoord);
  float strength = clamp(mode == 0 ? amount : alpha, 0.0, 1.0);
  if (lower.a <= 0.0) {
    outputColor = vec4(upper.rgb, upper.a * strength);
    return;
  }
  vec3 blended = blendColors(lower.rgb, upper.rgb, mode);
  outputColor = vec4(mix(lower.rgb, blended, strength * upper.a), max(lower.a, upper.a * strength));
}
