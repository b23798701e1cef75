#pragma once
#include "ofCameraBackend.h"

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// Turns camera images (YUYV or MJPEG) into RGBA rows, top to bottom. One per capture thread.
class ofCameraDecoder {
public:
  ofCameraDecoder() = default;
  ~ofCameraDecoder();
  ofCameraDecoder(const ofCameraDecoder &) = delete;
  ofCameraDecoder &operator=(const ofCameraDecoder &) = delete;

  // False for a damaged or truncated image; rgba is then left as it was.
  bool toRGBA(const ofCameraImage &image, std::vector<uint8_t> &rgba, int &width, int &height);

private:
  bool convert(const uint8_t *const planes[], const int strides[], int format, int width, int height,
               std::vector<uint8_t> &rgba);

  AVCodecContext *jpeg = nullptr;
  AVPacket *packet = nullptr;
  AVFrame *frame = nullptr;
  SwsContext *scaler = nullptr;
};
