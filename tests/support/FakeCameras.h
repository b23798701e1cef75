#pragma once
#include "ofCameraBackend.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A stand-in camera: every image is one flat colour, delivered in the given layout.
struct FakeCamera {
  std::string name;
  uint8_t r = 0, g = 0, b = 0;
  uint32_t pixelFormat = OF_CAMERA_YUYV;
  std::vector<ofCameraMode> modes = {{OF_CAMERA_YUYV, 64, 32, 30}};
};

// Installs fake cameras as the grabbers' backend for the lifetime of the object and records
// what the grabbers do with them.
class FakeCameras {
public:
  explicit FakeCameras(std::vector<FakeCamera> cameras);
  ~FakeCameras();
  FakeCameras(const FakeCameras &) = delete;
  FakeCameras &operator=(const FakeCameras &) = delete;

  struct Record {
    std::vector<FakeCamera> cameras;
    int openCount = 0;    // devices open right now
    int lastOpened = -1;  // index of the device opened last
    ofCameraMode lastMode;
    int opens = 0;
  };
  Record record();

  // Kept alive by the backends too: a grabber may close its camera after the test's object is gone.
  struct Shared {
    std::mutex mutex;
    Record state;
  };

private:
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};
