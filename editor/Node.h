#pragma once
#include "node_editor/NodeEditor.h"

#include <imgui.h>
#include <map>
#include <memory>
#include <string>

class Connectable;
class Shader;
class VideoSource;

// The node canvas's view record of one Connectable, shared by the view's maps and sets.
struct Node {
  ax::NodeEditor::NodeId id;
  // Editor pin of each output and input slot.
  std::map<int, ax::NodeEditor::PinId> outputs;
  std::map<int, ax::NodeEditor::PinId> inputs;
  // The Connectable's display name when the record was made.
  std::string name;
  // 0 source node, 1 shader node.
  int type = 0;
  // Set by the draw loop every frame; the one that does not apply stays null.
  std::shared_ptr<Shader> shader;
  std::shared_ptr<VideoSource> source;
  std::shared_ptr<Connectable> connectable;
  // The editor position as of the last frame the node was drawn.
  ImVec2 position = ImVec2(0, 0);
};
