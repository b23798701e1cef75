#pragma once
#include "ofCameraBackend.h"

#include <string>
#include <vector>

// The system's cameras through Video4Linux2: devices from /sys/class/video4linux, images by
// memory-mapped streaming in YUYV or MJPEG.
class ofV4L2Camera : public ofCameraBackend {
public:
  ~ofV4L2Camera() override;
  std::vector<ofCameraDevice> listDevices() override;
  bool open(const ofCameraDevice &device, ofCameraMode &mode) override;
  bool capture(ofCameraImage &image, int timeoutMs) override;
  void close() override;

private:
  struct Buffer {
    void *start = nullptr;
    size_t length = 0;
  };
  int fd = -1;
  std::vector<Buffer> buffers;
  ofCameraMode current;
  bool streaming = false;
};
