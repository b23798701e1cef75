// Whether every text of the main window is whole and every control reachable in the states a
// performer works in: the tutorial's steps, stage mode with and without help, the oscillators
// panel with three running oscillators, the node menu at the window's right edge and the share
// dialog after a failed send; at 1440 x 900 and 1920 x 1080, with the audio panel closed and
// open, with and without a selected node. With the audio panel closed also: tutorial steps 6
// and 7 with the nodes dropped in view and a link being dragged (tutorial_drag), stage mode with
// oscillators running on cards (stage_oscillator_cards), the effects' tab strip scrolled to its
// last tab (effects_tabs, 1440 x 900), the node menu's Break Connections submenu
// (node_menu_connections) and local files with long names (tiles). Prints one line per state:
//   layout view=<view> size=<w>x<h> audio_panel=<open|closed> selected=<yes|no> [step=<k>]
//          items=<n> clipped=<c> covered=<v>
// items: windows, texts and pictures checked; clipped: those cut off or out of reach; covered:
// those under another window of the main window (or a tutorial hint over a node). What was
// found goes to standard error. Then one line for the characters of the app's texts that the
// text fonts lack (drawn as "?"):
//   glyphs texts=<n> missing=<m>
// VESTREL_LAYOUT_PICTURES=<folder> keeps a picture of each state there. The short mode walks the
// first state of each view at 1440 x 900 with the audio panel closed. Run under Xvfb.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "app/MainApp.h"
#include "layoutcheck/GlyphCoverage.h"
#include "layoutcheck/LayoutTour.h"
#include "ofAppRunner.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

int main() {
  // The share dialog's send fails as offline: nothing listens on this port.
  setenv("VESTREL_API_BASE_URL", "https://127.0.0.1:1", 1);
  BenchRun run;
  auto window = startAsMain();
  if (!window) return 1;
  std::vector<LayoutTourState> states;
  // The short mode only shows that the report still runs: the first state of each view, in the
  // smaller window with the audio panel closed (the layout tour test walks them all).
  std::set<std::string> views;
  for (auto &state : LayoutTour::allStates())
    if (!run.shortMode || (state.width == 1440 && !state.audioPanel && views.insert(state.view).second))
      states.push_back(state);
  auto tour = std::make_shared<LayoutTour>(std::make_shared<MainApp>(window), window, states);
  if (const char *folder = std::getenv("VESTREL_LAYOUT_PICTURES")) tour->pictureFolder = folder;
  tour->visited = [&](const LayoutTourState &state, const LayoutAudit::Report &report) {
    run.figure("%s\n", state.line(report).c_str());
    for (const std::string &finding : report.findings) std::fprintf(stderr, "  %s\n", finding.c_str());
  };
  ofSetEscapeQuitsApp(false);
  ofRunApp(window, tour);
  ofSetFrameRate(0);
  int status = ofRunMainLoop();
  FontService *fonts = FontService::getService();
  auto glyphs = GlyphCoverage::check(GlyphCoverage::appTexts(VESTREL_SOURCE_DIR),
                                     GlyphCoverage::textFonts(fonts->currentSet ? *fonts->currentSet : fonts->normalSet));
  run.figure("glyphs texts=%d missing=%d\n", glyphs.texts, glyphs.missing);
  for (const std::string &finding : glyphs.findings) std::fprintf(stderr, "  %s\n", finding.c_str());
  for (const std::string &failure : tour->failures) std::fprintf(stderr, "layout_report: %s\n", failure.c_str());
  return status == 0 && tour->failures.empty() && tour->visitedCount == states.size() ? 0 : 1;
}
