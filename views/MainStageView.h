#pragma once
#include <string>

// Everything drawn inside the "Main Stage" window.
class MainStageView {
public:
  MainStageView() = default;
  void setup();
  void update();
  void draw();
  void keyPressed(int key);
  void keyReleased(int key);
  void openLocalFolder(const std::string &path);

private:
  bool commandDown = false;
};
