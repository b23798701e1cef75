#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Pixel layouts a camera delivers, by their four-character codes.
constexpr uint32_t ofCameraFourcc(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
inline constexpr uint32_t OF_CAMERA_YUYV = ofCameraFourcc('Y', 'U', 'Y', 'V');
inline constexpr uint32_t OF_CAMERA_MJPEG = ofCameraFourcc('M', 'J', 'P', 'G');

// One size and rate a camera offers in one pixel layout.
struct ofCameraMode {
  uint32_t pixelFormat = OF_CAMERA_YUYV;
  int width = 0;
  int height = 0;
  float fps = 0;
};

struct ofCameraDevice {
  std::string name;  // what the user sees
  std::string path;  // how the backend opens it
  std::vector<ofCameraMode> modes;  // only layouts the grabber can convert
};

// One image as the camera delivered it.
struct ofCameraImage {
  ofCameraMode mode;
  std::vector<uint8_t> data;
};

// The operating system's cameras, or a stand-in in tests. open, capture and close are called
// from the grabber's capture thread once it runs; listDevices from any thread.
class ofCameraBackend {
public:
  virtual ~ofCameraBackend() = default;
  virtual std::vector<ofCameraDevice> listDevices() = 0;
  // Opens the device in the mode; the mode is updated to what the device agreed to.
  virtual bool open(const ofCameraDevice &device, ofCameraMode &mode) = 0;
  // Waits up to timeoutMs for the next image; false when none came.
  virtual bool capture(ofCameraImage &image, int timeoutMs) = 0;
  virtual void close() = 0;
};

// The mode nearest to the wanted size, then to the wanted rate; YUYV before MJPEG on a tie.
// The first mode when none fits better; a default mode for an empty list.
ofCameraMode ofNearestCameraMode(const std::vector<ofCameraMode> &modes, int width, int height, float fps);

// Which backend new grabbers use; the system's cameras (V4L2) unless a test replaces it.
using ofCameraBackendFactory = std::function<std::shared_ptr<ofCameraBackend>()>;
void ofSetCameraBackendFactory(ofCameraBackendFactory factory);
std::shared_ptr<ofCameraBackend> ofMakeCameraBackend();
