#pragma once

// The row of icon buttons floating over the stage-mode output: undo, redo, capture, help,
// reset, back to the node canvas and favourites versus all parameters; collapsible into one
// button. Its state is the layout's "actionBarExpanded".
class ActionBarView {
public:
  static void draw();
  // The reset button: the one "New workspace" action, asked first.
  static void resetAll();

  static constexpr float BarWidth = 345.0f;
  // The room the bar takes at the foot of its window, its spacing above included.
  static constexpr float FootHeight = 40.0f;
};
