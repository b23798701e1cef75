#pragma once
#include "audio/AudioSourceService.h"
#include "core/DataFolders.h"
#include "core/FontService.h"
#include "ofAppRunner.h"
#include "ofUtils.h"

#include <cstdio>
#include <memory>

// A hidden 64 x 64 window whose OpenGL 3.2 context is made current; null (and a message)
// when there is no display.
inline std::shared_ptr<ofAppGLFWWindow> makeBenchWindow() {
  ofGLFWWindowSettings settings;
  settings.setSize(64, 64);
  settings.visible = false;
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    std::fprintf(stderr, "no OpenGL 3.2 context (run under Xvfb)\n");
    return nullptr;
  }
  window->makeCurrent();
  return window;
}

// The application's main window as main opens it: 1440 x 900, OpenGL 3.2, four samples; null
// (and a message) when there is no display.
inline std::shared_ptr<ofAppGLFWWindow> makeMainWindow() {
  ofGLFWWindowSettings settings;
  settings.setSize(1440, 900);
  settings.glVersionMajor = 3;
  settings.glVersionMinor = 2;
  settings.numSamples = 4;
  auto window = ofCreateWindow(settings);
  if (!window->isValid()) {
    std::fprintf(stderr, "no OpenGL 3.2 context (run under Xvfb)\n");
    return nullptr;
  }
  return window;
}

// What main does before it makes the app, with the resources of this checkout: the folders,
// the fonts and the audio device list started early, then the main window; null (and a
// message) when there is no display.
inline std::shared_ptr<ofAppGLFWWindow> startAsMain() {
  initializeDataFolders();
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  FontService::getService()->beginRasterising();
  AudioSourceService::beginListingDevices();
  return makeMainWindow();
}
