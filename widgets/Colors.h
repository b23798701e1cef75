/*
 * Defines the palette as constants that widgets read by name, each built from 0 to 255 channels by
 * one helper.
 */
#pragma once
#include <imgui.h>

// The theme's named colours: dark greys and one orange accent.
namespace Colors {

// ImGui takes channels from 0 to 1, so alpha 51 becomes 0.2 and 255 becomes 1. Nothing is clamped:
// arguments should stay within 0 to 255.
inline ImVec4 rgba(float r, float g, float b, float a) { return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

inline const ImVec4 AccentColor = rgba(181, 81, 38, 255);
// The three pin colours are the accent at falling opacity, 255, 51 and 25, so a new accent has to
// be entered in all four lines.
inline const ImVec4 PinActive = rgba(181, 81, 38, 255);
inline const ImVec4 PinActiveSecondary = rgba(181, 81, 38, 51);
inline const ImVec4 PinActiveTertiary = rgba(181, 81, 38, 25);
inline const ImVec4 NodeInnerRectBackgroundColor = rgba(11, 11, 12, 255);
inline const ImVec4 ActionBarBackgroundColor = rgba(32, 32, 35, 180);
inline const ImVec4 InnerChildBackgroundColor = rgba(22, 22, 24, 255);
inline const ImVec4 EditorBackgroundColor = rgba(21, 21, 23, 255);
inline const ImVec4 ChildBackgroundColor = rgba(47, 50, 50, 255);
inline const ImVec4 BorderColor = rgba(40, 43, 43, 255);
inline const ImVec4 NodeBorderColor = rgba(86, 86, 89, 255);
inline const ImVec4 Secondary200 = rgba(144, 144, 146, 255);
inline const ImVec4 Secondary300 = rgba(114, 114, 116, 255);
inline const ImVec4 SecondaryDark = rgba(44, 44, 48, 255);
inline const ImVec4 SecondaryDark200 = rgba(65, 65, 69, 255);
inline const ImVec4 ButtonHovered = rgba(40, 40, 44, 255);
inline const ImVec4 ButtonSelected = rgba(50, 50, 52, 255);
inline const ImVec4 ButtonSelectedHovered = rgba(60, 60, 62, 255);
inline const ImVec4 TabSelected = rgba(30, 30, 32, 255);
inline const ImVec4 White10 = rgba(255, 255, 255, 25);
inline const ImVec4 Black10 = rgba(0, 0, 0, 25);
inline const ImVec4 Transparent = rgba(0, 0, 0, 0);

} // namespace Colors
