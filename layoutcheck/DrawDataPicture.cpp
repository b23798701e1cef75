/*
 * Replays the current ImGui draw data into the framebuffer, reads it back and flips it. It needs a
 * current GL context and a finished ImGui::Render, and leaves framebuffer 0 bound.
 */
#include "layoutcheck/DrawDataPicture.h"

#include <backends/imgui_impl_opengl3.h>
#include <cstring>

ofPixels drawDataPicture(ofFbo &fbo) {
  const int width = int(fbo.getWidth()), height = int(fbo.getHeight());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo.getId());
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ofPixels pixels;
  fbo.readToPixels(pixels);
  // GL reads bottom row first.
  ofPixels picture;
  picture.allocate(width, height, 4);
  for (int line = 0; line < height; ++line)
    std::memcpy(picture.getData() + 4 * line * width, pixels.getData() + 4 * (height - 1 - line) * width, 4 * width);
  return picture;
}
