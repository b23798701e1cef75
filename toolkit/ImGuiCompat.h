#pragma once
// The GUI is written against a newer Dear ImGui than Debian ships (1.86); the few
// names that differ are mapped here so call sites read the same.
#include <imgui.h>
#include <imgui_internal.h>

#if IMGUI_VERSION_NUM < 18900
#define ImGuiChildFlags_None 0
#define ImGuiChildFlags_Border 1
namespace ImGui {
// Newer versions take child flags; 1.86 takes a border flag.
inline bool BeginChildCompat(const char *id, const ImVec2 &size, int childFlags, ImGuiWindowFlags flags = 0) {
  return BeginChild(id, size, (childFlags & ImGuiChildFlags_Border) != 0, flags);
}
} // namespace ImGui
#endif
