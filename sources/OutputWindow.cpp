#include "sources/OutputWindow.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/TaskQueue.h"
#include "graph/Connectable.h"
#include "graph/ShaderChainerService.h"
#include "imgui.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "platform/linux/FolderRevealer.h"
#include "sources/VideoSourceService.h"

#include <cmath>

namespace {
const char *const WindowModule = "OutputWindow";

// The window's GL context current while a scope reads the ring outside the window's frame.
class ContextScope {
public:
  explicit ContextScope(const std::shared_ptr<ofAppGLFWWindow> &window) : previous(glfwGetCurrentContext()) {
    if (window && window->isValid()) window->makeCurrent();
  }
  ~ContextScope() {
    if (previous) glfwMakeContextCurrent(previous);
  }

private:
  GLFWwindow *previous;
};
} // namespace

OutputWindow::OutputWindow(std::shared_ptr<ofFbo> fbo, std::shared_ptr<Connectable> connectable)
    : fbo(std::move(fbo)), connectable(std::move(connectable)) {}

OutputWindow::~OutputWindow() {
  // The read-back buffers are deleted with a context of the share group current; the window's
  // own context is gone by now.
  if (!glfwGetCurrentContext())
    if (auto main = ofGetMainWindow()) main->makeCurrent();
}

void OutputWindow::setup() {}

void OutputWindow::update() {}

void OutputWindow::draw() {
  // The node's frame once the graph has rendered it for this window; the node may also have
  // made itself a new frame (another output resolution).
  if (connectable && ShaderChainerService::getService()->rendersFinished > rendersWhenPointed)
    if (auto current = connectable->frame()) fbo = current;
  if (!fbo) return;
  fbo->draw(0, 0, float(ofGetWidth()), float(ofGetHeight()));

  if (recorder.isRecording()) {
    // The first two reads of a recording deliver nothing: the ring holds no frame of it yet.
    // Where the GPU is quicker at it, the frame is scaled and converted for the encoder there:
    // the read and the writer then handle no more than the movie's bytes, and the writer
    // only copies them.
    bool delivered = false;
    if (pixelReader.convertsOnGpu())
      delivered = pixelReader.readPixels(*fbo, pixels, AsyncPixelReader::ImageI420, recorder.getOutputWidth(),
                                         recorder.getOutputHeight());
    else
      delivered = pixelReader.readPixels(*fbo, pixels, OF_IMAGE_COLOR_ALPHA);
    if (++readsThisRecording > 2 && !delivered)
      ofLogWarning(WindowModule) << "Failed to read pixels from FBO.";
    else if (delivered)
      handOver(pixels);
  }

  if (recorder.isRecording()) {
    float duration = recorder.getRecordingDuration();
    setTitle(formatString("REC ● %02d:%02d", int(duration / 60), int(std::fmod(duration, 60.0f))));
  } else if (shiftHeld) {
    setTitle(formatString("%.2f FPS", ofGetFrameRate()));
  }
}

void OutputWindow::handOver(ofPixels &frame) {
  if (frame.getWidth() == 0 || frame.getHeight() == 0) {
    ofLogWarning(WindowModule) << "Read empty pixels from FBO.";
    return;
  }
  if (!pixelFormatLogged) {
    ofLogNotice(WindowModule) << "Recording using pixel format: " << frame.getPixelFormat();
    pixelFormatLogged = true;
  }
  // Stamped with the time the frame was read, not the two frames later it arrives. Taken
  // without a copy: the recorder hands back storage for the next read.
  recorder.takeFrame(frame, pixelReader.deliveredReadTime(),
                     frame.getNumChannels() == 1 ? AVFPixelFormat::I420 : AVFPixelFormat::RGBA);
}

void OutputWindow::keyPressed(int key) {
  if (key == OF_KEY_SHIFT) shiftHeld = true;
}

void OutputWindow::keyReleased(int key) {
  switch (key) {
  case OF_KEY_SHIFT:
    shiftHeld = false;
    setTitle("");
    break;
  case 'r':
    if (!ofGetKeyPressed(OF_KEY_COMMAND)) break;
    if (recorder.isRecording())
      stopRecording();
    else
      startRecording();
    break;
  case 'f':
    if (auto shown = window.lock()) setFullscreen(!shown->isFullscreen());
    break;
  case OF_KEY_ESC:
    close(true);
    break;
  default:
    break;
  }
}

void OutputWindow::exit() { close(false); }

void OutputWindow::close(bool askWindowToClose) {
  if (closed) return;
  closed = true;
  if (recorder.isRecording()) stopRecording();
  auto self = shared_from_this();  // the service may hold the last reference but one
  VideoSourceService::getService()->closeOutputWindow(self);
  if (askWindowToClose)
    if (auto shown = window.lock()) shown->setShouldClose(true);
}

void OutputWindow::pointAt(std::shared_ptr<Connectable> node) {
  connectable = std::move(node);
  rendersWhenPointed = ShaderChainerService::getService()->rendersFinished;
}

void OutputWindow::startRecording() {
  std::string name = "Recording_" + ofGetTimestampString() + ".mov";
  std::weak_ptr<OutputWindow> weak = weak_from_this();
  ofSystemSaveDialog(name, "Save Recording", ConfigService::getService()->exportsFolder(),
                     [weak](const ofFileDialogResult &result) {
                       // The window may have closed, or started a recording, while the dialog was open.
                       auto self = weak.lock();
                       if (self && !self->closed && !self->recorder.isRecording()) self->startRecordingTo(result.getPath());
                     });
}

void OutputWindow::startRecordingTo(const std::string &path) {
  recordingPath = path;
  ofLogNotice(WindowModule) << "Attempting to record to: " << recordingPath;
  int width = fbo ? int(fbo->getWidth()) : 0;
  int height = fbo ? int(fbo->getHeight()) : 0;
  // A recording the writer ends by a failure (a full disk) tells the window so.
  std::weak_ptr<OutputWindow> weak = weak_from_this();
  recorder.setCompletionHandler([weak](bool success, const std::string &path) { reportEnd(weak, success, path); });
  if (!recorder.setup(recordingPath, width, height, "h264", 60)) {
    ofLogError(WindowModule) << "Failed to setup recorder.";
    setTitle("Not recording: " + recorder.getLastError());
    return;
  }
  pixelFormatLogged = false;
  // A new movie starts with its own first frame, never with what an earlier one left in the ring.
  pixelReader.reset();
  readsThisRecording = 0;
  if (!recorder.start()) setTitle("Not recording: " + recorder.getLastError());
}

void OutputWindow::stopRecording() {
  {
    // Outside the window's frame (a key, the menu, the close button): its context for the ring.
    ContextScope scope(window.lock());
    while (pixelReader.readNext(pixels)) handOver(pixels);
  }
  std::weak_ptr<OutputWindow> weak = weak_from_this();
  std::string path = recordingPath;
  recorder.stop([weak, path](bool success) { reportEnd(weak, success, path); });
  setTitle("");
}

void OutputWindow::reportEnd(std::weak_ptr<OutputWindow> window, bool success, const std::string &path) {
  mainThreadTasks().post([window, path, success] {
    ofLogNotice(WindowModule) << "Recording finished: " << (success ? "Success" : "Failed");
    if (auto self = window.lock()) self->recordingEnded(success);
    // Only a complete movie: what a failed one kept is named in the title and the log.
    if (success && !path.empty()) FolderRevealer::showFolder(ofFilePath::getEnclosingDirectory(path, true));
  });
}

void OutputWindow::recordingEnded(bool success) {
  pixelFormatLogged = false;
  // A next recording already under way keeps its title. The reason names where a take that
  // could not go under its name is kept.
  std::string why = recorder.getFinishError();
  if (!success && !recorder.isRecording()) setTitle(why.empty() ? "Recording failed" : "Recording failed: " + why);
}

void OutputWindow::setTitle(const std::string &title) {
  // Its own window: the menu that calls stopRecording is drawn in the main window.
  if (auto shown = window.lock()) shown->setWindowTitle(title);
}

void OutputWindow::setFullscreen(bool fullscreen, int monitor) {
  if (auto shown = window.lock()) shown->setFullscreen(fullscreen, monitor);
}

void OutputWindow::drawMenu() {
  std::string id = connectable ? connectable->id() : "";
  if (!ImGui::BeginMenu(("Record##" + id).c_str())) return;
  if (!recorder.isRecording()) {
    if (ImGui::MenuItem("Start Recording", "Ctrl+R")) startRecording();
  } else if (ImGui::MenuItem("Stop Recording", "Ctrl+R")) {
    stopRecording();
  }
  ImGui::Separator();
  auto shown = window.lock();
  if (shown && shown->isFullscreen()) {
    if (ImGui::MenuItem("Exit Full Screen", "F")) setFullscreen(false);
  } else if (ImGui::BeginMenu("Full Screen On")) {
    auto monitors = ofGetMonitorNames();
    for (int i = 0; i < int(monitors.size()); ++i)
      if (ImGui::MenuItem(formatString("%d: %s##monitor%d", i + 1, monitors[i].c_str(), i).c_str())) setFullscreen(true, i);
    ImGui::EndMenu();
  }
  ImGui::EndMenu();
}
