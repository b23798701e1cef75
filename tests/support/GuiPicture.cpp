/*
 * Turns what Dear ImGui drew last into a picture and into rectangles that a test can measure.
 * Fonts, images and the OpenGL renderer have to be prepared before a frame is drawn for a picture.
 * The rectangle searches read the frame's draw data or the windows' own draw lists, and grow an
 * inverted rectangle by each vertex that a command with the wanted texture uses.
 */
#include "support/GuiPicture.h"

#include "core/FontService.h"
#include "core/ImageService.h"
#include "ofImage.h"
#include "layoutcheck/DrawDataPicture.h"

#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

ofPixels renderGuiPicture(ofFbo &fbo, const std::string &fileName) {
  ofPixels picture = drawDataPicture(fbo);
  ofImage image;
  image.setFromPixels(picture);
  EXPECT_TRUE(image.save((std::filesystem::current_path() / fileName).string()));
  return picture;
}

bool prepareGuiPicture() {
  FontService *fonts = FontService::getService();
  // Fonts and images are loaded only when they are not there yet, so several tests of one process
  // can call this.
  if (fonts->normalSet.atlas == nullptr) fonts->setup();
  fonts->selectFontSet(1);
  if (ImageService::getService()->images.empty()) ImageService::getService()->setup();
  if (!ImGui_ImplOpenGL3_Init("#version 150")) return false;
  ImGui_ImplOpenGL3_NewFrame();
  return true;
}

// Samples every second pixel, 2 pixels in from the edges, so a side of 4 or less gives 0. A
// channel sum divided by 24 is the mean in steps of 8: white gives 765 / 24 = 31, black 0.
size_t greyLevels(const ofPixels &picture, const ImRect &rect) {
  const int width = int(picture.getWidth());
  std::set<int> seen;
  for (int y = int(rect.Min.y) + 2; y < int(rect.Max.y) - 2; y += 2)
    for (int x = int(rect.Min.x) + 2; x < int(rect.Max.x) - 2; x += 2) {
      // Needs four channels per pixel and a rectangle inside the picture.
      const uint8_t *p = picture.getData() + 4 * (y * width + x);
      seen.insert((p[0] + p[1] + p[2]) / 24);
    }
  return seen.size();
}

namespace {
void addTextureVertices(const ImDrawList &list, ImTextureID texture, ImRect &rect) {
  for (const ImDrawCmd &command : list.CmdBuffer) {
    // The clip rectangle is not applied, so parts of an image that are clipped away count too.
    if (command.UserCallback || command.TextureId != texture) continue;
    for (unsigned i = 0; i < command.ElemCount; ++i)
      rect.Add(list.VtxBuffer[list.IdxBuffer[command.IdxOffset + i] + command.VtxOffset].pos);
  }
}
} // namespace

ImRect textureRect(ImTextureID texture) {
  ImRect rect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  ImDrawData *data = ImGui::GetDrawData();
  // The draw data is null before the first rendered frame; the result then stays inverted.
  for (int l = 0; data && l < data->CmdListsCount; ++l) addTextureVertices(*data->CmdLists[l], texture, rect);
  return rect;
}

namespace {
// The texture of an icon of the app's icon set; null (after a failure) when there is none.
ImTextureID iconTexture(const std::string &icon) {
  std::shared_ptr<Image> image = ImageService::getService()->imageForName(icon);
  // EXPECT_TRUE records the failure and goes on, so callers have to cope with a null texture.
  EXPECT_TRUE(image && image->textureId) << "no icon " << icon;
  return image ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(image->textureId)) : nullptr;
}
} // namespace

ImRect iconRect(const std::string &icon, const std::string &windowPart) {
  ImTextureID texture = iconTexture(icon);
  ImRect rect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  if (!texture) return rect;
  if (windowPart.empty()) return textureRect(texture);
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && std::string(window->Name).find(windowPart) != std::string::npos)
      addTextureVertices(*window->DrawList, texture, rect);
  return rect;
}

ImRect iconRect(const std::string &icon, const ImGuiWindow *window) {
  ImTextureID texture = iconTexture(icon);
  ImRect rect(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  // Child windows have draw lists of their own, which this leaves out.
  if (texture && window) addTextureVertices(*window->DrawList, texture, rect);
  return rect;
}

ImRect textureRect(unsigned int glTexture) {
  return textureRect(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture)));
}
