#include "core/DataFolders.h"
#include "core/FontService.h"
#include "app/MainApp.h"
#include "app/ServiceWiring.h"
#include "audio/AudioSourceService.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "online/URLSchemeHandler.h"
#include "platform/linux/AVFRecorder.h"
#include "platform/linux/LinkSocket.h"
#include "platform/linux/TerminationSignals.h"

#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  // Debug lines (per frame, per loop, per analysed buffer) only on request.
  const char *verbose = std::getenv("VESTREL_VERBOSE");
  ofSetLogLevel(verbose && *verbose && std::string(verbose) != "0" ? OF_LOG_VERBOSE : OF_LOG_NOTICE);
  // A link opened while the app runs is handed to the running instance.
  std::string link = argc == 2 ? argv[1] : "";
  if (!link.empty() && LinkSocket::forward(LinkSocket::defaultPath(), link)) return 0;
  auto services = wireServices();
  initializeDataFolders();
  // Work that needs no window runs while the window opens, which takes a software GL half a second.
  FontService::getService()->beginRasterising();
  AudioSourceService::beginListingDevices();

  ofGLFWWindowSettings settings;
  settings.setSize(1440, 900);
  settings.windowMode = OF_WINDOW;
  settings.glVersionMajor = 3;
  settings.glVersionMinor = 2;
  settings.numSamples = 4;
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    ofLogError("main") << "Cannot open the main window";
    return 1;
  }

  auto app = std::make_shared<MainApp>(window);
  ofSetWindowShape(1440, 900);
  ofSetFrameRate(60);
  ofEnableAntiAliasing();
  ofEnableSmoothing();
  ofSetEscapeQuitsApp(false);
  ofSetWindowTitle("Vestrel");

  URLSchemeHandler::getInstance().initialize();
  if (!link.empty()) URLSchemeHandler::getInstance().receiveURL(link);
  installTerminationSignalHandlers();
  ofRunApp(window, app);
  ofRunMainLoop();
  // The loop's end stopped every recording; their movies are finished before the process ends.
  AVFRecorder::waitForFinishes();
  // The app's views let go of the services first; the services then free what they hold on the
  // GPU while the window's context still exists, and stop their threads.
  window->setApp(nullptr);
  app.reset();
  window->makeCurrent();
  services.reset();
  return 0;
}
