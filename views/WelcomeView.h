#pragma once
#include "ofVideoPlayer.h"
#include "views/StrandGridView.h"

#include <string>

// The welcome screen: a modal popup with the intro movie as its banner, the demonstration
// strand ("Try this out"), the ways into a workspace and grids of the templates and the
// user's strands to start from.
class WelcomeView {
public:
  // Fills the grids and starts the intro movie (the first file of "images/intro").
  void setup();
  // Advances the intro movie.
  void update();
  void draw();
  void tryItOut();
  void openWorkspace();
  // Starts a fresh workspace from a strand file. The file is read first: a strand that cannot
  // be read changes nothing. Otherwise the graph is replaced (after asking, when it holds
  // nodes) and the welcome screen hides; false when the file could not be read.
  static bool startFromStrand(const std::string &path, bool helpOff);

  StrandGridView recentStrands{0};
  StrandGridView templateStrands{1};
  ofVideoPlayer introPlayer;

private:
  void drawBanner(float width);
};
