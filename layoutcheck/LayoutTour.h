#pragma once
#include "app/MainApp.h"
#include "layoutcheck/LayoutAudit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;
struct ImGuiContextHook;

// One state of the main window that a performer works in.
struct LayoutTourState {
  // "stage", "tutorial", "oscillators", "context_menu", "share"; "tutorial_drag" (steps 6 and 7
  // with the nodes dropped in view and a link held on its way), "stage_oscillator_cards" (stage
  // mode with oscillators running on cards), "effects_tabs" (the effects' strip scrolled to its
  // last tab), "node_menu_connections" (the node menu's Break Connections submenu) or "tiles"
  // (local files with long names).
  std::string view;
  int width = 1440;
  int height = 900;
  bool audioPanel = false;
  bool selected = false;
  // The tutorial's step, and whether the left button is held and moved (a link being dragged).
  int step = 0;
  bool drag = false;
  // Stage mode's help panels.
  bool help = true;

  // "layout view=... size=WxH audio_panel=... selected=... [step=k] items=n clipped=c covered=v".
  std::string line(const LayoutAudit::Report &report) const;
  // A file name for the state's picture.
  std::string pictureName() const;
};

// Drives the real application through the states a performer works in, one after the other:
// the window's size, the audio panel, the graph, the selected node, the tutorial's step (also
// with a link being dragged between nodes dropped in view), stage mode (also with oscillators
// running on its cards), the oscillators panel, the node menu and its Break Connections
// submenu, the effects' tab strip at its end, local files with long names and the share dialog
// after a failed send. Once a
// state has settled it checks what the frame drew (LayoutAudit) and hands the report on. The
// pointer is the tour's own while it runs (it holds the button for a drag, clicks for a menu).
class LayoutTour : public ofBaseApp {
public:
  LayoutTour(std::shared_ptr<MainApp> app, std::shared_ptr<ofAppGLFWWindow> window, std::vector<LayoutTourState> states);
  ~LayoutTour() override;

  // Every state: both window sizes, the audio panel closed and open, with and without a node
  // selected where the view shows the canvas.
  static std::vector<LayoutTourState> allStates();

  void setup() override;
  void update() override;
  void draw() override;
  void exit() override;

  // Called with each state once the frame that shows it is drawn.
  std::function<void(const LayoutTourState &, const LayoutAudit::Report &)> visited;
  // Where a picture of each state is kept; none when empty.
  std::string pictureFolder;
  // Set when a state could not be reached; the tour goes on with the next.
  std::vector<std::string> failures;
  size_t visitedCount = 0;

private:
  void arrange(const LayoutTourState &state);
  // The steps of a state after its arrangement; true once it is ready to be checked.
  bool act(const LayoutTourState &state);
  // Whether the tutorial's hint is done making room for itself (or has been given long enough).
  bool hintPlaced() const;
  // The steps of the tutorial_drag states: the nodes dropped, then a link dragged and held.
  bool dragLink(const LayoutTourState &state);
  // Moves the pointer onto the open menu's item with this label until its submenu has opened
  // and settled; true then.
  bool openSubmenu(const char *label);
  // A folder of pictures with long file names, made once.
  std::string tileFolder();
  void loadGraph(const std::string &json);
  void selectNode(const std::string &id);
  void setAudioPanel(bool open);
  LayoutAudit audit(const LayoutTourState &state) const;
  void keepPicture(const LayoutTourState &state) const;
  static void overridePointer(ImGuiContext *context, ImGuiContextHook *hook);

  std::shared_ptr<MainApp> app;
  std::shared_ptr<ofAppGLFWWindow> window;
  std::vector<LayoutTourState> states;
  size_t current = 0;
  int frame = 0;
  // Frames the state has waited for the window's size, the audio panel or the canvas's view.
  int waited = 0;
  // The pointer the tour holds; the real one while it holds none.
  bool pointerHeld = false;
  ImVec2 pointer = ImVec2(0, 0);
  bool buttons[2] = {false, false};
  unsigned hookId = 0;
  // A tab the tutorial names that must be in view in this state ("Mix"); none when empty.
  std::string namedTab;
  // The frame at which the share dialog's send failed.
  int shareFailedAt = 0;
  // The menu whose item the pointer found, and the frame its submenu showed.
  ImGuiWindow *submenuOf = nullptr;
  int submenuShownAt = 0;
  std::string tiles;
};
