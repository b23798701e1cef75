#pragma once
#include "ofFbo.h"
#include "ofPixels.h"

#include <imgui_internal.h>

#include <string>

// Renders Dear ImGui's last frame into fbo (allocated at the picture's size) and saves it in the
// working folder as fileName for a person to look at. Returns the picture top row first.
ofPixels renderGuiPicture(ofFbo &fbo, const std::string &fileName);

// Fonts, images and Dear ImGui's OpenGL renderer as the app sets them up, for a picture of the
// GUI drawn through a GuiDriver. False when the renderer could not start.
bool prepareGuiPicture();

// The screen rectangle of everything drawn with this texture in Dear ImGui's last frame; an
// inverted rectangle when nothing was.
ImRect textureRect(ImTextureID texture);
ImRect textureRect(unsigned int glTexture);
// The same for an icon of the app's icon set (the image service set up), drawn by the active
// windows whose name holds windowPart, or by any window when it is empty. Finds a button by
// what it shows, whatever its hint text.
ImRect iconRect(const std::string &icon, const std::string &windowPart = "");
// The same drawn by this window itself, not by the windows inside it.
ImRect iconRect(const std::string &icon, const ImGuiWindow *window);

// Distinct grey levels (in steps of 8) over a rectangle of a picture stored top row first: a
// blank or flat area has one or two.
size_t greyLevels(const ofPixels &picture, const ImRect &rect);
