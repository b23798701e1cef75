#include "layoutcheck/LayoutAudit.h"
#include "support/GuiDriver.h"

#include <functional>
#include <ostream>
#include <string>
#include <gtest/gtest.h>

namespace {
constexpr ImGuiWindowFlags Fixed = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
const ImU32 Opaque = IM_COL32(40, 40, 40, 255);
const ImTextureID Picture = reinterpret_cast<ImTextureID>(intptr_t(1));

void wideText(const char *child, ImGuiWindowFlags flags) {
  ImGui::BeginChild(child, ImVec2(100, 60), true, flags);
  ImGui::TextUnformatted("A text far wider than the box");
  ImGui::EndChild();
}

// A child with a button, and a second child (painting its background, or not) drawn over it.
void buttonUnderChild(bool background) {
  ImGui::BeginChild("under", ImVec2(200, 80));
  ImGui::Button("Hidden button");
  ImGui::EndChild();
  ImGui::SetCursorPos(ImVec2(20, 20));
  if (background) ImGui::PushStyleColor(ImGuiCol_ChildBg, Opaque);
  ImGui::BeginChild("over", ImVec2(200, 80));
  ImGui::EndChild();
  if (background) ImGui::PopStyleColor();
}

void tabs(ImGuiTabBarFlags flags) {
  ImGui::BeginChild("strip", ImVec2(150, 60));
  if (ImGui::BeginTabBar("bar", ImGuiTabBarFlags_FittingPolicyScroll | flags)) {
    for (const char *label : {"Favourites", "Basic", "Filter", "Glitch", "Transform", "Mix"})
      if (ImGui::BeginTabItem(label)) ImGui::EndTabItem();
    ImGui::EndTabBar();
  }
  ImGui::EndChild();
}

// A top window at the same place as the obstacle of the cases that have one.
void hint(const char *name) {
  ImGui::SetNextWindowPos(ImVec2(260, 60));
  ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::TextUnformatted("Drag a link here");
  ImGui::End();
}

// Something drawn first, and a second thing drawn back at its place.
void overlaid(const std::function<void()> &first, const std::function<void()> &second) {
  ImVec2 at = ImGui::GetCursorPos();
  first();
  ImGui::SetCursorPos(at);
  second();
}
void values() { ImGui::TextUnformatted("0.25 0.50 1.00"); }
void icon() { ImGui::Image(Picture, ImVec2(30, 30)); }

struct AuditCase {
  const char *name;
  std::function<void()> draw;
  int clipped;
  int covered;
  // The audit's pannable window part and obstacle's window part, when not empty.
  const char *pannable = "";
  const char *obstacleOf = "";
};

void PrintTo(const AuditCase &c, std::ostream *out) { *out << c.name; }

class LayoutAuditFaults : public ::testing::TestWithParam<AuditCase> {};
} // namespace

// Each fault drawn in a small GUI is reported, and each thing the audit lets through is let
// through for what it names alone: the same drawing with that one difference is reported.
TEST_P(LayoutAuditFaults, ReportsEachFaultAndLetsThroughOnlyWhatItNames) {
  const AuditCase &c = GetParam();
  GuiDriver gui(ImVec2(480, 320));
  LayoutAudit::markFallbackGlyphs();
  // Tab bars and child sizes settle over a couple of frames.
  gui.frames(3, c.draw);
  LayoutAudit audit;
  if (*c.pannable) audit.pannable = {c.pannable};
  if (*c.obstacleOf) audit.obstacles.push_back({ImRect(ImVec2(240, 40), ImVec2(440, 140)), c.obstacleOf});
  LayoutAudit::Report report = audit.inspect();
  std::string findings;
  for (auto &finding : report.findings) findings += finding + "\n";
  EXPECT_GT(report.items, 0);
  EXPECT_EQ(report.clipped, c.clipped) << findings;
  EXPECT_EQ(report.covered, c.covered) << findings;
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, LayoutAuditFaults,
    ::testing::Values(
        // Nothing wrong.
        AuditCase{"whole_texts", [] { ImGui::TextUnformatted("Short"); ImGui::Button("Fits"); }, 0, 0},
        // A text cut by its window's edge, the window's contents past it; whole a scroll away.
        AuditCase{"text_cut_by_edge", [] { wideText("box", Fixed); }, 1, 0},
        AuditCase{"text_a_scroll_away", [] { wideText("box", ImGuiWindowFlags_HorizontalScrollbar); }, 0, 0},
        AuditCase{"text_cut_on_pannable", [] { wideText("canvas", Fixed); }, 0, 0, "/canvas"},
        AuditCase{"text_cut_beside_pannable", [] { wideText("box", Fixed); }, 1, 0, "/canvas"},
        // Contents below a window's edge that does not scroll.
        AuditCase{"buttons_below_fixed_edge",
                  [] {
                    ImGui::BeginChild("low", ImVec2(150, 50), true, Fixed);
                    for (int i = 0; i < 4; ++i) ImGui::Button("Row");
                    ImGui::EndChild();
                  },
                  1, 0},
        AuditCase{"buttons_below_scrolling_edge",
                  [] {
                    ImGui::BeginChild("low", ImVec2(150, 60), true);
                    for (int i = 0; i < 4; ++i) ImGui::Button("Row");
                    ImGui::EndChild();
                  },
                  0, 0},
        // A hint over a node; the node keeps off only the windows it names.
        AuditCase{"hint_over_node", [] { hint("##hint"); }, 0, 1, "", "##hint"},
        AuditCase{"other_window_over_node", [] { hint("##note"); }, 0, 0, "", "##hint"},
        // A control under another window of the same top window; a window of its own (a popup,
        // a dialog) and a child painting no background hide nothing.
        AuditCase{"control_under_child", [] { buttonUnderChild(true); }, 0, 2},
        AuditCase{"control_under_clear_child", [] { buttonUnderChild(false); }, 0, 0},
        AuditCase{"control_under_top_window",
                  [] {
                    ImGui::Button("Shown button");
                    ImGui::SetNextWindowPos(ImVec2(0, 0));
                    ImGui::Begin("dialog", nullptr, ImGuiWindowFlags_NoDecoration);
                    ImGui::TextUnformatted("A dialog");
                    ImGui::End();
                  },
                  0, 0},
        // A tab off a strip with no scrolling buttons; with them it is a scroll away.
        AuditCase{"tab_off_strip", [] { tabs(ImGuiTabBarFlags_NoTabListScrollingButtons); }, 4, 0},
        AuditCase{"tab_off_scrolling_strip", [] { tabs(ImGuiTabBarFlags_None); }, 0, 0},
        AuditCase{"tab_off_strip_with_list", [] { tabs(ImGuiTabBarFlags_NoTabListScrollingButtons | ImGuiTabBarFlags_TabListPopupButton); }, 0, 0},
        // A strip's tabs running past the window are the strip's; a control past it is not.
        AuditCase{"control_past_scrolling_strip",
                  [] {
                    ImGui::BeginChild("strip", ImVec2(150, 80));
                    if (ImGui::BeginTabBar("bar", ImGuiTabBarFlags_FittingPolicyScroll)) {
                      for (const char *label : {"Favourites", "Basic", "Filter"})
                        if (ImGui::BeginTabItem(label)) ImGui::EndTabItem();
                      ImGui::EndTabBar();
                    }
                    ImGui::Button("A button wider than the strip and its tabs", ImVec2(400, 0));
                    ImGui::EndChild();
                  },
                  1, 0},
        // A character the font lacks, and the real character its fallback glyph shows.
        AuditCase{"glyph_font_lacks", [] { ImGui::TextUnformatted("Break \xe2\x86\x92 Blur"); }, 1, 0},
        AuditCase{"question_mark", [] { ImGui::TextUnformatted("Break? Blur"); }, 0, 0},
        // A card's values under a control placed over them in the same window, or under another
        // text; a label drawn on a picture is meant to be there.
        AuditCase{"text_under_control", [] { overlaid(values, icon); }, 0, 1},
        AuditCase{"text_under_text", [] { overlaid(values, [] { ImGui::TextUnformatted("Amplitude"); }); }, 0, 2},
        AuditCase{"label_on_picture", [] { overlaid(icon, [] { ImGui::TextUnformatted("Blur"); }); }, 0, 0},
        // A card's control under a widget's own child placed over it (a child painting no
        // background, so only what it draws hides).
        AuditCase{"control_under_widget_child",
                  [] {
                    overlaid([] { ImGui::Button("Reset"); },
                             [] {
                               ImGui::BeginChild("widget", ImVec2(60, 40));
                               ImGui::TextUnformatted("Freq");
                               ImGui::EndChild();
                             });
                  },
                  0, 1},
        // A tile's name wider than its button, cut inside it without an ellipsis.
        AuditCase{"label_cut_by_its_button", [] { ImGui::Button("Harbour at dawn from the north pier", ImVec2(90, 40)); }, 1, 0}),
    [](const ::testing::TestParamInfo<AuditCase> &info) { return std::string(info.param.name); });
