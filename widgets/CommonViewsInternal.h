#pragma once
// Shared by the sources of CommonViews only.
#include <imgui.h>

#include <functional>
#include <string>

class Parameter;

namespace CommonViews {

// The fonts the widgets name by face and nominal size.
enum class FontRole { Medium24, Medium20, Bold18, Bold16, Regular15, Regular32, Icons15, Icons24 };

// From the current font set, fetched at each call since the set changes with the display's
// pixel scale; null (ImGui's default font) before the font service is set up.
ImFont *font(FontRole role);

// A rounded button coloured by the state the previous frame stored in the Parameter's button
// states under key (2 held, 1 hovered, else idleColor); drawIcon gets the entry cursor position.
bool rememberedStateButton(Parameter &parameter, const std::string &key, const std::string &id, ImVec2 size,
                           const ImVec4 &idleColor, const std::function<void(ImVec2)> &drawIcon);

} // namespace CommonViews
