#pragma once
#include "core/ServiceContext.h"
#include "editor/Node.h"
#include "editor/TutorialHintPlacement.h"

#include <array>
#include <functional>
#include <map>
#include <imgui.h>
#include <imgui_internal.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Shader;

// What the node canvas lends the tutorial for one frame: its node sets, whether the user
// deleted a Blend node, and the node editor's geometry: toWindow takes a canvas point to a
// cursor position in the current window, zoom is canvas units per point, visible is the part
// of the canvas that hints may cover (cursor positions; the whole window when empty).
struct TutorialCanvas {
  std::set<std::shared_ptr<Node>> drawnNodes;
  std::set<std::shared_ptr<Node>> chainEndNodes;
  bool blendDeleted = false;
  std::function<ImVec2(ImVec2)> toWindow = [](ImVec2 p) { return p; };
  std::function<ImVec2(const Node &)> nodeSize = [](const Node &) { return ImVec2(0, 0); };
  // A pin's rectangle in cursor positions; empty for a pin not drawn.
  std::function<ImRect(ax::NodeEditor::PinId)> pinRect = [](ax::NodeEditor::PinId) { return ImRect(); };
  // The links' cubic curves in cursor positions: the hints' texts keep off them.
  std::vector<std::array<ImVec2, 4>> links;
  float zoom = 1.0f;
  ImRect visible;
  // Scales the view by a factor about a point (a cursor position).
  std::function<void(float, ImVec2)> zoomView = [](float, ImVec2) {};
  // Moves the view so that the nodes fill a rectangle (cursor positions).
  std::function<void(const ImRect &)> fitNodes = [](const ImRect &) {};
  // True while the view moves to fit the nodes.
  bool navigating = false;
};

// The first-run tutorial over the node canvas. It keeps no step counter: every frame it reads
// the live graph and a few remembered facts and draws the first step whose goal is not met, so
// it follows the user both ways. The facts live until the process ends and are never saved.
class TutorialView : public ContextService<TutorialView> {
public:
  enum Condition {
    HasSource,
    HasShader,
    HasConnection,
    HasTwoSources,
    HasBlend,
    BlendHasInput,
    BlendHasTwoInputs,
    ShaderInfoOpen,
    IsBlendModeChanged,
    IsBlendAlphaChanged,
    BlendDeleted,
  };
  // The step (1 to 12) of the first unmet goal. Conditions are asked lazily, in order, so the
  // latched ones are only taken once their step is reached.
  static int stepFor(const std::function<bool(Condition)> &holds);

  // The overlay for this frame, into the current (canvas) window; nothing while help is off.
  void draw(const TutorialCanvas &canvas);
  bool holds(Condition condition, const TutorialCanvas &canvas);

  // The stage-mode panels.
  void drawStageModeHelp();
  // The actions panel ends footHeight above the bottom of the current window.
  void drawStageModeActions(float footHeight = 0);

  // Every text key the overlay and the stage-mode panels show.
  static const std::vector<std::string> &textKeys();

  bool finished = false;
  bool actionsAcknowledged = false;
  bool blendModeChanged = false;
  bool blendAlphaChanged = false;
  // True from the frame a step begins (a link drag starts or ends, a node comes or goes, the
  // canvas changes size, the view is fitted to the nodes, the hint grows) until its hint has a
  // place over no node, or the view has fitted the nodes beside it and zoomed out as far as it
  // may to make one.
  bool makingRoom = false;
  // Where the placed hints go, searched again only when the canvas or the hint changed.
  TutorialHintPlacement hintPlacement;

private:
  // Draws the step inside area; origin becomes the point where it was placed.
  void drawStep(int step, const TutorialCanvas &canvas, const ImRect &area, ImVec2 &origin);
  void makeRoom(const TutorialCanvas &canvas, const ImRect &area);
  enum class Side { Left, Right, Above, Below };
  // A hint whose arrow points at target (a pin, or a whole node) from just outside owner (the
  // node target lies in), its texts beyond the arrow: on the first of sides where it lies
  // inside area, over no node and with its texts under no link (else under no node alone).
  void pointAt(const TutorialCanvas &canvas, const ImRect &area, ImRect target, const ImRect &owner,
               std::initializer_list<Side> sides, const char *titleKey, const char *instructionKey);
  void drawActionButtons();
  void drawCompletionPopup();
  bool shaderInfoOpen();
  std::shared_ptr<Shader> firstBlend();

  // Each step's height as last drawn, so that a step starts high enough to end inside the canvas.
  std::map<int, float> stepHeights;
  // What each step drew, from the point where it was placed, the largest it has been: it is
  // moved off the nodes it would lie over.
  std::map<int, ImRect> stepExtents;
  // Where this frame's step found a place: nothing placed, not yet measured, clear of the
  // nodes, or nowhere clear.
  enum class Placement { None, Unmeasured, Clear, Blocked };
  Placement placement = Placement::None;
  // The middle of where this frame's hint wanted to be, before it was moved off the nodes, and
  // for a placed hint all of it there.
  ImVec2 wanted;
  ImRect wantedHint;
  // The nodes were fitted beside this step's placed hint: room is made by zooming out after that.
  bool roomFitted = false;
  // Each pointing hint's texts as last measured, by their instruction's key.
  std::map<std::string, ImVec2> textSizes;
  // The step (twice, one more while a link is dragged), node count and canvas size that room
  // was last made for.
  int roomStep = 0;
  size_t roomNodes = 0;
  ImVec2 roomArea;
  // The stage-mode actions panel's content height as last drawn.
  float stageActionsHeight = 0;
};
