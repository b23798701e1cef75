/*
 * Runs a camera on a capture thread and hands its newest picture to the main thread. After setup
 * has opened the backend, run captures, converts and swaps each picture into latest under the
 * mutex, and update copies it out when the serial has moved. Pictures arriving between two updates
 * replace one another. close joins the thread before closing the backend, so the two never use it
 * at once.
 */
#include "ofVideoGrabber.h"

#include "ofCameraDecoder.h"
#include "ofLog.h"

#include <algorithm>

ofVideoGrabber::~ofVideoGrabber() { close(); }

std::vector<ofVideoDevice> ofVideoGrabber::listDevices() {
  auto camera = backend ? backend : ofMakeCameraBackend();
  std::vector<ofVideoDevice> devices;
  int id = 0;
  for (const auto &found : camera->listDevices()) devices.push_back({id++, found.name, found.path, true});
  return devices;
}

bool ofVideoGrabber::setPixelFormat(ofPixelFormat format) {
  if (format == OF_PIXELS_RGBA) return true;
  ofLogWarning("ofVideoGrabber") << "setPixelFormat(): only RGBA is supported";
  return false;
}

bool ofVideoGrabber::setup(int width, int height) {
  close();
  backend = ofMakeCameraBackend();
  auto devices = backend->listDevices();
  if (devices.empty()) {
    ofLogNotice("ofVideoGrabber") << "no camera found";
    return false;
  }
  // A negative id opens the first device; with two devices, id 5 becomes index 1.
  device = devices[size_t(std::clamp(deviceId, 0, int(devices.size()) - 1))];
  mode = ofNearestCameraMode(device.modes, width, height, float(desiredFps));
  if (!backend->open(device, mode)) return false;
  ofLogNotice("ofVideoGrabber") << "opened " << device.name << " at " << mode.width << "x" << mode.height << " "
                                << mode.fps << " fps";
  // close() above left this set, and run would end at once if it were still true.
  stopping = false;
  thread = std::thread(&ofVideoGrabber::run, this, backend);
  initialized = true;
  return true;
}

void ofVideoGrabber::run(std::shared_ptr<ofCameraBackend> camera) {
  ofCameraDecoder decoder;
  ofCameraImage image;
  std::vector<uint8_t> rgba;
  while (!stopping) {
    // The timeout of 100 ms bounds how long a silent camera can delay the join in close().
    if (!camera->capture(image, 100)) continue;
    int width = 0, height = 0;
    if (!decoder.toRGBA(image, rgba, width, height)) continue;
    std::lock_guard<std::mutex> lock(mutex);
    // Swapping keeps the lock short and gives the old buffer back for the next conversion.
    latest.swap(rgba);
    latestWidth = width;
    latestHeight = height;
    latestSerial++;
  }
}

void ofVideoGrabber::close() {
  stopping = true;
  if (thread.joinable()) thread.join();
  if (backend && initialized) backend->close();
  initialized = false;
  frameNew = false;
  // A closed camera keeps no picture: its source may wait in an undo step for long.
  pixels.clear();
  texture.clear();
  std::lock_guard<std::mutex> lock(mutex);
  latest = {};
  // Counts the dropped picture as seen, so update() after a new setup waits for a fresh one.
  shownSerial = latestSerial;
}

void ofVideoGrabber::update() {
  frameNew = false;
  if (!initialized) return;
  std::lock_guard<std::mutex> lock(mutex);
  if (latestSerial == shownSerial) return;
  shownSerial = latestSerial;
  pixels.setFromPixels(latest.data(), latestWidth, latestHeight, 4);
  if (useTexture) texture.loadData(pixels.getData(), latestWidth, latestHeight, GL_RGBA);
  frameNew = true;
}

void ofVideoGrabber::draw(float x, float y, float w, float h) const {
  if (texture.isAllocated()) texture.draw(x, y, w, h);
}
