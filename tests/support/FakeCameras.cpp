/*
 * Feeds the camera grabbers synthetic pictures. The constructor installs a factory whose backends
 * share one mutex-guarded state with the test object. Opening a device encodes its flat colour
 * once, as JPEG or YUYV, and capture hands that buffer out a single time. Opening and closing
 * update the counters, and record() copies them out under the same lock, so a test can read them
 * while a grabber works on another thread.
 */
#include "support/FakeCameras.h"

#include <chrono>
#include <condition_variable>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
// Adding 0.5 before the cast rounds to the nearest level: 127.6 becomes 128, while -3 gives 0 and
// 300 gives 255.
uint8_t clampByte(double v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); }

// BT.601 studio range, the conversion the grabber's decoder assumes for YUYV.
void toYuv(const FakeCamera &camera, uint8_t &y, uint8_t &u, uint8_t &v) {
  double r = camera.r, g = camera.g, b = camera.b;
  // White gives 16 + 219 = 235 here and 128 for both chroma values; pure red gives y 81, u 90, v
  // 240.
  y = clampByte(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
  u = clampByte(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
  v = clampByte(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
}

std::vector<uint8_t> yuyvImage(const FakeCamera &camera, int width, int height) {
  uint8_t y, u, v;
  toYuv(camera, y, u, v);
  std::vector<uint8_t> data(size_t(width) * height * 2);
  // Four bytes hold two pixels that share one u and v. A 64 x 32 image takes 4096 bytes, so 1024
  // rounds of this loop.
  for (size_t i = 0; i + 3 < data.size(); i += 4) {
    data[i] = y;
    data[i + 1] = u;
    data[i + 2] = y;
    data[i + 3] = v;
  }
  return data;
}

// Returns an empty vector when the encoder does not open or yields no packet.
std::vector<uint8_t> jpegImage(const FakeCamera &camera, int width, int height) {
  std::vector<uint8_t> bytes;
  const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  AVCodecContext *context = avcodec_alloc_context3(codec);
  context->width = width;
  context->height = height;
  context->pix_fmt = AV_PIX_FMT_YUVJ420P;
  context->time_base = {1, 30};
  if (avcodec_open2(context, codec, nullptr) == 0) {
    AVFrame *frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    // Full range, as JPEG keeps it.
    double r = camera.r, g = camera.g, b = camera.b;
    uint8_t y = clampByte(0.299 * r + 0.587 * g + 0.114 * b);
    uint8_t u = clampByte(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
    uint8_t v = clampByte(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
    // Rows are linesize bytes apart, which can exceed the width because of alignment padding, so
    // each row is filled on its own.
    for (int row = 0; row < height; row++) std::fill_n(frame->data[0] + row * frame->linesize[0], width, y);
    // The 4:2:0 layout halves chroma both ways, rounded up so an odd size keeps its last row and
    // column: height 33 has 17 chroma rows.
    for (int row = 0; row < (height + 1) / 2; row++) {
      std::fill_n(frame->data[1] + row * frame->linesize[1], (width + 1) / 2, u);
      std::fill_n(frame->data[2] + row * frame->linesize[2], (width + 1) / 2, v);
    }
    AVPacket *packet = av_packet_alloc();
    // The bytes are copied out here because freeing the packet releases its buffer.
    if (avcodec_send_frame(context, frame) == 0 && avcodec_receive_packet(context, packet) == 0)
      bytes.assign(packet->data, packet->data + packet->size);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
  avcodec_free_context(&context);
  return bytes;
}
} // namespace

class FakeCameraBackend : public ofCameraBackend {
public:
  explicit FakeCameraBackend(std::shared_ptr<FakeCameras::Shared> owner) : owner(std::move(owner)) {}
  ~FakeCameraBackend() override { close(); }

  std::vector<ofCameraDevice> listDevices() override {
    std::lock_guard<std::mutex> lock(owner->mutex);
    std::vector<ofCameraDevice> devices;
    for (size_t i = 0; i < owner->state.cameras.size(); i++)
      devices.push_back({owner->state.cameras[i].name, "fake" + std::to_string(i), owner->state.cameras[i].modes});
    return devices;
  }

  bool open(const ofCameraDevice &device, ofCameraMode &mode) override {
    // Must come before the lock: close() takes the same non-recursive mutex. It also takes a
    // previous opening off openCount.
    close();
    std::lock_guard<std::mutex> lock(owner->mutex);
    // The path is the one listDevices() made, "fake" plus the index, so "fake2" gives 2; at()
    // throws for an index outside the list.
    int index = std::stoi(device.path.substr(4));
    const FakeCamera &camera = owner->state.cameras.at(size_t(index));
    image.mode = mode;
    image.data = mode.pixelFormat == OF_CAMERA_MJPEG ? jpegImage(camera, mode.width, mode.height)
                                                      : yuyvImage(camera, mode.width, mode.height);
    owner->state.openCount++;
    owner->state.opens++;
    owner->state.lastOpened = index;
    owner->state.lastMode = mode;
    opened = true;
    delivered = false;
    return true;
  }

  // A still picture: the image once after opening, then no new one within the timeout, as a
  // device whose next frame is late.
  bool capture(ofCameraImage &out, int timeoutMs) override {
    if (!delivered) {
      delivered = true;
      out = image;
      return true;
    }
    // A mutex of its own, so the wait does not hold up others using the shared state. Nothing
    // notifies the condition, which makes this a sleep of about timeoutMs.
    std::mutex mutex;
    std::unique_lock<std::mutex> lock(mutex);
    noImage.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    return false;
  }

  void close() override {
    // Makes a repeated close harmless to the count: the destructor closes again after an explicit
    // close.
    if (!opened) return;
    std::lock_guard<std::mutex> lock(owner->mutex);
    owner->state.openCount--;
    opened = false;
  }

private:
  std::shared_ptr<FakeCameras::Shared> owner;
  ofCameraImage image;
  bool opened = false;
  bool delivered = false;
  std::condition_variable noImage;
};

FakeCameras::FakeCameras(std::vector<FakeCamera> cameras) {
  shared->state.cameras = std::move(cameras);
  // The factory captures the shared state rather than this object.
  ofSetCameraBackendFactory([shared = shared] { return std::make_shared<FakeCameraBackend>(shared); });
}

FakeCameras::~FakeCameras() { ofSetCameraBackendFactory(nullptr); }

FakeCameras::Record FakeCameras::record() {
  std::lock_guard<std::mutex> lock(shared->mutex);
  // The copy is made before the lock is released.
  return shared->state;
}
