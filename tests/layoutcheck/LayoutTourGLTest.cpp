#include "layoutcheck/LayoutTour.h"
#include "app/MainApp.h"
#include "ofAppRunner.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <gtest/gtest.h>

namespace {
std::string lines(const std::vector<std::string> &texts) {
  std::string all;
  for (auto &text : texts) all += text + "\n";
  return all;
}
} // namespace

// The states of one view, walked in the real app at both window sizes, with the audio panel
// closed and open and with and without a selected node: every text and picture it draws lies
// whole inside the window that shows it (or a scroll away), no window's contents run past an
// edge it cannot scroll, and nothing lies under another panel of the main window.
// VESTREL_LAYOUT_PICTURES=<folder> keeps a picture of each state. The tutorial, with the most
// states, is walked a window size at a time.
struct TourPart {
  const char *view;
  int width; // 0: both window sizes
};

void PrintTo(const TourPart &part, std::ostream *out) { *out << part.view << " " << part.width; }

class LayoutTourApp : public GLTest, public ::testing::WithParamInterface<TourPart> {};

TEST_P(LayoutTourApp, EveryTextIsWholeAndEveryControlReachable) {
  TempHome home;
  std::vector<LayoutTourState> states;
  for (auto &state : LayoutTour::allStates())
    if (state.view == GetParam().view && (GetParam().width == 0 || state.width == GetParam().width)) states.push_back(state);
  auto window = GLTestContext::window();
  auto tour = std::make_shared<LayoutTour>(std::make_shared<MainApp>(window), window, states);
  if (const char *folder = std::getenv("VESTREL_LAYOUT_PICTURES")) tour->pictureFolder = folder;
  std::vector<std::string> faults;
  tour->visited = [&](const LayoutTourState &state, const LayoutAudit::Report &report) {
    if (report.clipped == 0 && report.covered == 0) return;
    faults.push_back(state.line(report));
    for (size_t i = 0; i < report.findings.size() && i < 6; ++i) faults.push_back("  " + report.findings[i]);
  };
  ofSetFrameRate(0);
  ofRunApp(window, tour);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  EXPECT_TRUE(tour->failures.empty()) << lines(tour->failures);
  EXPECT_EQ(tour->visitedCount, states.size());
  EXPECT_TRUE(faults.empty()) << lines(faults);
}

class LayoutTourWalk : public GLTest {};

// A walk through no state has checked nothing, and fails.
TEST_F(LayoutTourWalk, OfNoStateFails) {
  TempHome home;
  auto window = GLTestContext::window();
  auto tour = std::make_shared<LayoutTour>(std::make_shared<MainApp>(window), window, std::vector<LayoutTourState>{});
  ofSetFrameRate(0);
  ofRunApp(window, tour);
  ofRunMainLoop();
  EXPECT_EQ(tour->visitedCount, 0u);
  EXPECT_FALSE(tour->failures.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, LayoutTourApp,
                         ::testing::Values(TourPart{"stage", 0}, TourPart{"oscillators", 0}, TourPart{"context_menu", 0},
                                           TourPart{"share", 0}, TourPart{"tutorial", 1440}, TourPart{"tutorial", 1920},
                                           TourPart{"tutorial_drag", 0}, TourPart{"stage_oscillator_cards", 0},
                                           TourPart{"effects_tabs", 0}, TourPart{"node_menu_connections", 0},
                                           TourPart{"tiles", 0}),
                         [](const ::testing::TestParamInfo<TourPart> &info) {
                           std::string name = info.param.view;
                           return info.param.width ? name + "_" + std::to_string(info.param.width) : name;
                         });
