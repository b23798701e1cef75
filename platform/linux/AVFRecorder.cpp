#include "AVFRecorder.h"
#include "MovieBoxes.h"
#include "PlaceUnderName.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace fs = std::filesystem;

namespace {
[[gnu::format(printf, 1, 2)]] void log(const char *format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  std::fprintf(stderr, "[AVFRecorder] %s\n", text);
}

std::string ffmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_make_error_string(text, sizeof(text), code);
  return text;
}

void setError(AVFRecorderError *error, int code, const std::string &description) {
  if (error) *error = AVFRecorderError{code, description};
}

bool isProRes(AVFVideoCodec codec) { return codec == AVFVideoCodec::ProRes422 || codec == AVFVideoCodec::ProRes4444; }

// Threads for the encoder: a quarter of the cores, so that it keeps up with live frames and
// leaves the rest to the renderer (a software renderer draws on every core).
int encoderThreads() { return std::clamp(int(std::thread::hardware_concurrency()) / 4, 1, 4); }

struct Finishes {
  std::mutex mutex;
  std::condition_variable done;
  int underWay = 0;
};

Finishes &finishes() {
  static Finishes *shared = new Finishes;  // outlives every writer's worker
  return *shared;
}

// Counts one finish from the moment it is asked for until its task has run, or was dropped
// with its queue.
class FinishUnderWay {
public:
  FinishUnderWay() {
    std::lock_guard<std::mutex> lock(finishes().mutex);
    ++finishes().underWay;
  }
  ~FinishUnderWay() {
    std::lock_guard<std::mutex> lock(finishes().mutex);
    if (--finishes().underWay == 0) finishes().done.notify_all();
  }
  FinishUnderWay(const FinishUnderWay &) = delete;
  FinishUnderWay &operator=(const FinishUnderWay &) = delete;
};

// The targets of the recordings this process is writing or finishing.
struct Targets {
  std::mutex mutex;
  std::set<std::string> claimed;
};

Targets &targets() {
  static Targets *shared = new Targets;  // outlives every writer's worker
  return *shared;
}

// One name for every way of writing a path (relative, through a link).
std::string targetKey(const std::string &path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(path, ec);
  return ec ? fs::path(path).lexically_normal().string() : canonical.string();
}

// A name beside the target that no other recording uses, in this process or another.
std::string temporaryPathFor(const std::string &outputPath) {
  static std::atomic<unsigned> count{0};
  fs::path target(outputPath);
  std::string name = "." + target.filename().string() + "." + std::to_string(getpid()) + "-" +
                     std::to_string(++count) + ".part";
  return (target.parent_path() / name).string();
}

// Copies a finished fragmented movie into a standard one at another path (one index ahead of
// the samples, as editors and older players expect), packet by packet without re-encoding;
// started is called once the standard movie's file is begun. Returns an FFmpeg error code; a
// file that could not be written whole is removed.
int writeStandardMovie(const std::string &fragmented, const std::string &standard, const char *container,
                       const std::function<void()> &started) {
  AVFormatContext *input = nullptr;
  AVFormatContext *output = nullptr;
  AVPacket *packet = av_packet_alloc();
  int ret = packet ? avformat_open_input(&input, fragmented.c_str(), nullptr, nullptr) : AVERROR(ENOMEM);
  if (ret >= 0) ret = avformat_find_stream_info(input, nullptr);  // where the tracks start
  if (ret >= 0) ret = avformat_alloc_output_context2(&output, nullptr, container, standard.c_str());
  for (unsigned i = 0; ret >= 0 && i < input->nb_streams; ++i) {
    AVStream *stream = avformat_new_stream(output, nullptr);
    ret = stream ? avcodec_parameters_copy(stream->codecpar, input->streams[i]->codecpar) : AVERROR(ENOMEM);
    if (ret >= 0) {
      stream->time_base = input->streams[i]->time_base;
      stream->avg_frame_rate = input->streams[i]->avg_frame_rate;
    }
  }
  if (ret >= 0) ret = avio_open(&output->pb, standard.c_str(), AVIO_FLAG_WRITE);
  if (ret >= 0) {
    // The index goes before the samples, so a player streaming the file starts at once.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    ret = avformat_write_header(output, &options);
    av_dict_free(&options);
    if (ret >= 0) started();
  }
  // The fragments place the first picture after the encoder's delay; the standard movie shows
  // it at the start, as a movie written in one piece does (every track moved alike).
  int64_t start = input && input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
  while (ret >= 0) {
    ret = av_read_frame(input, packet);
    if (ret == AVERROR_EOF) {
      ret = av_write_trailer(output);
      break;
    }
    if (ret < 0) break;
    AVStream *from = input->streams[packet->stream_index];
    int64_t shift = av_rescale_q(start, AV_TIME_BASE_Q, from->time_base);
    if (packet->pts != AV_NOPTS_VALUE) packet->pts -= shift;
    if (packet->dts != AV_NOPTS_VALUE) packet->dts -= shift;
    av_packet_rescale_ts(packet, from->time_base, output->streams[packet->stream_index]->time_base);
    packet->pos = -1;
    ret = av_interleaved_write_frame(output, packet);
  }
  if (output && output->pb) {
    int closed = avio_closep(&output->pb);
    if (ret >= 0) ret = closed;
  }
  avformat_free_context(output);
  avformat_close_input(&input);
  av_packet_free(&packet);
  if (ret < 0) {
    std::error_code ec;
    fs::remove(standard, ec);
  }
  return ret;
}
} // namespace

AVFRecorder::AVFRecorder(const std::string &outputPath, int width, int height, int timeScale)
    : outputPath(outputPath), width(width), height(height), timeScale(timeScale), writingQueue("avfrecorder") {
  av_log_set_level(AV_LOG_ERROR);  // keeps the encoders' statistics off standard error
  fs::path target(outputPath);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) log("Error creating directory: %s", ec.message().c_str());
}

AVFRecorder::~AVFRecorder() {
  if (recording) {
    log("WARN: Dealloc called while still recording. Attempting to stop.");
    finishRecording(nullptr);
  }
  // Let queued work finish while the members still exist; a completion that destroys this
  // recorder runs on the worker, after the finish step has already let go of everything.
  if (!writingQueue.isCurrent()) writingQueue.sync([] {});
  releaseWriter();
  releaseTarget();
  log("Deallocated.");
}

bool AVFRecorder::setupVideoInput(const AVFVideoSettings &settings, AVFRecorderError *error) {
  releaseWriter();
  std::string extension = fs::path(outputPath).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  const char *container = (extension == ".mov" || isProRes(settings.codec)) ? "mov" : "mp4";
  int ret = avformat_alloc_output_context2(&format, nullptr, container, outputPath.c_str());
  if (ret < 0 || !format) {
    std::string text = ffmpegErrorText(ret);
    log("Error creating AVAssetWriter: %s", text.c_str());
    setError(error, ret, text);
    return false;
  }
  if (!openVideoEncoder(settings)) {
    log("Cannot add video input to writer.");
    setError(error, AVFRecorderError::cannotAddVideoInput, "Cannot add video input.");
    releaseWriter();
    return false;
  }
  return true;
}

bool AVFRecorder::openVideoEncoder(const AVFVideoSettings &settings) {
  const char *encoderName = settings.codec == AVFVideoCodec::H264   ? "libx264"
                            : settings.codec == AVFVideoCodec::HEVC ? "libx265"
                                                                    : "prores_ks";
  const AVCodec *encoder = avcodec_find_encoder_by_name(encoderName);
  if (!encoder) {
    log("This FFmpeg has no %s encoder.", encoderName);
    return false;
  }
  AVPixelFormat pixelFormat = settings.codec == AVFVideoCodec::ProRes422    ? AV_PIX_FMT_YUV422P10LE
                              : settings.codec == AVFVideoCodec::ProRes4444 ? AV_PIX_FMT_YUVA444P10LE
                                                                            : AV_PIX_FMT_YUV420P;
  // Subsampled chroma needs even sizes: an odd last column or row is left out.
  const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(pixelFormat);
  int encodedWidth = settings.width & ~((1 << descriptor->log2_chroma_w) - 1);
  int encodedHeight = settings.height & ~((1 << descriptor->log2_chroma_h) - 1);
  if (encodedWidth <= 0 || encodedHeight <= 0 || settings.width > width || settings.height > height) {
    log("Invalid video size %dx%d for a %dx%d movie.", settings.width, settings.height, width, height);
    return false;
  }
  float fps = settings.expectedSourceFrameRate > 0 ? settings.expectedSourceFrameRate
                                                    : float(std::max(timeScale, 1));
  frameDurationUs = std::llround(1e6 / fps);

  videoCodec = avcodec_alloc_context3(encoder);
  videoCodec->width = encodedWidth;
  videoCodec->height = encodedHeight;
  videoCodec->pix_fmt = pixelFormat;
  videoCodec->time_base = AVRational{1, 1000000};
  videoCodec->framerate = av_d2q(fps, 100000);
  videoCodec->gop_size = settings.maxKeyFrameInterval;
  videoCodec->colorspace = AVCOL_SPC_BT709;
  videoCodec->color_primaries = AVCOL_PRI_BT709;
  videoCodec->color_trc = AVCOL_TRC_BT709;
  videoCodec->color_range = AVCOL_RANGE_MPEG;
  videoCodec->thread_count = encoderThreads();
  if (format->oformat->flags & AVFMT_GLOBALHEADER) videoCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  switch (settings.codec) {
  case AVFVideoCodec::H264:
    videoCodec->bit_rate = settings.averageBitRate;
    videoCodec->level = settings.level;
    av_opt_set(videoCodec->priv_data, "profile", settings.profile.c_str(), 0);
    av_opt_set(videoCodec->priv_data, "preset", "superfast", 0);  // keeps up with live frames
    break;
  case AVFVideoCodec::HEVC:
    videoCodec->bit_rate = settings.averageBitRate;
    av_opt_set(videoCodec->priv_data, "preset", "ultrafast", 0);
    av_opt_set(videoCodec->priv_data, "x265-params", "log-level=error", 0);
    break;
  case AVFVideoCodec::ProRes422:
  case AVFVideoCodec::ProRes4444:
    av_opt_set(videoCodec->priv_data, "profile", settings.codec == AVFVideoCodec::ProRes422 ? "standard" : "4444", 0);
    break;
  }
  int ret = avcodec_open2(videoCodec, encoder, nullptr);
  if (ret < 0) {
    log("Cannot open the %s encoder: %s", encoderName, ffmpegErrorText(ret).c_str());
    return false;
  }
  videoStream = avformat_new_stream(format, nullptr);
  if (!videoStream) return false;
  videoStream->time_base = videoCodec->time_base;
  videoStream->avg_frame_rate = videoCodec->framerate;
  avcodec_parameters_from_context(videoStream->codecpar, videoCodec);
  // Apple's players only open HEVC tagged as hvc1.
  if (settings.codec == AVFVideoCodec::HEVC) videoStream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');

  videoFrame = av_frame_alloc();
  packet = av_packet_alloc();
  return true;
}

SwsContext *AVFRecorder::makeScaler(int source, int sourceWidth, int sourceHeight) {
  SwsContext *context = sws_alloc_context();
  av_opt_set_int(context, "srcw", sourceWidth, 0);
  av_opt_set_int(context, "srch", sourceHeight, 0);
  av_opt_set_int(context, "src_format", source, 0);
  av_opt_set_int(context, "dstw", videoCodec->width, 0);
  av_opt_set_int(context, "dsth", videoCodec->height, 0);
  av_opt_set_int(context, "dst_format", videoCodec->pix_fmt, 0);
  // Two taps a row: half the time of the full bilinear filter for a 1080-line frame recorded at
  // 720, on a core the renderer would otherwise have.
  av_opt_set_int(context, "sws_flags", SWS_FAST_BILINEAR, 0);
  av_opt_set_int(context, "threads", 1, 0);  // the worker's own thread: the cores are the renderer's
  if (sws_init_context(context, nullptr, nullptr) < 0) {
    sws_freeContext(context);
    return nullptr;
  }
  // RGB pictures come in full range and are converted with BT.709's coefficients; I420 ones
  // are in the encoders' video range already.
  if (source != AV_PIX_FMT_YUV420P) {
    const int *bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(context, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  }
  return context;
}

int AVFRecorder::prepareVideoFrame() {
  // A frame-threaded encoder may still read the previous picture: it gets a fresh one.
  if (!(videoCodec->active_thread_type & FF_THREAD_FRAME) && videoFrame->buf[0])
    return av_frame_make_writable(videoFrame);
  av_frame_unref(videoFrame);
  // ProRes writes the picture's colours into every frame: BT.709 video range, as the track says.
  videoFrame->colorspace = videoCodec->colorspace;
  videoFrame->color_primaries = videoCodec->color_primaries;
  videoFrame->color_trc = videoCodec->color_trc;
  videoFrame->color_range = videoCodec->color_range;
  videoFrame->format = videoCodec->pix_fmt;
  videoFrame->width = videoCodec->width;
  videoFrame->height = videoCodec->height;
  return av_frame_get_buffer(videoFrame, 0);
}

bool AVFRecorder::setupAudioInput(double sampleRate, int channels, AVFRecorderError *error) {
  if (!format) {
    log("Must call setupVideoInput before setupAudioInput");
    setError(error, AVFRecorderError::videoNotSetUp, "Video must be set up first.");
    return false;
  }
  if (audioCodec || writerStatus != AVFWriterStatus::Unknown || channels < 1 || sampleRate < 1 ||
      !openAudioEncoder(sampleRate, channels)) {
    log("Cannot add audio input to writer.");
    setError(error, AVFRecorderError::cannotAddAudioInput, "Cannot add audio input.");
    return false;
  }
  // The samples arrive interleaved; the encoder takes planar mono, or stereo for any other count.
  AVChannelLayout inputLayout;
  av_channel_layout_default(&inputLayout, channels);
  int ret = swr_alloc_set_opts2(&resampler, &audioCodec->ch_layout, AV_SAMPLE_FMT_FLTP, audioCodec->sample_rate,
                                &inputLayout, AV_SAMPLE_FMT_FLT, audioCodec->sample_rate, 0, nullptr);
  if (ret >= 0) ret = swr_init(resampler);
  av_channel_layout_uninit(&inputLayout);
  if (ret < 0) {
    log("Failed to create audio format description: %d", ret);
    setError(error, ret, "Failed to create audio format.");
    return false;
  }
  audioChannels = channels;
  audioReady = true;
  log("Audio input set up: %.0f Hz, %d channels", sampleRate, channels);
  return true;
}

bool AVFRecorder::openAudioEncoder(double sampleRate, int channels) {
  const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!encoder) return false;
  audioCodec = avcodec_alloc_context3(encoder);
  audioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audioCodec->sample_rate = int(std::lround(sampleRate));
  av_channel_layout_default(&audioCodec->ch_layout, channels == 1 ? 1 : 2);
  audioCodec->bit_rate = 128000;
  audioCodec->time_base = AVRational{1, audioCodec->sample_rate};
  if (format->oformat->flags & AVFMT_GLOBALHEADER) audioCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int ret = avcodec_open2(audioCodec, encoder, nullptr);
  if (ret < 0) {
    log("Cannot open the AAC encoder: %s", ffmpegErrorText(ret).c_str());
    avcodec_free_context(&audioCodec);
    return false;
  }
  audioStream = avformat_new_stream(format, nullptr);
  if (!audioStream) return false;
  audioStream->time_base = audioCodec->time_base;
  avcodec_parameters_from_context(audioStream->codecpar, audioCodec);

  audioFrame = av_frame_alloc();
  audioFrame->format = audioCodec->sample_fmt;
  audioFrame->sample_rate = audioCodec->sample_rate;
  audioFrame->nb_samples = audioCodec->frame_size;
  av_channel_layout_copy(&audioFrame->ch_layout, &audioCodec->ch_layout);
  audioFifo = av_audio_fifo_alloc(audioCodec->sample_fmt, audioCodec->ch_layout.nb_channels, audioCodec->frame_size);
  return audioFifo && av_frame_get_buffer(audioFrame, 0) >= 0;
}

bool AVFRecorder::startRecording(AVFRecorderError *error) {
  if (recording) {
    log("Already recording.");
    return false;
  }
  bool started = false;
  writingQueue.sync([&] {
    AVFWriterStatus current = writerStatus;
    if (!format || current != AVFWriterStatus::Unknown) {
      if (format) log("Writer status is not Unknown: %ld", long(current));
      else log("Cannot start: the video input is not set up.");
      if (writerError) setError(error, writerError->code, writerError->localizedDescription);
      else setError(error, AVFRecorderError::invalidStateToStart, "Writer not in valid state to start.");
      return;
    }
    if (!claimTarget()) {
      std::string text = "Another recording is still writing " + fs::path(outputPath).filename().string() + ".";
      log("%s", text.c_str());
      setError(error, AVFRecorderError::outputInUse, text);
      return;
    }
    temporaryPath = temporaryPathFor(outputPath);
    note.write(outputPath, temporaryPath, false);  // before the part exists: none is left unnoted
    int ret = avio_open(&format->pb, temporaryPath.c_str(), AVIO_FLAG_WRITE);
    // A fragment at every key frame, each whole in itself: a write that fails loses only the
    // fragment under way.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movflags", "frag_keyframe+empty_moov", 0);
    // Each fragment goes to the file as soon as it is made, not when a later one pushes it out
    // of the write buffer: a kill loses only the fragment under way. The muxer holds a
    // fragment's samples itself until then, so this adds one write a fragment at most.
    format->flush_packets = 1;
    if (ret >= 0) ret = avformat_write_header(format, &options);
    av_dict_free(&options);
    if (ret < 0) {
      fail(ret, ffmpegErrorText(ret));
      log("Error starting asset writer: %s", writerError->localizedDescription.c_str());
      setError(error, writerError->code, writerError->localizedDescription);
      releaseWriter();
      releaseTarget();
      return;
    }
    lastVideoPts = -1;
    nextAudioPts = -1;
    writerStatus = AVFWriterStatus::Writing;
    recording = true;
    started = true;
    log("Started recording session.");
  });
  return started;
}

bool AVFRecorder::addPixelBuffer(AVFPixelBuffer *buffer, int64_t timestampUs) {
  if (buffer && recording) {
    if (timestampUs < 0) {
      log("WARN: addPixelBuffer called with invalid timestamp.");
      return false;
    }
    if (finishRequested || writerStatus == AVFWriterStatus::Failed) {
      log("WARN: Video input not ready or not recording when adding buffer.");
      return false;
    }
    bool planar = buffer->format == AVFPixelFormat::I420;
    size_t bytes = planar ? size_t(buffer->width) * buffer->height * 3 / 2 : size_t(buffer->bytesPerRow) * buffer->height;
    if (buffer->width <= 0 || buffer->height <= 0 || buffer->data.size() < bytes ||
        (planar ? buffer->width % 2 || buffer->height % 2 : buffer->bytesPerRow < buffer->width * 4)) {
      log("WARN: a %dx%d pixel buffer of %zu bytes holds no whole picture; frame dropped.", buffer->width,
          buffer->height, buffer->data.size());
      return false;
    }
    AVFPixelBuffer frame{buffer->width, buffer->height, buffer->bytesPerRow, buffer->format, {}};
    {
      std::unique_lock<std::mutex> lock(framesMutex);
      frameDone.wait(lock, [this] { return queuedFrames < maxQueuedFrames; });
      ++queuedFrames;
      frame.data.swap(buffer->data);
      if (!spareStorage.empty()) {
        buffer->data.swap(spareStorage.back());
        spareStorage.pop_back();
      }
    }
    writingQueue.async([this, frame = std::move(frame), timestampUs]() mutable {
      writeFrame(frame, timestampUs);
      std::lock_guard<std::mutex> lock(framesMutex);
      spareStorage.push_back(std::move(frame.data));
      --queuedFrames;
      frameDone.notify_all();
    });
    return true;
  }
  if (!recording) log("WARN: addPixelBuffer called while not recording.");
  if (!buffer) log("WARN: addPixelBuffer called with nil buffer.");
  return false;
}

bool AVFRecorder::writeFrame(const AVFPixelBuffer &buffer, int64_t timestampUs) {
  if (!recording || writerStatus != AVFWriterStatus::Writing) {
    log("WARN: Video input not ready or not recording when adding buffer.");
    return false;
  }
  // A buffer of the movie's size is cropped to the encoded size (an odd last column or row is
  // left out), never scaled; any other size is scaled to it. A buffer already in the encoder's
  // format and size is copied as it is.
  bool movieSize = buffer.width == width && buffer.height == height;
  int sourceWidth = movieSize ? videoCodec->width : buffer.width;
  int sourceHeight = movieSize ? videoCodec->height : buffer.height;
  AVPixelFormat source = buffer.format == AVFPixelFormat::I420   ? AV_PIX_FMT_YUV420P
                         : buffer.format == AVFPixelFormat::BGRA ? AV_PIX_FMT_BGRA
                                                                 : AV_PIX_FMT_RGBA;
  uint8_t *planes[4] = {const_cast<uint8_t *>(buffer.data.data())};
  int lineSizes[4] = {buffer.bytesPerRow};
  if (source == AV_PIX_FMT_YUV420P)
    av_image_fill_arrays(planes, lineSizes, buffer.data.data(), source, buffer.width, buffer.height, 1);
  bool asItIs = source == videoCodec->pix_fmt && buffer.width == videoCodec->width && buffer.height == videoCodec->height;
  int ret = prepareVideoFrame();
  if (ret >= 0 && asItIs) {
    av_image_copy(videoFrame->data, videoFrame->linesize, const_cast<const uint8_t **>(planes), lineSizes, source,
                  buffer.width, buffer.height);
  } else if (ret >= 0) {
    if (!scaler || source != scalerSource || sourceWidth != scalerWidth || sourceHeight != scalerHeight) {
      sws_freeContext(scaler);
      scaler = makeScaler(source, sourceWidth, sourceHeight);
      scalerSource = source;
      scalerWidth = sourceWidth;
      scalerHeight = sourceHeight;
    }
    ret = scaler ? 0 : AVERROR(ENOMEM);
    if (ret >= 0) {
      AVFrame *picture = av_frame_alloc();
      picture->format = source;
      picture->width = sourceWidth;
      picture->height = sourceHeight;
      std::copy(planes, planes + 4, picture->data);
      std::copy(lineSizes, lineSizes + 4, picture->linesize);
      ret = sws_scale_frame(scaler, videoFrame, picture);
      av_frame_free(&picture);
    }
  }
  if (ret >= 0) {
    lastVideoPts = std::max(timestampUs, lastVideoPts + 1);
    videoFrame->pts = lastVideoPts;
    videoFrame->pkt_duration = frameDurationUs;
    ret = encode(videoCodec, videoStream, videoFrame);
  }
  if (ret < 0) {
    fail(ret, ffmpegErrorText(ret));
    log("Error appending pixel buffer: %s", writerError->localizedDescription.c_str());
    queueFinish(nullptr);
    return false;
  }
  return true;
}

bool AVFRecorder::addAudioSamples(const float *samples, int numFrames, int64_t timestampUs) {
  if (!recording || numFrames <= 0 || !samples || !audioReady) return false;
  if (timestampUs < 0) {
    log("WARN: addAudioSamples called with invalid timestamp.");
    return false;
  }
  if (finishRequested || writerStatus == AVFWriterStatus::Failed) {
    log("WARN: Audio input not ready or not recording.");
    return false;
  }
  // Copied and queued behind the frames: the audio thread never waits for the encoder.
  std::vector<float> block(samples, samples + size_t(numFrames) * audioChannels);
  writingQueue.async([this, block = std::move(block), numFrames, timestampUs] {
    writeAudio(block.data(), numFrames, timestampUs);
  });
  return true;
}

bool AVFRecorder::writeAudio(const float *samples, int numFrames, int64_t timestampUs) {
  if (!recording || writerStatus != AVFWriterStatus::Writing) {
    log("WARN: Audio input not ready or not recording.");
    return false;
  }
  // Audio is one continuous track: the first block's timestamp places it, the samples follow on.
  if (nextAudioPts < 0) nextAudioPts = av_rescale(timestampUs, audioCodec->sample_rate, 1000000);
  int outputChannels = audioCodec->ch_layout.nb_channels;
  int capacity = swr_get_out_samples(resampler, numFrames);
  convertedAudio.resize(size_t(capacity) * outputChannels);
  uint8_t *planes[2] = {reinterpret_cast<uint8_t *>(convertedAudio.data()),
                        reinterpret_cast<uint8_t *>(convertedAudio.data() + capacity)};
  const uint8_t *input = reinterpret_cast<const uint8_t *>(samples);
  int ret = swr_convert(resampler, planes, capacity, &input, numFrames);
  if (ret > 0) ret = av_audio_fifo_write(audioFifo, reinterpret_cast<void **>(planes), ret);
  if (ret >= 0) ret = encodeQueuedAudio(false);
  if (ret < 0) {
    fail(ret, ffmpegErrorText(ret));
    log("Error appending audio samples: %s", writerError->localizedDescription.c_str());
    queueFinish(nullptr);
    return false;
  }
  return true;
}

int AVFRecorder::encodeQueuedAudio(bool flush) {
  int frameSize = audioCodec->frame_size;
  while (av_audio_fifo_size(audioFifo) >= frameSize || (flush && av_audio_fifo_size(audioFifo) > 0)) {
    int count = std::min(av_audio_fifo_size(audioFifo), frameSize);
    audioFrame->nb_samples = frameSize;
    int ret = av_frame_make_writable(audioFrame);
    if (ret < 0) return ret;
    audioFrame->nb_samples = count;  // only the last frame is short; the encoder pads it
    if (av_audio_fifo_read(audioFifo, reinterpret_cast<void **>(audioFrame->data), count) < count) return AVERROR_BUG;
    audioFrame->pts = nextAudioPts;
    nextAudioPts += count;
    ret = encode(audioCodec, audioStream, audioFrame);
    if (ret < 0) return ret;
  }
  return 0;
}

int AVFRecorder::encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame) {
  int ret = avcodec_send_frame(codec, frame);
  while (ret >= 0) {
    ret = avcodec_receive_packet(codec, packet);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return 0;
    if (ret < 0) return ret;
    if (packet->duration == 0 && codec == videoCodec) packet->duration = frameDurationUs;
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    ret = av_interleaved_write_frame(format, packet);
  }
  return ret;
}

void AVFRecorder::finishRecording(std::function<void(const AVFRecorderError *)> completion) {
  if (!recording && writerStatus != AVFWriterStatus::Writing) {
    log("Not recording, cannot finish.");
    AVFRecorderError error{AVFRecorderError::notRecording, "Not recording."};
    if (completion) completion(&error);
    return;
  }
  finishRequested = true;
  queueFinish(std::move(completion));
}

void AVFRecorder::queueFinish(std::function<void(const AVFRecorderError *)> completion) {
  // The count is held as long as the task is: until it has run, or its queue dropped it.
  writingQueue.async([this, completion = std::move(completion), underWay = std::make_shared<FinishUnderWay>()] {
    finishOnQueue(completion);
  });
}

void AVFRecorder::waitForFinishes() {
  std::unique_lock<std::mutex> lock(finishes().mutex);
  finishes().done.wait(lock, [] { return finishes().underWay == 0; });
}

void AVFRecorder::finishOnQueue(const std::function<void(const AVFRecorderError *)> &completion) {
  // A finish nobody asked for ends a recording whose writing failed: the failure handler tells
  // the owner. When a finish was asked for as well, its completion does.
  bool endedByItself = !finishRequested.exchange(true);
  std::function<void(const AVFRecorderError *)> report = completion;
  if (endedByItself) report = std::move(failureHandler);
  failureHandler = nullptr;
  recording = false;
  // Everything is let go before the report runs: it may destroy this recorder.
  if (format && format->pb) {
    bool writing = writerStatus == AVFWriterStatus::Writing;
    int ret = closeFile(writing);
    if (ret < 0 && writing) fail(ret, ffmpegErrorText(ret));
    bool clean = writing && ret >= 0;
    // A failed movie is kept when it holds a picture, and when it cannot be read: only one read
    // whole and found to hold none is removed. The note goes with the part only.
    std::string why;
    PartEnds ends;
    PartContents held = clean ? PartContents::Pictures : readPartContents(temporaryPath, why, &ends);
    std::error_code ec;
    std::string keptAt;
    bool removed = false;
    if (held == PartContents::Pictures) {
      // What is whole of a failed write stays playable: the fragment it cut short goes. A movie
      // with no whole fragment is left as it is: its first fragment, cut short, holds what
      // pictures it has.
      if (ret < 0 && ends.wholeFragments > 0) fs::resize_file(temporaryPath, ends.wholeFragments, ec);
      keptAt = placeMovie(clean);
    } else if (held == PartContents::NoPicture) {
      removed = fs::remove(temporaryPath, ec);
      if (ec) {
        fail(writerError->code, writerError->localizedDescription + ". Cannot remove " + temporaryPath +
                                    ", which holds no picture: " + ec.message() + ". It stays there until a start "
                                    "can remove it.");
        keptAt = temporaryPath;
      }
    } else if (fs::exists(temporaryPath, ec) || ec) {
      fail(writerError->code, writerError->localizedDescription + ". Cannot read " + temporaryPath + ": " + why +
                                  ". It is kept there until a start can read it and put it in place.");
      keptAt = temporaryPath;
    }
    if (clean && keptAt == outputPath) {
      writerStatus = AVFWriterStatus::Completed;
      log("Finished recording successfully to %s", outputPath.c_str());
      releaseWriter();
      releaseTarget();
      if (report) report(nullptr);
      return;
    }
    log("Failed to finish recording: %s", writerError->localizedDescription.c_str());
    if (keptAt == temporaryPath) {
      log("Left the movie at %s with its note, for the next start.", keptAt.c_str());
      temporaryPath.clear();
      note = TakeNote();  // lets go of the note without removing it
    } else if (!keptAt.empty()) {
      log("Kept the %.1f MB of the take as a playable movie at %s.", double(fs::file_size(keptAt, ec)) / 1e6,
          keptAt.c_str());
    } else if (removed) {
      log("Removed the unfinished movie: it held no picture to keep at %s.", outputPath.c_str());
    } else {
      log("Nothing of the unfinished movie is left to keep: its part %s is gone.", temporaryPath.c_str());
    }
  } else {
    log("Writer was not in writing state (%ld), cannot finish properly.", long(AVFWriterStatus(writerStatus)));
  }
  AVFRecorderError error =
      writerError.value_or(AVFRecorderError{AVFRecorderError::notWritingState, "Writer not in writing state."});
  releaseWriter();
  releaseTarget();
  if (report) report(&error);
}

int AVFRecorder::closeFile(bool flushEncoders) {
  int ret = 0;
  if (flushEncoders) {
    ret = encode(videoCodec, videoStream, nullptr);
    if (ret >= 0 && audioCodec) ret = encodeQueuedAudio(true);
    if (ret >= 0 && audioCodec) ret = encode(audioCodec, audioStream, nullptr);
  }
  if (ret >= 0) ret = av_write_trailer(format);
  int closed = avio_closep(&format->pb);
  return ret < 0 ? ret : closed;
}

std::string AVFRecorder::placeMovie(bool rewrite) {
  // The take goes under its name as soon as it is whole: a process killed during the rewrite
  // leaves it there, fragmented, rather than the previous file or nothing.
  std::error_code ec;
  fs::rename(temporaryPath, outputPath, ec);
  std::string placed = outputPath;
  if (ec) {
    // The name holds what cannot be replaced (a folder, an immutable file, another user's file in
    // a shared folder): the take goes beside it, as the start's recovery would put it. Where it
    // cannot go at all now (a full disk), the part and its note stay for the next start.
    std::string why;
    placed = placeUnderName(temporaryPath, outputPath, why).string();
    std::error_code missing;
    if (placed.empty() && (fs::exists(temporaryPath, missing) || missing)) placed = temporaryPath;
    std::string text = "Cannot put the movie under its name, " + outputPath + ": " + ec.message() + ".";
    if (placed == temporaryPath) text += " It is kept at " + placed + " until the next start puts it in place.";
    else if (!placed.empty()) text += " It is kept at " + placed + ".";
    // A write that failed first keeps its own error ahead of this one.
    if (writerError) fail(writerError->code, writerError->localizedDescription + ". " + text);
    else fail(AVERROR(ec.value()), text);
    if (placed.empty() || placed == temporaryPath) return placed;
  }
  step(FinishStep::Placed);
  if (rewrite) rewriteAsStandardMovie(placed);
  return placed;
}

void AVFRecorder::rewriteAsStandardMovie(const std::string &take) {
  std::string standard = temporaryPathFor(take);
  note.write(take, standard, true);
  int ret = writeStandardMovie(take, standard, format->oformat->name, [this] { step(FinishStep::Rewriting); });
  if (ret >= 0) {
    step(FinishStep::Rewritten);
    std::error_code ec;
    fs::rename(standard, take, ec);
    if (!ec) return;
    ret = AVERROR(ec.value());
    fs::remove(standard, ec);
  }
  log("Kept the movie fragmented: rewriting it as a standard movie failed: %s", ffmpegErrorText(ret).c_str());
}

void AVFRecorder::step(FinishStep reached) {
  if (finishStepHandler) finishStepHandler(reached);
}

bool AVFRecorder::claimTarget() {
  std::string key = targetKey(outputPath);
  std::lock_guard<std::mutex> lock(targets().mutex);
  if (!targets().claimed.insert(key).second) return false;
  claimedTarget = key;
  return true;
}

void AVFRecorder::releaseTarget() {
  if (claimedTarget.empty()) return;
  std::lock_guard<std::mutex> lock(targets().mutex);
  targets().claimed.erase(claimedTarget);
  claimedTarget.clear();
}

void AVFRecorder::setFailureHandler(std::function<void(const AVFRecorderError *)> handler) {
  failureHandler = std::move(handler);
}

void AVFRecorder::setFinishStepHandler(std::function<void(FinishStep)> handler) {
  finishStepHandler = std::move(handler);
}

void AVFRecorder::keepNotesIn(const std::string &folder) { note = TakeNote(folder); }

void AVFRecorder::fail(int code, const std::string &description) {
  writerError = AVFRecorderError{code, description};
  writerStatus = AVFWriterStatus::Failed;
}

void AVFRecorder::releaseWriter() {
  if (format && format->pb) avio_closep(&format->pb);
  avcodec_free_context(&videoCodec);
  avcodec_free_context(&audioCodec);
  av_frame_free(&videoFrame);
  av_frame_free(&audioFrame);
  av_packet_free(&packet);
  sws_freeContext(scaler);
  scaler = nullptr;
  swr_free(&resampler);
  if (audioFifo) av_audio_fifo_free(audioFifo);
  audioFifo = nullptr;
  avformat_free_context(format);
  format = nullptr;
  videoStream = nullptr;
  audioStream = nullptr;
  // A finished movie has been renamed already; anything left under the temporary name is a failed
  // one. Its note goes with it only, so a start finds what could not be removed.
  std::error_code ec;
  if (!temporaryPath.empty() && !fs::remove(temporaryPath, ec) && ec) {
    log("Cannot remove %s: %s. It stays with its note until a start can remove it.", temporaryPath.c_str(),
        ec.message().c_str());
    note = TakeNote();
  }
  note.remove();
}
