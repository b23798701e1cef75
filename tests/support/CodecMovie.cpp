/*
 * Encodes flat grey frames with FFmpeg, so that a decoded picture's brightness tells which frame
 * it is. Each picture is filled as RGBA, converted to the encoder's pixel format and sent to the
 * encoder, after which drain writes out the packets that are ready. A final null frame flushes the
 * encoder before the trailer is written.
 */
#include "support/CodecMovie.h"

#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// Frame 0 is 40 and frame 26 is 248. Frame 27 gives 256, which the writer's uint8_t wraps to 0, so
// from frame 32 on the greys repeat.
int codecMovieLevel(int frame) { return 40 + 8 * frame; }

namespace {
bool drain(AVCodecContext *codec, AVFormatContext *format, AVStream *stream, AVPacket *packet) {
  while (true) {
    int got = avcodec_receive_packet(codec, packet);
    // Both are normal ends: the encoder wants another frame first, or it has been flushed
    // completely.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return false;
    // The muxer may have picked its own time base when the header was written. With 1/25 for the
    // codec and 1/12800 for the stream, timestamp 1 becomes 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}
} // namespace

bool writeCodecMovie(const std::string &path, const std::string &encoder, int width, int height, int fpsNum,
                     int fpsDen, int frames) {
  const AVCodec *codec = avcodec_find_encoder_by_name(encoder.c_str());
  AVFormatContext *format = nullptr;
  if (!codec || avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0) return false;
  // Covers the early returns too. The output file is closed first, because freeing the format
  // context does not close it.
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext *)> formatOwner(format, [](AVFormatContext *f) {
    if (f->pb) avio_closep(&f->pb);
    avformat_free_context(f);
  });
  AVCodecContext *context = avcodec_alloc_context3(codec);
  // Holds the address of the local pointer, as avcodec_free_context takes a pointer to a pointer.
  // Being declared later, it is released before the format context.
  std::unique_ptr<AVCodecContext *, void (*)(AVCodecContext **)> contextOwner(&context, avcodec_free_context);
  context->width = width;
  context->height = height;
  // One tick lasts one frame, which is why the frame index serves as pts below. For 30000/1001 fps
  // a tick is 1001/30000 s.
  context->time_base = {fpsDen, fpsNum};
  context->framerate = {fpsNum, fpsDen};
  context->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
  context->gop_size = 6;
  context->bit_rate = 4000000;
  if (encoder == "libvpx-vp9") {
    av_opt_set(context->priv_data, "deadline", "realtime", 0);
    av_opt_set_int(context->priv_data, "cpu-used", 8, 0);
  }
  // Must be set before avcodec_open2, when the encoder decides whether its headers go into
  // extradata, which is then copied to the stream.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(context, codec, nullptr) < 0) return false;
  AVStream *stream = avformat_new_stream(format, nullptr);
  stream->time_base = context->time_base;
  stream->avg_frame_rate = context->framerate;
  avcodec_parameters_from_context(stream->codecpar, context);
  if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(format, nullptr) < 0)
    return false;

  AVFrame *frame = av_frame_alloc();
  AVPacket *packet = av_packet_alloc();
  frame->format = context->pix_fmt;
  frame->width = width;
  frame->height = height;
  av_frame_get_buffer(frame, 0);
  SwsContext *scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, context->pix_fmt, SWS_BILINEAR,
                                      nullptr, nullptr, nullptr);
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  bool ok = scaler != nullptr;
  for (int i = 0; ok && i < frames; i++) {
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = rgba[p + 1] = rgba[p + 2] = uint8_t(codecMovieLevel(i));
      rgba[p + 3] = 255;
    }
    const uint8_t *planes[1] = {rgba.data()};
    int strides[1] = {width * 4};
    // The encoder may still hold a reference to the previous picture's buffer. This gives the
    // frame a new one in that case, so the queued picture is not overwritten.
    av_frame_make_writable(frame);
    sws_scale(scaler, planes, strides, 0, height, frame->data, frame->linesize);
    frame->pts = i;
    ok = avcodec_send_frame(context, frame) >= 0 && drain(context, format, stream, packet);
  }
  // Encoders can hold frames back, so without the null frame the last ones could be absent from
  // the file.
  ok = ok && avcodec_send_frame(context, nullptr) >= 0 && drain(context, format, stream, packet) &&
       av_write_trailer(format) >= 0;
  sws_freeContext(scaler);
  av_packet_free(&packet);
  av_frame_free(&frame);
  return ok;
}
