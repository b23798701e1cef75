#version 150

// tex * tex2_mix + tex2 * (1 - tex2_mix): tex2_mix 1 shows tex alone, 0 shows tex2 alone.
uniform sampler2D tex;
uniform sampler2D tex2;
uniform float tex2_mix;

in vec2 texCoord;
out vec4 outputColor;

void main() { outputColor = mix(texture(tex2, texCoord), texture(tex, texCoord), tex2_mix); }
