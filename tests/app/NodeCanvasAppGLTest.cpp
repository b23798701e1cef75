#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "editor/NodeLayoutView.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "sources/VideoSourceService.h"
#include "support/AppRun.h"
#include "support/CodecMovie.h"
#include "support/GLTestContext.h"
#include "support/GuiPicture.h"
#include "support/PatternSource.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {

ImTextureID textureOf(const std::shared_ptr<Connectable> &node) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(node->frame()->getTexture().getId()));
}

// Runs the application until the movie came through Blur and the canvas had time to frame its
// content, then keeps a picture of the window and where the previews and the link's pins are.
class CanvasPicture : public ofBaseApp {
public:
  explicit CanvasPicture(std::shared_ptr<MainApp> app) : app(std::move(app)) {}
  void setup() override {
    app->setup();
    // A first start shows the welcome screen over everything; this picture is of the canvas below it.
    LayoutStateService::getService()->showWelcomeScreen = false;
    fbo.allocate(MainWindowWidth, MainWindowHeight, GL_RGBA8);
    started = std::chrono::steady_clock::now();
  }
  void update() override {
    app->update();
    updates++;
    auto blur = ShaderChainerService::getService()->shaderForId("blur");
    if (blur && blur->frame() && blur->frame()->isAllocated()) {
      Rgba centre = readPixel(*blur->frame(), int(blur->frame()->getWidth() / 2), int(blur->frame()->getHeight() / 2));
      movieThrough = centre[0] + centre[1] + centre[2] > 60;
    }
    if (std::chrono::steady_clock::now() - started > std::chrono::minutes(1)) ofExit();
  }
  void draw() override {
    app->draw();
    if (updates < 60 || !movieThrough) return;
    picture = renderGuiPicture(fbo, "main-window-canvas.png");
    auto movie = VideoSourceService::getService()->videoSourceForId("movie");
    auto blur = ShaderChainerService::getService()->shaderForId("blur");
    if (movie) moviePreview = textureRect(textureOf(movie));
    if (blur) blurPreview = textureRect(textureOf(blur));
    NodeLayoutView *canvas = NodeLayoutView::getService();
    links = canvas->linksById.size();
    auto movieNode = canvas->nodeForId("movie");
    auto blurNode = canvas->nodeForId("blur");
    if (movieNode && blurNode) {
      ed::SetCurrentEditor(canvas->editorContext);
      linkStart = ed::CanvasToScreen(ed::GetPinPosition(movieNode->outputs[0]) + ImVec2(20, 20));
      linkEnd = ed::CanvasToScreen(ed::GetPinPosition(blurNode->inputs[0]) + ImVec2(20, 20));
      ed::SetCurrentEditor(nullptr);
    }
    ofExit();
  }
  void exit() override { app->exit(); }

  std::shared_ptr<MainApp> app;
  ofFbo fbo;
  int updates = 0;
  bool movieThrough = false;
  std::chrono::steady_clock::time_point started;
  ofPixels picture;
  ImRect moviePreview, blurPreview;
  size_t links = 0;
  ImVec2 linkStart, linkEnd;
};

float meanBrightness(const ofPixels &picture, const ImRect &rect) {
  double sum = 0;
  int count = 0;
  for (int y = int(rect.Min.y) + 4; y < int(rect.Max.y) - 4; y += 3)
    for (int x = int(rect.Min.x) + 4; x < int(rect.Max.x) - 4; x += 3) {
      if (x < 0 || y < 0 || x >= MainWindowWidth || y >= MainWindowHeight) continue;
      const uint8_t *p = picture.getData() + 4 * (y * MainWindowWidth + x);
      sum += (p[0] + p[1] + p[2]) / 3.0;
      count++;
    }
  return count ? float(sum / count) : 0.0f;
}
} // namespace

class NodeCanvasApp : public GLTest {};

// The main window in node mode: a saved movie source feeding Blur shows as two nodes with live
// previews and the link between them.
TEST_F(NodeCanvasApp, ASavedMovieFeedingBlurShowsBothNodesWithPreviewsAndTheirLink) {
  TempHome home;
  std::string movie = home.path() + "/clip.mp4";
  ASSERT_TRUE(writeCodecMovie(movie, "libx264", 320, 180, 30, 1, 60));
  writeMovieIntoEffectConfig(home.path(), movie, 2, "blur", 900);

  auto window = GLTestContext::window();
  window->setWindowShape(MainWindowWidth, MainWindowHeight);
  auto runner = std::make_shared<CanvasPicture>(std::make_shared<MainApp>(window));
  ofSetFrameRate(60);
  ofRunApp(window, runner);
  EXPECT_EQ(ofRunMainLoop(), 0);
  window->setWindowShape(64, 64);

  ASSERT_TRUE(runner->picture.isAllocated()) << "the movie never came through Blur";
  const ofPixels &picture = runner->picture;
  // Both previews are drawn on the canvas column, side by side, and show the movie's grey.
  ASSERT_GT(runner->moviePreview.GetWidth(), 50);
  ASSERT_GT(runner->blurPreview.GetWidth(), 50);
  EXPECT_GT(runner->moviePreview.Min.x, 300) << "right of the browser column";
  EXPECT_GT(runner->blurPreview.Min.x, runner->moviePreview.Max.x);
  EXPECT_GT(meanBrightness(picture, runner->moviePreview), 20);
  EXPECT_GT(meanBrightness(picture, runner->blurPreview), 20);

  // One link, drawn between the movie's output pin and Blur's input pin.
  EXPECT_EQ(runner->links, 1u);
  ImVec2 middle = (runner->linkStart + runner->linkEnd) * 0.5f;
  ASSERT_GT(runner->linkEnd.x - runner->linkStart.x, 40);
  float brightest = 0;
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx) {
      int x = int(middle.x) + dx, y = int(middle.y) + dy;
      if (x < 0 || y < 0 || x >= MainWindowWidth || y >= MainWindowHeight) continue;
      const uint8_t *p = picture.getData() + 4 * (y * MainWindowWidth + x);
      brightest = std::max(brightest, (p[0] + p[1] + p[2]) / 3.0f);
    }
  EXPECT_GT(brightest, 150) << "the link crosses the gap between the nodes";
}
