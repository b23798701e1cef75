#version 150
// A comic-book panel: flat posterised colours, black ink outlines and dot shading in the
// shadows.
uniform sampler2D tex;
uniform float time;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(vec2 uv) { return luma(texture(tex, clamp(uv, 0.0, 1.0)).rgb); }

void main() {
  vec4 colour = texture(tex, texCoord);
  vec2 texel = 1.0 / dimensions;

  float tl = lumaAt(texCoord + texel * vec2(-1, -1)), t = lumaAt(texCoord + texel * vec2(0, -1));
  float tr = lumaAt(texCoord + texel * vec2(1, -1)), l = lumaAt(texCoord + texel * vec2(-1, 0));
  float r = lumaAt(texCoord + texel * vec2(1, 0)), bl = lumaAt(texCoord + texel * vec2(-1, 1));
  float b = lumaAt(texCoord + texel * vec2(0, 1)), br = lumaAt(texCoord + texel * vec2(1, 1));
  float gx = tr + 2.0 * r + br - tl - 2.0 * l - bl;
  float gy = bl + 2.0 * b + br - tl - 2.0 * t - tr;
  float outline = smoothstep(0.25, 0.5, length(vec2(gx, gy)));

  // Flat colours: saturated and cut to four levels.
  float y = luma(colour.rgb);
  vec3 vivid = clamp(mix(vec3(y), colour.rgb, 1.5), 0.0, 1.0);
  vec3 flatColour = floor(vivid * 4.0 + 0.5) / 4.0;

  // Dots in the shadows on a 45-degree screen.
  vec2 p = texCoord * dimensions;
  vec2 q = mat2(0.7071, -0.7071, 0.7071, 0.7071) * p / 5.0;
  float dotRadius = clamp(0.55 - y, 0.0, 0.5);
  float dots = 1.0 - smoothstep(dotRadius - 0.08, dotRadius + 0.08, length(fract(q) - 0.5));
  vec3 shaded = flatColour * (1.0 - 0.5 * dots);

  outputColor = vec4(mix(shaded, vec3(0.05), outline), colour.a);
}
