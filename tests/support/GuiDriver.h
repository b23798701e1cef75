#pragma once
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

// A Dear ImGui context without a renderer, driven frame by frame with synthetic mouse and
// keyboard input, so GUI code can be exercised headless and its effect on the model checked.
// Every frame draws into one window "Test" that fills the display.
class GuiDriver {
public:
  using Draw = std::function<void()>;

  explicit GuiDriver(ImVec2 displaySize = ImVec2(800, 600));
  ~GuiDriver();
  GuiDriver(const GuiDriver &) = delete;
  GuiDriver &operator=(const GuiDriver &) = delete;

  void frame(const Draw &draw);
  void frames(int count, const Draw &draw);

  // The id a label gets at the top of the "Test" window.
  ImGuiID idOf(const std::string &label);
  // A point where the item with this id is hovered, found by moving the pointer over the
  // display; the test fails when there is none.
  ImVec2 locate(ImGuiID id, const Draw &draw);
  // The same without failing: false when no point hovers the item.
  bool tryLocate(ImGuiID id, const Draw &draw, ImVec2 &at);
  // The same over the rectangle from min to max only, in steps of step points.
  bool tryLocate(ImGuiID id, const Draw &draw, ImVec2 &at, ImVec2 min, ImVec2 max, float step);
  // The items met on the line from a to b, in order: the middle of each run of points that
  // hover one item. Finds a menu's items by their place without knowing their ids.
  std::vector<ImVec2> itemsAlong(ImVec2 a, ImVec2 b, float step, const Draw &draw);
  // Press at pos in one frame, release in the next.
  void click(ImVec2 pos, const Draw &draw);
  void ctrlClick(ImVec2 pos, const Draw &draw);
  // Clicks entry number index (from 0) of the popup opened last, such as a combo's list; the
  // entries that show without scrolling count.
  void choose(int index, const Draw &draw);
  // Types text into the focused field and presses Enter.
  void type(const std::string &text, const Draw &draw);
  // Press at from, move to to over a few frames, release there.
  void drag(ImVec2 from, ImVec2 to, const Draw &draw);

  ImGuiIO &io() { return ImGui::GetIO(); }

private:
  ImGuiContext *context = nullptr;
  ImGuiContext *previous = nullptr;
};
