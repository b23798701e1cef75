#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "audio/AudioSourceService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "support/AppRun.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// Pixels that differ by more than a few levels between two pictures over a rectangle.
int changedPixels(const ofPixels &a, const ofPixels &b, const ImRect &rect) {
  int changed = 0;
  for (int y = int(rect.Min.y); y < int(rect.Max.y); ++y)
    for (int x = int(rect.Min.x); x < int(rect.Max.x); ++x) {
      const uint8_t *p = a.getData() + 4 * (y * MainWindowWidth + x), *q = b.getData() + 4 * (y * MainWindowWidth + x);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++changed;
    }
  return changed;
}
} // namespace

class AudioPanelApp : public GLTest {};

// A first start selects the sample track; started from the panel it plays (into a silent sink
// without a sound card) and the loudness plot moves from one picture to the next.
TEST_F(AudioPanelApp, TheLoudnessPlotMovesWhileTheSampleTrackPlays) {
  TempHome home;
  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto runner = std::make_shared<FrameLimitedApp>(std::make_shared<MainApp>(window), 160);
  ofFbo fbo;
  fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
  ofPixels first, second;
  ImRect loudness, area;
  float contentBottom = 0;
  runner->drawn = [&] {
    auto source = AudioSourceService::getService()->selectedAudioSource;
    if (runner->updates == 1) {
      LayoutStateService::getService()->showWelcomeScreen = false;
      if (source && source->type() == AudioSourceTypeFile && !source->active) source->toggle();
    }
    if (runner->updates == 120) first = renderGuiPicture(fbo, "audio-panel-playing-1.png");
    if (runner->updates == runner->frames) {
      second = renderGuiPicture(fbo, "audio-panel-playing-2.png");
      // The loudness plot: the first of the analysis area's three columns, under its title.
      for (ImGuiWindow *w : ImGui::GetCurrentContext()->Windows)
        if (w->Active && std::string(w->Name).find("/##audioAnalysisPaddedArea_") != std::string::npos) {
          loudness = ImRect(w->Pos + ImVec2(4, 24), w->Pos + ImVec2(w->Size.x / 3 - 30, 160));
          area = w->Rect();
          contentBottom = w->DC.CursorMaxPos.y;
        }
    }
  };
  ofSetFrameRate(60);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  auto source = AudioSourceService::getService()->selectedAudioSource;
  ASSERT_TRUE(source && source->type() == AudioSourceTypeFile) << "a first start selects the sample track";
  ASSERT_TRUE(first.isAllocated() && second.isAllocated());
  ASSERT_GT(loudness.GetWidth(), 50) << "no analysis area: the sample track did not start";
  EXPECT_GT(changedPixels(first, second, loudness), 20);
  // The whole analysis area, down to its nudge row, fits in the window.
  EXPECT_LE(area.Max.y, float(MainWindowHeight));
  EXPECT_LE(contentBottom, area.Max.y);
  source->teardown();
}
