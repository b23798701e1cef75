#pragma once
#include <imgui.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Connection;
class ofFbo;
class Settings;
class VideoSourceSettings;

// What a graph node is: a video source or a shader.
using ConnectableType = int;
enum : ConnectableType {
  ConnectableTypeSource = 0,
  ConnectableTypeShader = 1,
};

// A node of the effect graph. Each node holds the connections that touch it; the graph
// service holds them all by id.
class Connectable : public std::enable_shared_from_this<Connectable> {
public:
  virtual ~Connectable() = default;

  // At most one connection per input slot.
  std::map<int, std::shared_ptr<Connection>> inputs;
  // Per output slot the connections leaving it, in the order they were made.
  std::map<int, std::vector<std::shared_ptr<Connection>>> outputs;
  // Paused nodes are not rendered; a paused source leaves its chains unshaded.
  bool active = true;

  virtual std::string id() = 0;
  virtual std::string name() = 0;
  virtual std::shared_ptr<Settings> settingsRef() = 0;
  virtual std::shared_ptr<ofFbo> inputFrame() = 0;
  virtual int inputCount() = 0;
  virtual void drawSettings() = 0;
  virtual void drawOptionalSettings() = 0;
  virtual std::shared_ptr<VideoSourceSettings> sourceSettings() = 0;
  virtual std::shared_ptr<ofFbo> frame() = 0;
  virtual ConnectableType connectableType() = 0;
  // Lets go of the frame buffers while the node is out of the graph; it makes them again when
  // it comes back.
  virtual void releaseFrames() {}

  // Detaches a connection from its own two ends, whichever node this is called on.
  void removeConnection(std::shared_ptr<Connection> connection);
  // Told after a connection into one of this node's input slots was detached.
  virtual void inputRemoved(const std::shared_ptr<Connection> &) {}
  // The input connections by ascending slot, then the output connections by ascending slot,
  // each output slot's list in order.
  std::vector<std::shared_ptr<Connection>> allConnections();
  // Whether a connection arrives at the input slot.
  bool hasInputAtSlot(int slot);
  bool hasOutputAtSlot(int slot);
  // The end of the first connection leaving the slot; null when none leaves it.
  std::shared_ptr<Connectable> connectableAtOutputSlot(int slot);
  // Depth-first over every input slot in ascending order; the node itself is not tested.
  bool hasUpstreamOfType(ConnectableType type, std::set<std::shared_ptr<Connectable>> &visited);
  std::shared_ptr<Connectable> upstreamOfType(ConnectableType type, std::set<std::shared_ptr<Connectable>> &visited);
  // Whether `node` is this node or lies below it along any output slot.
  bool reaches(const std::shared_ptr<Connectable> &node);

protected:
  // A node preview: the frame at the GUI cursor, corners rounded; the cursor does not move.
  static void drawFrameRounded(const std::shared_ptr<ofFbo> &frame, ImVec2 size);
};
