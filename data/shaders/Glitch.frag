#version 150
// Blocks of the picture torn sideways in steps of time, with the colour channels split apart.
uniform sampler2D tex;
uniform float time;
uniform float amount;
uniform float blockSize;
uniform float aberrationAmount;
uniform float speed;
uniform vec2 dimensions;
in vec2 texCoord;
out vec4 outputColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
  float tick = floor(time * speed * 8.0);
  // Blocks of about blockSize * 32 pixels, never smaller than a pixel.
  vec2 cells = max(dimensions / max(blockSize * 32.0, 1.0), vec2(1.0));
  vec2 block = floor(texCoord * cells);
  float roll = hash(block + tick);
  float torn = step(1.0 - amount * 0.6, roll);
  float shift = (hash(vec2(block.y, tick)) - 0.5) * 0.25 * amount * torn;
  vec2 uv = vec2(fract(texCoord.x + shift), texCoord.y);
  float split = aberrationAmount * 0.004 * (0.3 + torn) * amount;
  vec4 base = texture(tex, uv);
  float r = texture(tex, uv + vec2(split, 0.0)).r;
  float b = texture(tex, uv - vec2(split, 0.0)).b;
  vec3 colour = vec3(r, base.g, b);
  // A few torn blocks lose their colour to a flat digital tint.
  float tinted = step(0.97, hash(block * 1.7 + tick)) * torn;
  colour = mix(colour, vec3(roll, 1.0 - roll, hash(block + 3.0)), tinted * 0.8);
  outputColor = vec4(colour, base.a);
}
