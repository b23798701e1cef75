/*
 * Converts one captured image to RGBA by its pixel format: YUYV goes straight to the swscale step,
 * while MJPEG is first decoded by libavcodec into a frame that takes the same step. The decoder,
 * packet and frame are made on the first MJPEG image and, like the scaler, kept for later ones, so
 * calls on one object must not overlap.
 */
#include "ofCameraDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

ofCameraDecoder::~ofCameraDecoder() {
  sws_freeContext(scaler);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&jpeg);
}

bool ofCameraDecoder::toRGBA(const ofCameraImage &image, std::vector<uint8_t> &rgba, int &width, int &height) {
  const ofCameraMode &mode = image.mode;
  if (mode.width <= 0 || mode.height <= 0) return false;
  if (mode.pixelFormat == OF_CAMERA_YUYV) {
    // YUYV takes two bytes a pixel, so 640x480 needs 614400 bytes; a shorter buffer would be read
    // past its end.
    if (image.data.size() < size_t(mode.width) * mode.height * 2) return false;
    const uint8_t *planes[1] = {image.data.data()};
    int strides[1] = {mode.width * 2};
    if (!convert(planes, strides, AV_PIX_FMT_YUYV422, mode.width, mode.height, rgba)) return false;
    width = mode.width;
    height = mode.height;
    return true;
  }
  if (mode.pixelFormat != OF_CAMERA_MJPEG || image.data.empty()) return false;
  if (!jpeg) {
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    if (!codec) return false;
    jpeg = avcodec_alloc_context3(codec);
    if (avcodec_open2(jpeg, codec, nullptr) < 0) {
      avcodec_free_context(&jpeg);
      return false;
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
  }
  // The decoder reads past the end of its input: give it padded bytes of its own.
  if (av_new_packet(packet, int(image.data.size())) < 0) return false;
  std::copy(image.data.begin(), image.data.end(), packet->data);
  int sent = avcodec_send_packet(jpeg, packet);
  // The decoder keeps its own reference or copy, so the packet is released whether or not sending
  // worked.
  av_packet_unref(packet);
  if (sent < 0 || avcodec_receive_frame(jpeg, frame) < 0) return false;
  bool converted = convert(frame->data, frame->linesize, frame->format, frame->width, frame->height, rgba);
  // The size reported is the decoded frame's, which may differ from the mode's.
  if (converted) {
    width = frame->width;
    height = frame->height;
  }
  av_frame_unref(frame);
  return converted;
}

bool ofCameraDecoder::convert(const uint8_t *const planes[], const int strides[], int format, int width, int height,
                              std::vector<uint8_t> &rgba) {
  // Reuses the context while size and format stay the same, otherwise replaces it.
  scaler = sws_getCachedContext(scaler, width, height, AVPixelFormat(format), width, height, AV_PIX_FMT_RGBA,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return false;
  rgba.resize(size_t(width) * height * 4);
  uint8_t *out[1] = {rgba.data()};
  int outStride[1] = {width * 4};
  return sws_scale(scaler, planes, strides, 0, height, out, outStride) == height;
}
