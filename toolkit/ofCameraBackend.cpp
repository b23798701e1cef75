/*
 * Picks the camera mode closest to a request and supplies backends through one replaceable,
 * mutex-guarded factory, falling back to V4L2 when that is empty.
 */
#include "ofCameraBackend.h"

#include "ofV4L2Camera.h"

#include <cmath>
#include <mutex>
#include <tuple>

namespace {
std::mutex factoryMutex;
ofCameraBackendFactory &factory() {
  static ofCameraBackendFactory current;
  return current;
}
} // namespace

ofCameraMode ofNearestCameraMode(const std::vector<ofCameraMode> &modes, int width, int height, float fps) {
  if (modes.empty()) return {};
  // Tuples compare left to right, so rate counts only between equal size distances: for 640x480,
  // 640x360 costs 120 and beats 800x600 at 280 whatever their rates.
  auto cost = [&](const ofCameraMode &mode) {
    return std::tuple(std::abs(mode.width - width) + std::abs(mode.height - height), std::abs(mode.fps - fps),
                      mode.pixelFormat == OF_CAMERA_YUYV ? 0 : 1);
  };
  const ofCameraMode *best = &modes.front();
  for (const auto &mode : modes)
    if (cost(mode) < cost(*best)) best = &mode;
  return *best;
}

void ofSetCameraBackendFactory(ofCameraBackendFactory newFactory) {
  std::lock_guard<std::mutex> lock(factoryMutex);
  factory() = std::move(newFactory);
}

std::shared_ptr<ofCameraBackend> ofMakeCameraBackend() {
  std::lock_guard<std::mutex> lock(factoryMutex);
  if (factory()) return factory()();
  return std::make_shared<ofV4L2Camera>();
}
