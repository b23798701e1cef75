#version 150

// Keys on chromaKey: a pixel matches when its colour lies within tolerance of the key. Matching
// pixels show auxTex (with drawBackground), the others the input (with drawTex); invert swaps
// which pixels count as matching. Everything else turns transparent.
uniform sampler2D tex;
uniform sampler2D auxTex;
uniform vec4 chromaKey;
uniform float tolerance;
uniform int drawTex;
uniform int drawBackground;
uniform int invert;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 color = texture(tex, texCoord);
  // Distance in RGB, scaled so tolerance 1 reaches from black to white.
  bool match = distance(color.rgb, chromaKey.rgb) / sqrt(3.0) <= tolerance;
  if (invert != 0) match = !match;
  if (match)
    outputColor = drawBackground != 0 ? texture(auxTex, texCoord) : vec4(0.0);
  else
    outputColor = drawTex != 0 ? color : vec4(0.0);
}
