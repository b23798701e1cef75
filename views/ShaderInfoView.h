#pragma once

// The third column of the main window while a node is selected: the node's output and its
// settings panel, with the saved presets of a shader node.
class ShaderInfoView {
public:
  // Draws nothing when the selection is gone (the menu or a key may clear it mid-frame).
  static void draw();
  static void drawPreview();
};
