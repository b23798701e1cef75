#version 150

// The sum of the inputs, each times its weight.
uniform sampler2D tex_0;
uniform sampler2D tex_1;
uniform sampler2D tex_2;
uniform sampler2D tex_3;
uniform sampler2D tex_4;
uniform sampler2D tex_5;
uniform sampler2D tex_6;
uniform sampler2D tex_7;
uniform sampler2D tex_8;
uniform sampler2D tex_9;
uniform float mix_0;
uniform float mix_1;
uniform float mix_2;
uniform float mix_3;
uniform float mix_4;
uniform float mix_5;
uniform float mix_6;
uniform float mix_7;
uniform float mix_8;
uniform float mix_9;

in vec2 texCoord;
out vec4 outputColor;

void main() {
  vec4 sum = texture(tex_0, texCoord) * mix_0 + texture(tex_1, texCoord) * mix_1 + texture(tex_2, texCoord) * mix_2 +
             texture(tex_3, texCoord) * mix_3 + texture(tex_4, texCoord) * mix_4 + texture(tex_5, texCoord) * mix_5 +
             texture(tex_6, texCoord) * mix_6 + texture(tex_7, texCoord) * mix_7 + texture(tex_8, texCoord) * mix_8 +
             texture(tex_9, texCoord) * mix_9;
  outputColor = clamp(sum, 0.0, 1.0);
}
