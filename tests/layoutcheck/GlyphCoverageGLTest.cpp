#include "layoutcheck/GlyphCoverage.h"
#include "app/MainApp.h"
#include "core/FontService.h"
#include "ofAppRunner.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/SourcePaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

class GlyphCoverageApp : public GLTest {};

namespace {
bool holds(const std::vector<std::string> &texts, const std::string &text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

// Every character of every text the running app draws has a glyph in each text font: the
// labels and menus of the sources (the node menu's "A → B" connections among them), the
// interface strings with the tutorial and help, and the catalogue's names. A character the
// fonts lack is found.
TEST_F(GlyphCoverageApp, TheTextFontsHoldEveryCharacterOfTheAppsTexts) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto app = std::make_shared<MainApp>(window);
  auto runner = std::make_shared<FrameLimitedApp>(app, 20);
  std::vector<std::string> texts;
  GlyphCoverage::Report report, lacking;
  runner->drawn = [&] {
    if (runner->updates != runner->frames) return;
    texts = GlyphCoverage::appTexts(sourceDir());
    auto fonts = GlyphCoverage::textFonts(*FontService::getService()->currentSet);
    report = GlyphCoverage::check(texts, fonts);
    lacking = GlyphCoverage::check({"plain", "done \xe2\x9c\x93", "\xe2\x9c\x93 again"}, fonts);
  };
  ofSetFrameRate(0);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  EXPECT_TRUE(holds(texts, "%s \xe2\x86\x92 %s##%s")) << "the node menu's connection label";
  EXPECT_TRUE(holds(texts, "Welcome to Vestrel")) << "the interface strings";
  EXPECT_TRUE(holds(texts, "HSB")) << "the effect catalogue";
  EXPECT_EQ(report.texts, int(texts.size()));
  EXPECT_EQ(report.missing, 0);
  for (const std::string &finding : report.findings) ADD_FAILURE() << finding;
  EXPECT_EQ(lacking.missing, 1) << "U+2713, once";
  ASSERT_EQ(lacking.findings.size(), 1u);
  EXPECT_NE(lacking.findings[0].find("U+2713"), std::string::npos);
}
