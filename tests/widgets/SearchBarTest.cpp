/*
 * Walks the search bar through one session: open it from its header, type, clear, then type into a
 * full field. The test owns query, collapsed and changed, which the bar updates through references
 * and pointers, and the steps build on each other.
 */
#include "app/MainApp.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "widgets/CommonViews.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// The id a label gets inside the search bar's child window.
ImGuiID childId(const std::string &label) {
  for (ImGuiWindow *window : ImGui::GetCurrentContext()->Windows)
    if (std::string(window->Name).find("##EffectsSearchView") != std::string::npos)
      return ImHashStr(label.c_str(), 0, window->ID);
  ADD_FAILURE() << "no search child window";
  return 0;
}

} // namespace

TEST(SearchBar, OpensFromItsHeaderTypesAndClears) {
  TempHome home;
  MainApp app{nullptr};
  GuiDriver gui;
  std::string query;
  bool collapsed = true, changed = false;
  auto draw = [&] { CommonViews::SearchBar("Effects", "Search effects", &collapsed, query, &changed, "clear"); };
  // The child window exists only after it has been drawn, so these frames have to come before the
  // first childId call.
  gui.frames(2, draw);
  gui.click(gui.locate(childId("Effects###EffectsHeader"), draw), draw);
  EXPECT_FALSE(collapsed);
  EXPECT_FALSE(changed) << "opening is no change of the query";

  ImGuiID field = childId("##EffectsSearch");
  gui.click(gui.locate(field, draw), draw);
  gui.type("blur", draw);
  EXPECT_EQ(query, "blur");
  EXPECT_TRUE(changed);

  // Reset by hand, so that the true expected below can only come from the clear button.
  changed = false;
  gui.click(gui.locate(childId("##clearx.png"), draw), draw);
  EXPECT_EQ(query, "");
  EXPECT_TRUE(changed);

  // The field holds 255 characters; the next one is refused.
  query = std::string(255, 'a');
  gui.click(gui.locate(field, draw), draw);
  gui.type("b", draw);
  EXPECT_EQ(query, std::string(255, 'a'));
}
