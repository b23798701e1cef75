// The fragment stage of a layer drawn cell by cell or link by link (VertexLayer.glsl hands on
// the layer).
#pragma include "VertexNet.glsl"
flat in vec4 placing;
flat in vec3 gain;

// The pixel's place in the layer's net, from its place in the frame (which the layer's frame
// buffer keeps upright): the plain program's sums, so that the two agree but for the last bits
// of the frame's coordinates, which near a point its sparkle's light magnifies.
vec2 pixelPlace() { return netPlace(gl_FragCoord.xy / dimensions, placing); }
