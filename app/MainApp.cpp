#include "app/MainApp.h"

#include "core/BookmarkService.h"
#include "core/ConfigService.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "core/PreviewQueue.h"
#include "core/TaskQueue.h"
#include "core/TextureService.h"
#include "core/UIStrings.h"
#include "audio/AudioSourceService.h"
#include "editor/CommandExecutor.h"
#include "editor/NodeLayoutView.h"
#include "graph/ShaderChainerService.h"
#include "implot/implot.h"
#include "ofAppRunner.h"
#include "ofDialogProcess.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofSystemUtils.h"
#include "online/LibraryService.h"
#include "online/SparkleUpdaterWrapper.h"
#include "online/StrandService.h"
#include "online/URLSchemeHandler.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/ParameterLinkService.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "platform/linux/TerminationSignals.h"
#include "sources/AVFRecorderWrapper.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"
#include "widgets/ConfirmationDialog.h"
#include "views/MainStageView.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

MainApp *theApp = nullptr;

namespace {
// NoTitleBar | NoMove | NoScrollbar | NoScrollWithMouse | MenuBar | NoBringToFrontOnFocus
constexpr ImGuiWindowFlags MainStageWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                                  ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                                  ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoBringToFrontOnFocus;
static_assert(MainStageWindowFlags == 9245);
constexpr int MinimumWindowWidth = 500;
// Time per frame given to catalogue previews while they fill in; a preview whose program is
// compiled for the first time takes longer, so at least one is drawn per frame.
constexpr double PreviewBudgetMs = 8.0;
} // namespace

MainApp::MainApp(std::shared_ptr<ofAppGLFWWindow> window) : window(std::move(window)), mainStageView(std::make_unique<MainStageView>()) {
  baseStyle.Alpha = 1.0f;
  baseStyle.WindowPadding = ImVec2(8, 8);
  baseStyle.FramePadding = ImVec2(8, 4);
  theApp = this;
  mainThreadTasks().open();
  // File dialogs run beside the frame loop; their answers come back through the task queue.
  ofSetDialogAnswerPoster([this](std::function<void()> answer) { postToMainThread(answer); });
  // A zenity-compatible stand-in, so tests and benchmarks can answer dialogs themselves.
  if (const char *program = std::getenv("VESTREL_DIALOG_PROGRAM"); program && *program)
    ofSetDialogProvider(std::make_shared<ofDialogProcess>(program));
}

MainApp::~MainApp() {
  if (theApp == this) {
    theApp = nullptr;
    mainThreadTasks().close();
    ofSetDialogAnswerPoster(nullptr);
  }
  PreviewQueue::getService()->setDeferred(false);
  if (plotContext) ImPlot::DestroyContext(plotContext);
}

void MainApp::setup() {
  // The catalogues' previews are drawn over the first frames, not before the first one.
  PreviewQueue::getService()->setDeferred(true);
  ofDisableArbTex();
  ofEnableAlphaBlending();
  ofDisableDepthTest();

  ParameterLinkService::getService();
  AudioSourceService::getService();
  TextureService::getService();
  BookmarkService::getService();
  StrandService::getService();
  LayoutStateService::getService();

  // The fonts rasterised in the background must be done before the GUI context exists.
  FontService::getService()->waitForRasterising();
  gui.setup(nullptr, true, 0, false, false);
  plotContext = ImPlot::CreateContext();

  ImGuiStyle &style = ImGui::GetStyle();
  style.Alpha = baseStyle.Alpha;
  style.WindowPadding = baseStyle.WindowPadding;
  style.FramePadding = baseStyle.FramePadding;
  style.CellPadding = baseStyle.FramePadding;
  // After the style: each font set keeps its own scaled copy of it.
  FontService::getService()->setup();
  VideoSourceService::getService();

  // The time Parameters register before the configuration is applied, so its "osc" and
  // "parameters" sections find them under their fixed ids.
  TimeService::getService()->setup();
  ConfigService::getService()->stopRequested = terminationRequested;
  VideoSourceService::getService()->stopRequested = terminationRequested;
  ShaderChainerService::getService()->stopRequested = terminationRequested;
  ConfigService::getService()->loadDefaultConfig();
  StrandService::getService()->setup();
  ImageService::getService()->setup();
  mainStageView->setup();
  ShareStrandView::removeLeftPreviews();
  AVFRecorderWrapper::recoverLeftTakes();
  LibraryService *library = LibraryService::getService();
  library->fetchLibraryFilesAsync();
  library->fetchCreditsAsync();
  ParameterService::getService()->setup();
  updateFontScale();
  MidiService::getService();
  UIStrings::load();
  SparkleUpdaterWrapper::getInstance().start();
  URLSchemeHandler &links = URLSchemeHandler::getInstance();
  links.confirmOpen = [](const std::string &title, std::function<void()> open) {
    ConfirmationDialog::ask("Open Shared Strand", formatString("Open shared strand '%s'?", title.c_str()), "Open",
                            std::move(open));
  };
  links.processPendingURL();
}

void MainApp::update() {
  if (terminationRequested()) {
    ofExit();
    return;
  }
  runMainThreadTasks();
  OscillationService::getService()->update();
  ParameterLinkService::getService()->update();
  ParameterService::getService()->update();
  VideoSourceService::getService()->updateVideoSources();
  ShaderChainerService::getService()->update();
  // Both render passes end early on a quit; half a frame is neither shown nor recorded.
  if (terminationRequested()) {
    ofExit();
    return;
  }
  // After the render: shaders read the time of the previous frame.
  TimeService::getService()->update();
  ConfigService::getService()->autosaveConfig();
  AudioSourceService::getService()->update();
  MidiService::getService()->update();
  mainStageView->update();
  // After the first frame is on screen.
  if (firstFrameDrawn) PreviewQueue::getService()->runFor(PreviewBudgetMs);
  if (window)
    if (auto shape = widenedWindowShape(window->getFramebufferWidth(), window->getFramebufferHeight(),
                                        std::max(1, window->getPixelScreenCoordScale())))
      window->setWindowShape(shape->first, shape->second);
  updateFontScale();
}

void MainApp::draw() {
  gui.begin();
  drawMainStage();
  gui.end();
  ShaderChainerService::getService()->guiRendered();
  firstFrameDrawn = true;
}

void MainApp::exit() {
  // Output windows stop their recordings as they close; the share dialog's preview stops here.
  mainStageView->shareStrandView.discardPreview();
  ConfigService::getService()->saveConfig();
  URLSchemeHandler::getInstance().stop();
  // Network workers hand results to this object: they stop before it goes.
  LibraryService::getService()->stop();
}

void MainApp::keyPressed(int key) { mainStageView->keyPressed(key); }

void MainApp::keyReleased(int key) { mainStageView->keyReleased(key); }

void MainApp::dragEvent(ofDragInfo dragInfo) {
  if (dragInfo.files.empty()) return;
  const std::string &path = dragInfo.files.front();
  if (ofDirectory::doesDirectoryExist(path, false)) {
    BookmarkService::getService()->saveDirectoryBookmark(path);
    BookmarkService::getService()->startAccessing(path);
    mainStageView->openLocalFolder(path);
    return;
  }
  // Substring tests, in this order, as the drop has always been matched.
  if (path.find(".json") != std::string::npos) {
    ConfigService::getService()->loadChainerFile(path);
    return;
  }
  auto contains = [&](std::initializer_list<const char *> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const char *part) { return path.find(part) != std::string::npos; });
  };
  std::string name = std::filesystem::path(path).filename().string();
  std::shared_ptr<VideoSource> source;
  if (contains({".mp4", ".mov", ".avi", ".mkv", ".flv", ".wmv"}))
    source = CommandExecutor::getService()->addFileVideoSource(name, path);
  else if (contains({".png", ".jpg", ".jpeg", ".gif"}))
    source = CommandExecutor::getService()->addImageVideoSource(name, path);
  if (!source) return;
  // Movies and images alike land under the mouse: the drop point is a window point.
  NodeLayoutView::getService()->pendingPositionInWindow = true;
  NodeLayoutView::getService()->queueDroppedFile(source);
}

std::optional<std::pair<int, int>> MainApp::widenedWindowShape(int pixelWidth, int pixelHeight, int scale) {
  // All in pixels: the window system's screen units are pixels divided by the scale.
  if (pixelWidth >= MinimumWindowWidth * scale) return std::nullopt;
  return std::pair{MinimumWindowWidth * scale, pixelHeight};
}

void MainApp::postToMainThread(const std::function<void()> &task) { mainThreadTasks().post(task); }

void MainApp::runMainThreadTasks() { mainThreadTasks().runAll(); }

void MainApp::updateFontScale() {
  float scale = window ? static_cast<float>(window->getPixelScreenCoordScale()) : 1.0f;
  if (scale == pixelScale) return;
  logMessage("Switching font scale: %.1f → %.1f", pixelScale, scale);
  pixelScale = scale;
  // The set brings its style already scaled from the base style; scaling the live style
  // again would compound on every move between displays.
  FontService::getService()->selectFontSet(scale);
}

void MainApp::drawMainStage() {
  int scale = window ? std::max(1, window->getPixelScreenCoordScale()) : 1;
  float width = window ? static_cast<float>(window->getFramebufferWidth() / scale) : ImGui::GetIO().DisplaySize.x;
  float height = window ? static_cast<float>(window->getFramebufferHeight() / scale) : ImGui::GetIO().DisplaySize.y;
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always, ImVec2(0, 0));
  CommonViews::PushStyles();
  // The window covers the frame in one opaque colour: clearing to it costs a software renderer
  // far less than blending that colour over every (multisampled) pixel.
  const ImVec4 &background = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  ofClear(background.x * 255.0f, background.y * 255.0f, background.z * 255.0f, 255.0f);
  ImGui::Begin("Main Stage", nullptr, MainStageWindowFlags | ImGuiWindowFlags_NoBackground);
  FontSet *fonts = FontService::getService()->currentSet;
  ImGui::PushFont(fonts ? fonts->regular15 : nullptr);
  mainStageView->draw();
  ImGui::PopFont();
  ImGui::End();
  CommonViews::PopStyles();
}
