/*
 * Opens a movie, notes its container and audio facts, then decodes the whole video stream to RGB
 * and keeps each frame's centre colour and timestamp. What was learnt before an early return stays
 * in the result.
 */
#include "support/ProbeMovie.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// Rows are packed at 3 bytes a pixel: with width 4, (1, 2) starts at (2 * 4 + 1) * 3 = 27. Throws
// when the frame was not kept; x and y have to lie inside it.
std::array<int, 3> ProbedMovie::pixelAt(size_t frame, int x, int y) const {
  const uint8_t *pixel = &frames.at(frame)[(size_t(y) * width + x) * 3];
  return {pixel[0], pixel[1], pixel[2]};
}

ProbedMovie probeMovie(const std::string &path, bool keepFrames) {
  ProbedMovie movie;
  AVFormatContext *format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return movie;
  avformat_find_stream_info(format, nullptr);
  movie.opened = true;
  if (auto *brand = av_dict_get(format->metadata, "major_brand", nullptr, 0)) movie.majorBrand = brand->value;
  // The container's duration is in microseconds, so 2500000 gives 2.5 seconds.
  movie.duration = double(format->duration) / AV_TIME_BASE;
  int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (audioIndex >= 0) {
    AVCodecParameters *audio = format->streams[audioIndex]->codecpar;
    movie.audioCodec = audio->codec_id;
    movie.audioChannels = audio->ch_layout.nb_channels;
    movie.audioSampleRate = audio->sample_rate;
  }
  int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoIndex < 0) {
    avformat_close_input(&format);
    return movie;
  }
  AVCodecParameters *video = format->streams[videoIndex]->codecpar;
  movie.videoCodec = video->codec_id;
  movie.width = video->width;
  movie.height = video->height;
  const AVCodec *decoder = avcodec_find_decoder(video->codec_id);
  AVCodecContext *codec = avcodec_alloc_context3(decoder);
  avcodec_parameters_to_context(codec, video);
  avcodec_open2(codec, decoder, nullptr);
  AVPacket *packet = av_packet_alloc();
  AVFrame *frame = av_frame_alloc();
  // One buffer serves all frames and is overwritten by each, so keeping a frame copies it. Frames
  // have to match the stream's stated size.
  std::vector<uint8_t> rgb(size_t(movie.width) * movie.height * 3);
  auto receiveAll = [&] {
    while (avcodec_receive_frame(codec, frame) >= 0) {
      SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                          frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
      // Frames not marked BT.709, unmarked ones included, are converted as BT.601.
      int space = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
      // Limited range in, full range out; 1 << 16 is 1.0 for contrast and saturation.
      sws_setColorspaceDetails(scaler, sws_getCoefficients(space), 0, sws_getCoefficients(space), 1, 0, 1 << 16,
                               1 << 16);
      uint8_t *rows[1] = {rgb.data()};
      int stride[1] = {movie.width * 3};
      sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, rows, stride);
      sws_freeContext(scaler);
      const uint8_t *centre = &rgb[(size_t(movie.height / 2) * movie.width + movie.width / 2) * 3];
      movie.centreColours.push_back({centre[0], centre[1], centre[2]});
      // In units of the video stream's time base, not seconds.
      movie.pts.push_back(frame->best_effort_timestamp);
      if (keepFrames) movie.frames.push_back(rgb);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == videoIndex) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    // Taking frames after each packet keeps the decoder ready for the next one.
    receiveAll();
  }
  // A null packet drains the decoder; without it, frames held back for reordering would be missing
  // at the end.
  avcodec_send_packet(codec, nullptr);
  receiveAll();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return movie;
}

