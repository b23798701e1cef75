#version 150
// Loaded with the node like every generator's program but never bound: Full House draws its
// trails with the toolkit. Should it ever run, it passes the input through.
uniform sampler2D tex;
in vec2 texCoord;
out vec4 outputColor;

void main() { outputColor = texture(tex, texCoord); }
