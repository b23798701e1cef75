#pragma once
// One place that pulls in the OpenGL loader before GLFW, so every file sees the same GL symbols.
#include <epoxy/gl.h>
#include <GLFW/glfw3.h>
