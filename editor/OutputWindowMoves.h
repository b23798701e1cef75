#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Connectable;
class OutputWindow;

// The output windows that one run of a command moved from node to node: a link taking a window
// down the chain, a removal handing it to the node's input, a swap to the new node. The run the
// other way (an undo, then a redo) moves each back while it still shows the node it was moved
// to; every other window stays on the node it showed (a link's redo would take it on).
// Neither windows nor nodes are held: a window closed meanwhile is let go.
class OutputWindowMoves {
public:
  // A command's first run: the windows move as the edit takes them.
  void first(const std::function<void()> &run);
  // An undo or a redo.
  void reverse(const std::function<void()> &run);

private:
  struct Move {
    std::weak_ptr<OutputWindow> window;
    std::weak_ptr<Connectable> from;
    std::weak_ptr<Connectable> to;
  };
  using Shown = std::vector<std::pair<std::shared_ptr<OutputWindow>, std::shared_ptr<Connectable>>>;
  // Each open window with the node it shows.
  static Shown shown();
  static bool open(const std::shared_ptr<OutputWindow> &window);
  // The windows still open that show another node than before the run.
  void keep(const Shown &before);

  std::vector<Move> moves;
};
