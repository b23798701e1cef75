/*
 * Runs FFmpeg on one thread that sleeps until a seek request arrives or the picture queue runs
 * low. A request sets the serial, direction and target; after that, forward decoding handles one
 * packet per turn, while backward decoding takes a chunk of pictures and delivers it newest first.
 * Both convert pictures into the shared queue, from which the player takes those due, and used
 * pixel buffers go back for reuse. The mutex guards only the shared state and is not held while
 * decoding. Call open, then setAudioQueue if sound is wanted, then start.
 */
#include "ofMovieDecoder.h"

#include "ofLog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {
// Checked only between decoding steps, so the queue can grow past it when one step yields several
// pictures.
constexpr size_t forwardQueueLength = 4;
constexpr size_t reverseQueueLength = 2;  // below this a backward chunk is decoded
// A frame this close to the clock is due.
constexpr double dueTolerance = 1e-4;
// The most pictures one backward chunk keeps; it also sets how far back a chunk reaches.
constexpr size_t reverseCacheLength = 16;

// Container formats that hold their media themselves; playlists and other formats that point
// at further files (concat, HLS, DASH, image sequences...) are not among them.
constexpr const char *movieFormats = "mov,matroska,avi,flv,asf,mpegts,mpeg,mpegvideo,m4v,h264,hevc,ogg,mxf,dv,nut,gif,"
                                     "ivf,mjpeg";

// Everything a movie file would open besides itself (playlist entries, segments, external
// references) is refused: a movie must not make the player read other files or the network.
int refuseNestedOpen(AVFormatContext *, AVIOContext **, const char *url, int, AVDictionary **) {
  ofLogError("ofVideoPlayer") << "refused to open \"" << url << "\", which the movie file names";
  return AVERROR(EPERM);
}

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_make_error_string(text, sizeof(text), code);
  return text;
}

AVCodecContext *openDecoder(AVStream *stream) {
  const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext *context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, stream->codecpar);
  // Zero lets FFmpeg choose the number of threads.
  context->thread_count = 0;
  // Freeing also sets the pointer to null, so a failed open returns null like a missing decoder
  // does.
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}
} // namespace

ofMovieDecoder::~ofMovieDecoder() {
  {
    // Setting the flag under the mutex keeps the thread from missing it between testing its wait
    // condition and going to sleep.
    std::lock_guard<std::mutex> lock(mutex);
    quit = true;
  }
  wake.notify_one();
  // The thread uses the FFmpeg objects, so it must have ended before they are freed. It is not
  // joinable if start was never called.
  if (thread.joinable()) thread.join();
  release();
}

// Also serves after an open that failed halfway, since these calls accept null pointers.
void ofMovieDecoder::release() {
  av_frame_free(&frame);
  av_frame_free(&lastSkipped);
  av_packet_free(&packet);
  sws_freeContext(scaler);
  scaler = nullptr;
  swr_free(&resampler);
  avcodec_free_context(&video);
  avcodec_free_context(&audio);
  avformat_close_input(&format);
  avio_closep(&io);  // our own: the demuxer leaves custom I/O open
}

// On failure, whatever was opened so far stays in the members until the destructor releases it.
bool ofMovieDecoder::open(const std::string &path, int wantedChannels) {
  channels = wantedChannels;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ofLogError("ofVideoPlayer") << "\"" << path << "\" is not a local movie file";
    return false;
  }
  // The "file:" prefix keeps a name like "http:x.mov" a file name; only the file protocol is allowed.
  std::string url = "file:" + std::filesystem::absolute(path, ec).string();
  AVDictionary *options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int ret = avio_open2(&io, url.c_str(), AVIO_FLAG_READ, nullptr, &options);
  av_dict_free(&options);
  if (ret < 0) {
    ofLogError("ofVideoPlayer") << "cannot read \"" << path << "\": " << errorText(ret);
    return false;
  }
  format = avformat_alloc_context();
  // The movie itself is read through this handle, so io_open is left with nothing but further
  // files, and can refuse them all.
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = refuseNestedOpen;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", movieFormats, 0);
  // On failure this frees the context and sets format to null, while io stays open for release to
  // close.
  ret = avformat_open_input(&format, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (ret >= 0) ret = avformat_find_stream_info(format, nullptr);
  if (ret < 0) {
    ofLogError("ofVideoPlayer") << "cannot open \"" << path << "\" as a movie: " << errorText(ret);
    return false;
  }
  videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  AVStream *stream = videoIndex >= 0 ? format->streams[videoIndex] : nullptr;
  // Cover art in a sound file shows up as a video stream, but it is a single picture and does not
  // count as a movie.
  if (!stream || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
    ofLogError("ofVideoPlayer") << "\"" << path << "\" has no video";
    return false;
  }
  video = openDecoder(stream);
  if (!video || video->width <= 0 || video->height <= 0) {
    ofLogError("ofVideoPlayer") << "cannot decode the video of \"" << path << "\"";
    return false;
  }
  width = video->width;
  height = video->height;
  // Falls back to the stream's other rate estimate; if neither is usable, frameRate keeps its
  // default of 30, so dividing by it works.
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) frameRate = av_q2d(rate);
  // Subtracted from each timestamp so the timeline begins at 0: a start_time of 1024 in units of
  // 1/512 s means 2 s.
  startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * av_q2d(stream->time_base) : 0;
  if (stream->duration > 0) duration = stream->duration * av_q2d(stream->time_base);
  else if (format->duration > 0) duration = double(format->duration) / AV_TIME_BASE;
  // Without a stored count it is estimated: 10 s at 25 frames per second gives 250.
  totalFrames = stream->nb_frames > 0 ? int(stream->nb_frames) : int(std::lround(duration * frameRate));

  audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
  if (audioIndex >= 0 && !(audio = openDecoder(format->streams[audioIndex]))) {
    ofLogWarning("ofVideoPlayer") << "cannot decode the sound of \"" << path << "\"; playing it silent";
    audioIndex = -1;
  }
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  lastSkipped = av_frame_alloc();
  return true;
}

// The decoder thread reads this pointer without the mutex, so it has to be set before start.
void ofMovieDecoder::setAudioQueue(std::shared_ptr<ofMovieAudioQueue> queue) { audioQueue = std::move(queue); }

void ofMovieDecoder::start() {
  // No lock is needed because the thread does not exist yet; it handles this like any other seek.
  request = Request{0, false, 0};
  thread = std::thread(&ofMovieDecoder::run, this);
}

void ofMovieDecoder::seek(double time, bool backward, int newSerial) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // There is one slot, so a newer seek replaces one the thread has not picked up yet.
    request = Request{time, backward, newSerial};
  }
  wake.notify_one();
}

// Forward with pictures at 1.00, 1.04 and 1.08 and the clock at 1.05, this takes the first two,
// gives out 1.04 and leaves 1.08. If nothing is taken, the caller's frame is unchanged.
bool ofMovieDecoder::takeFrame(int wanted, double at, bool backward, bool takeFirst, ofMovieFrame &out) {
  bool taken = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    while (!frames.empty() && frames.front().serial != wanted) {
      recycle(frames.front().pixels);
      frames.pop_front();
    }
    while (!frames.empty()) {
      double time = frames.front().time;
      bool due = backward ? time >= at - dueTolerance : time <= at + dueTolerance;
      if (!due && !(takeFirst && !taken)) break;
      // Returns the buffer of the caller's previous picture, or of one just passed over, to the
      // spares.
      recycle(out.pixels);
      out = std::move(frames.front());
      frames.pop_front();
      taken = true;
    }
  }
  if (taken) wake.notify_one();  // room for more
  return taken;
}

bool ofMovieDecoder::reachedEnd(int wanted, double &time) const {
  std::lock_guard<std::mutex> lock(mutex);
  // An end recorded for an earlier seek does not count for a newer serial.
  if (endSerial != wanted) return false;
  time = endTime;
  return true;
}

bool ofMovieDecoder::hasQueuedFrames(int wanted) const {
  std::lock_guard<std::mutex> lock(mutex);
  return std::any_of(frames.begin(), frames.end(), [&](const ofMovieFrame &f) { return f.serial == wanted; });
}

bool ofMovieDecoder::hasFrameAhead(int wanted, double at, bool backward) const {
  std::lock_guard<std::mutex> lock(mutex);
  for (const ofMovieFrame &f : frames)
    if (f.serial == wanted) return backward ? f.time < at - dueTolerance : f.time > at + dueTolerance;
  return false;
}

void ofMovieDecoder::run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    wake.wait(lock, [&] {
      // A request or quit wakes the thread even when the queue is full or the serial has ended.
      return quit || request || (!idle && frames.size() < (reverse ? reverseQueueLength : forwardQueueLength));
    });
    if (quit) return;
    if (request) {
      Request next = *request;
      request.reset();
      std::erase_if(frames, [&](const ofMovieFrame &f) { return f.serial != next.serial; });
      idle = false;
      // Unlocked while decoding, so the player can take pictures and post seeks meanwhile.
      lock.unlock();
      beginRequest(next);
    } else {
      lock.unlock();
      if (reverse) decodeReverseChunk();
      else decodeForward();
    }
    lock.lock();
  }
}

void ofMovieDecoder::beginRequest(const Request &next) {
  serial = next.serial;
  reverse = next.reverse;
  target = next.time;
  loopOffset = 0;
  deliveredSinceSeek = false;
  av_frame_unref(lastSkipped);
  // An exclusive upper bound: at 25 frames per second a target of 2.00 gives 2.02, which admits
  // the picture at 2.00 but not the one at 2.04.
  if (reverse) reverseEnd = target + 0.5 / frameRate;  // the frame at the target comes first
  else seekStream(target);
}

void ofMovieDecoder::seekStream(double time) {
  AVStream *stream = format->streams[videoIndex];
  // The stream counts from its own start, so startTime goes back in before converting to its time
  // base.
  int64_t timestamp = std::llround((time + startTime) / av_q2d(stream->time_base));
  // Lands on a keyframe at or before the time, since decoding can only begin there; the pictures
  // up to the target are then skipped by the caller. If that fails, any position the demuxer can
  // reach is accepted.
  if (av_seek_frame(format, videoIndex, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
    avformat_seek_file(format, videoIndex, INT64_MIN, timestamp, INT64_MAX, 0);
  // Drops pictures from the old position and ends the draining state, without which a decoder that
  // had reached the end would take no packets after a loop.
  avcodec_flush_buffers(video);
  if (audio) avcodec_flush_buffers(audio);
  swr_free(&resampler);  // drops the sound it held back from before the seek
}

// Gives movie time without loopOffset, which callers add for the player's timeline.
double ofMovieDecoder::frameTime(const AVFrame *decoded) {
  if (decoded->best_effort_timestamp == AV_NOPTS_VALUE) return lastDecodedTime + 1.0 / frameRate;
  lastDecodedTime = decoded->best_effort_timestamp * av_q2d(format->streams[videoIndex]->time_base) - startTime;
  return lastDecodedTime;
}

void ofMovieDecoder::decodeForward() {
  int ret = av_read_frame(format, packet);
  if (ret >= 0) {
    if (packet->stream_index == videoIndex) {
      avcodec_send_packet(video, packet);
      receiveVideoForward();
    } else if (packet->stream_index == audioIndex && audioQueue) {
      avcodec_send_packet(audio, packet);
      receiveAudio();
    }
    av_packet_unref(packet);
    return;
  }
  // End of the file (a read error ends it too): drain what the decoders still hold.
  avcodec_send_packet(video, nullptr);
  receiveVideoForward();
  if (audio && audioQueue) {
    avcodec_send_packet(audio, nullptr);
    receiveAudio();
  }
  // A seek past the last picture still shows the last picture.
  if (!deliveredSinceSeek && lastSkipped->buf[0]) deliver(lastSkipped, target);
  // Requiring a delivered picture keeps a file that yields none from looping forever.
  if (looping && deliveredSinceSeek && duration > 0) {
    // Times keep rising across loops: in a 10 s movie, the picture at 0.04 comes out as 10.04 on
    // the second pass.
    loopOffset += duration;
    seekStream(0);
    return;
  }
  // The end is where the last picture stops showing: one at 9.96 with 25 frames per second ends at
  // 10.00.
  markEnd(deliveredSinceSeek ? lastDelivered + 1.0 / frameRate : target);
}

void ofMovieDecoder::receiveVideoForward() {
  double frameDuration = 1.0 / frameRate;
  while (avcodec_receive_frame(video, frame) >= 0) {
    double time = frameTime(frame) + loopOffset;
    // Half a frame of slack absorbs rounding: for a target of 2.00 at 25 frames per second, 1.96
    // is skipped and anything from 1.98 on is shown.
    if (time < target - 0.5 * frameDuration) {
      // Before the seek target: decoded only to get there.
      av_frame_unref(lastSkipped);
      av_frame_move_ref(lastSkipped, frame);
      continue;
    }
    // A picture already behind the player's clock is not worth converting, unless none has
    // been shown for a while (decoding slower than the movie still shows something).
    bool late = time + frameDuration < clock && time - lastDelivered < 0.25;
    // The first picture after a seek goes out however late it is, so a seek shows something.
    if (!deliveredSinceSeek || !late) deliver(frame, time);
    av_frame_unref(frame);
  }
}

void ofMovieDecoder::receiveAudio() {
  AVStream *stream = format->streams[audioIndex];
  while (avcodec_receive_frame(audio, frame) >= 0) {
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
      // Built from the first decoded frame, which tells the real input format, and again after
      // each seek, which frees it.
      if (!resampler) {
        AVChannelLayout layout;
        av_channel_layout_default(&layout, audioQueue->getNumChannels());
        swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, audioQueue->getSampleRate(), &frame->ch_layout,
                            AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        if (swr_init(resampler) < 0) swr_free(&resampler);
      }
      if (resampler) {
        double time = frame->best_effort_timestamp * av_q2d(stream->time_base) - startTime + loopOffset;
        // An upper bound that includes samples the resampler holds back; it can be negative on
        // error, hence the clamp below.
        int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        audioScratch.resize(size_t(std::max(capacity, 0)) * audioQueue->getNumChannels());
        uint8_t *out[1] = {reinterpret_cast<uint8_t *>(audioScratch.data())};
        int converted = swr_convert(resampler, out, capacity, const_cast<const uint8_t **>(frame->extended_data),
                                    frame->nb_samples);
        // Only the samples really produced are pushed. The serial lets the queue refuse sound from
        // before a seek.
        if (converted > 0) audioQueue->push(serial, time, audioScratch.data(), converted);
      }
    }
    av_frame_unref(frame);
  }
}

// Decodes forward from a keyframe and keeps the last pictures before reverseEnd. With reverseEnd
// 2.02 at 25 frames per second, the window is 16 * 0.04 = 0.64 s, so it seeks to 1.38 or earlier,
// keeps 1.40 to 2.00 and leaves reverseEnd at 1.40 for the next chunk.
void ofMovieDecoder::decodeReverseChunk() {
  double frameDuration = 1.0 / frameRate;
  double window = std::max(0.5, reverseCacheLength * frameDuration);
  double windowStart = reverseEnd - window;
  std::deque<AVFrame *> kept;  // the last pictures before reverseEnd, oldest first
  auto freeKept = [&] {
    for (AVFrame *f : kept) av_frame_free(&f);
    kept.clear();
  };
  while (true) {
    seekStream(std::max(windowStart, 0.0));
    bool pastEnd = false;
    while (!pastEnd) {
      int ret = av_read_frame(format, packet);
      // At the end of the file the null packet makes the decoder give out what it still holds.
      // Sound packets are passed over.
      if (ret < 0) avcodec_send_packet(video, nullptr);
      else if (packet->stream_index == videoIndex) avcodec_send_packet(video, packet);
      av_packet_unref(packet);
      while (avcodec_receive_frame(video, frame) >= 0) {
        if (frameTime(frame) >= reverseEnd) {
          pastEnd = true;
        } else {
          // The clone shares the picture data by reference, so keeping it costs no pixel copy.
          kept.push_back(av_frame_clone(frame));
          if (kept.size() > reverseCacheLength) {
            av_frame_free(&kept.front());
            kept.pop_front();
          }
        }
        av_frame_unref(frame);
      }
      if (ret < 0) break;
      // Looked at after each packet, because a chunk can take long and a new seek should not wait
      // for it.
      std::lock_guard<std::mutex> lock(mutex);
      if (request || quit) {  // a new request makes this chunk useless
        freeKept();
        return;
      }
    }
    // Stops with pictures in hand, or once the search has begun from the start of the movie.
    if (!kept.empty() || windowStart <= 0) break;
    windowStart -= window;  // a keyframe further back than one window
  }
  if (kept.empty()) {
    if (looping && deliveredSinceSeek && duration > 0) {
      // Going backward the timeline runs below zero: after 0, the last picture of a 10 s movie, at
      // 9.96, comes out as -0.04. The bound lies one frame past the duration so that this picture
      // is included, and the next turn decodes it.
      loopOffset -= duration;
      reverseEnd = duration + frameDuration;
    } else {
      markEnd(deliveredSinceSeek ? lastDelivered : target);
    }
    return;
  }
  // The oldest picture kept becomes the next exclusive bound, so chunks join without repeating or
  // missing one.
  reverseEnd = frameTime(kept.front());
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) deliver(*it, frameTime(*it) + loopOffset);
  freeKept();
}

void ofMovieDecoder::deliver(AVFrame *decoded, double time) {
  AVPixelFormat output = channels == 4 ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
  SwsContext *previous = scaler;
  // Reuses the context while the source format stays the same. The output size is the one found by
  // open, so a change of picture size midway still yields buffers of the same size.
  scaler = sws_getCachedContext(scaler, decoded->width, decoded->height, AVPixelFormat(decoded->format), width, height,
                                output, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return;
  // A new context starts with default colour settings, so they are set once each time one is made.
  if (scaler != previous) {
    // Untagged movies follow the usual rule: HD is BT.709, smaller pictures BT.601.
    int space = decoded->colorspace != AVCOL_SPC_UNSPECIFIED ? decoded->colorspace
                : height >= 720                              ? AVCOL_SPC_BT709
                                                             : AVCOL_SPC_SMPTE170M;
    const int *coefficients = sws_getCoefficients(space);
    // Reads the source as full or limited range according to its tag and writes full-range RGB; 1
    // << 16 is 1.0 in fixed point, leaving contrast and saturation unchanged.
    sws_setColorspaceDetails(scaler, coefficients, decoded->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0,
                             1 << 16, 1 << 16);
  }
  ofMovieFrame picture;
  picture.time = time;
  picture.serial = serial;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!spareBuffers.empty()) {
      picture.pixels = std::move(spareBuffers.back());
      spareBuffers.pop_back();
    }
  }
  // Rows are packed without padding: 1920 x 1080 RGB takes 6220800 bytes. A reused buffer already
  // has this size.
  picture.pixels.resize(size_t(width) * height * channels);
  uint8_t *rows[1] = {picture.pixels.data()};
  int stride[1] = {width * channels};
  sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, rows, stride);
  {
    // Locked again just for the push, so the conversion above never holds up the player.
    std::lock_guard<std::mutex> lock(mutex);
    frames.push_back(std::move(picture));
  }
  deliveredSinceSeek = true;
  lastDelivered = time;
}

void ofMovieDecoder::recycle(std::vector<uint8_t> &pixels) {
  // The cap bounds the memory held in spares; a buffer beyond it stays with its owner.
  if (!pixels.empty() && spareBuffers.size() < forwardQueueLength) spareBuffers.push_back(std::move(pixels));
  pixels.clear();
}

void ofMovieDecoder::markEnd(double time) {
  std::lock_guard<std::mutex> lock(mutex);
  endSerial = serial;
  endTime = time;
  // Puts the thread to sleep until the next request, even with an empty queue.
  idle = true;
}
