#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct ofDragInfo {
  std::vector<std::string> files;
  glm::vec2 position{0, 0};
};

// Key codes: printable keys arrive as their (lower-case) ASCII code.
enum {
  OF_KEY_COMMAND = 1,  // Ctrl on Linux stands in for the Command key
  OF_KEY_BACKSPACE = 8,
  OF_KEY_TAB = 9,
  OF_KEY_RETURN = 13,
  OF_KEY_ESC = 27,
  OF_KEY_DEL = 127,
  OF_KEY_SHIFT = 0x100,
  OF_KEY_ALT = 0x101,
  OF_KEY_F1 = 0x200,
  OF_KEY_LEFT = 0x300,
  OF_KEY_UP,
  OF_KEY_RIGHT,
  OF_KEY_DOWN,
  OF_KEY_PAGE_UP,
  OF_KEY_PAGE_DOWN,
  OF_KEY_HOME,
  OF_KEY_END,
  OF_KEY_INSERT,
};

class ofBaseApp {
public:
  virtual ~ofBaseApp() = default;
  virtual void setup() {}
  virtual void update() {}
  virtual void draw() {}
  virtual void exit() {}
  virtual void keyPressed(int key) {}
  virtual void keyReleased(int key) {}
  virtual void dragEvent(ofDragInfo dragInfo) {}
  virtual void windowResized(int w, int h) {}
};
