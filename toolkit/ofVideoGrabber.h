#pragma once
#include "ofCameraBackend.h"
#include "ofPixels.h"
#include "ofTexture.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ofVideoDevice {
  int id = 0;
  std::string deviceName;
  std::string hardwareName;  // the backend's path of the device
  bool bAvailable = true;
};

// A live camera: setup opens the chosen device in the mode nearest to the wanted size and
// rate, a capture thread of its own converts each image to RGBA, and update() (main thread)
// takes the newest one into the texture.
class ofVideoGrabber {
public:
  ofVideoGrabber() = default;
  ~ofVideoGrabber();
  ofVideoGrabber(const ofVideoGrabber &) = delete;
  ofVideoGrabber &operator=(const ofVideoGrabber &) = delete;

  std::vector<ofVideoDevice> listDevices();
  // An index past the last device opens the last one.
  void setDeviceID(int id) { deviceId = id; }
  void setDesiredFrameRate(int fps) { desiredFps = fps; }
  // Only RGBA is delivered.
  bool setPixelFormat(ofPixelFormat format);
  void setUseTexture(bool use) { useTexture = use; }
  // Opens the device; false when there is none or it cannot be opened.
  bool setup(int width, int height);
  bool isInitialized() const { return initialized; }
  void close();

  void update();
  bool isFrameNew() const { return frameNew; }
  // The size of the images the camera delivers (0 before the first one).
  float getWidth() const { return float(pixels.getWidth()); }
  float getHeight() const { return float(pixels.getHeight()); }
  ofPixels &getPixels() { return pixels; }
  ofTexture &getTexture() { return texture; }
  void draw(float x, float y, float w, float h) const;
  // The device and mode opened by the last successful setup.
  const ofCameraDevice &getDevice() const { return device; }
  const ofCameraMode &getMode() const { return mode; }

private:
  void run(std::shared_ptr<ofCameraBackend> camera);

  std::shared_ptr<ofCameraBackend> backend;
  ofCameraDevice device;
  ofCameraMode mode;
  int deviceId = 0;
  int desiredFps = 30;
  bool useTexture = true;
  bool initialized = false;
  bool frameNew = false;
  ofPixels pixels;
  ofTexture texture;

  std::thread thread;
  std::atomic<bool> stopping{false};
  // The newest converted image, handed from the capture thread to update().
  std::mutex mutex;
  std::vector<uint8_t> latest;
  int latestWidth = 0, latestHeight = 0;
  uint64_t latestSerial = 0, shownSerial = 0;
};
