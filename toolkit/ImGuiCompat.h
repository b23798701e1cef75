#pragma once
// The GUI is written against a newer Dear ImGui than Debian ships (1.86); the few
// names that differ are mapped here so call sites read the same.
#include <imgui.h>
#include <imgui_internal.h>

#if IMGUI_VERSION_NUM < 18900
#define ImGuiChildFlags_None 0
#define ImGuiChildFlags_Border 1
#define ImGuiChildFlags_AutoResizeY 2
#define ImGuiChildFlags_AlwaysAutoResize 4
#define ImGuiCol_TabSelected ImGuiCol_TabActive
namespace ImGui {
// Newer versions take child flags; 1.86 takes a border flag and cannot size a child to its
// contents. A child asking to grow in height is made as tall as the same child's contents were
// in the last frame, whatever height the call gives: taking that height as given, a block
// asking for the room left would fill its parent and push its siblings out of sight. In its
// first frame the given height (one frame line when none) lets its contents lay out whole.
// AlwaysAutoResize lays the contents out also while the child is scrolled out of view, as the
// newer flag does: 1.86 skips a hidden child's contents, and measured from nothing the child
// would shrink to a line that never shows them again.
inline bool BeginChildCompat(const char *id, ImVec2 size, int childFlags, ImGuiWindowFlags flags = 0) {
  if ((childFlags & ImGuiChildFlags_AlwaysAutoResize) != 0) flags |= ImGuiWindowFlags_AlwaysAutoResize;
  if ((childFlags & ImGuiChildFlags_AutoResizeY) != 0) {
    ImGuiWindow *parent = GetCurrentWindow();
    char name[256];
    ImFormatString(name, IM_ARRAYSIZE(name), "%s/%s_%08X", parent->Name, id, parent->GetID(id));
    ImGuiWindow *child = FindWindowByName(name);
    size.y = child ? ImMax(1.0f, child->DC.CursorMaxPos.y - child->DC.CursorStartPos.y + 2 * child->WindowPadding.y)
                   : (size.y > 0 ? size.y : GetFrameHeight());
  }
  return BeginChild(id, size, (childFlags & ImGuiChildFlags_Border) != 0, flags);
}

// 1.86 has no style variable for the tab border; these keep its earlier values on a stack.
inline ImVector<float> &tabBorderSizeStack() {
  static ImVector<float> stack;
  return stack;
}
inline void PushTabBorderSize(float size) {
  tabBorderSizeStack().push_back(GetStyle().TabBorderSize);
  GetStyle().TabBorderSize = size;
}
inline void PopTabBorderSize() {
  if (tabBorderSizeStack().empty()) return;
  GetStyle().TabBorderSize = tabBorderSizeStack().back();
  tabBorderSizeStack().pop_back();
}
} // namespace ImGui
#endif
