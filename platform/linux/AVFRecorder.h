#pragma once
#include "SerialQueue.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct AVAudioFifo;
struct SwrContext;
struct SwsContext;

// Errors of the movie writer: the domain "AVFRecorderErrorDomain" with the codes below, or an
// FFmpeg error code with FFmpeg's text.
struct AVFRecorderError {
  static constexpr const char *domain = "AVFRecorderErrorDomain";
  static constexpr int cannotAddVideoInput = -1;
  static constexpr int invalidStateToStart = -2;
  static constexpr int notRecording = -3;
  static constexpr int notWritingState = -4;
  static constexpr int videoNotSetUp = -10;
  static constexpr int cannotAddAudioInput = -11;
  int code = 0;
  std::string localizedDescription;
};

enum class AVFVideoCodec { H264, HEVC, ProRes422, ProRes4444 };

// What the caller asks of the video track. Bit rate, profile and level apply to H.264 and HEVC;
// ProRes has fixed quality per profile.
struct AVFVideoSettings {
  AVFVideoCodec codec = AVFVideoCodec::H264;
  int width = 0;
  int height = 0;
  int64_t averageBitRate = 0;  // bits per second
  std::string profile = "high";
  int level = 41;  // 4.1
  int maxKeyFrameInterval = 30;
  float expectedSourceFrameRate = 30;
};

enum class AVFPixelFormat { BGRA, RGBA };

// One picture of 8-bit, 4-channel pixels, rows top to bottom, owned by the caller.
struct AVFPixelBuffer {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  AVFPixelFormat format = AVFPixelFormat::BGRA;
  std::vector<uint8_t> data;
};

enum class AVFWriterStatus { Unknown, Writing, Completed, Failed };

// Writes one movie with FFmpeg: a video track and optionally an AAC track from interleaved float
// samples. A name ending in ".mov" (and any ProRes movie) gets a QuickTime file, others MPEG-4.
// The movie is written under a temporary name beside the target and renamed over it only when
// finished completely, so an existing file survives a failed recording.
// Every writer operation runs on one worker queue: appends wait for their own work, so appends
// and the finish never overlap; the finish runs asynchronously and calls its completion there.
// One instance records once.
class AVFRecorder {
public:
  static constexpr int64_t invalidTimestamp = -1;

  // timeScale: the frame rate, used when the video settings give none; timestamps are microseconds.
  AVFRecorder(const std::string &outputPath, int width, int height, int timeScale);
  ~AVFRecorder();
  AVFRecorder(const AVFRecorder &) = delete;
  AVFRecorder &operator=(const AVFRecorder &) = delete;

  bool setupVideoInput(const AVFVideoSettings &settings, AVFRecorderError *error);
  bool setupAudioInput(double sampleRate, int channels, AVFRecorderError *error);
  bool startRecording(AVFRecorderError *error);
  // Timestamps are microseconds from the start of the recording; negative means invalid. Frame
  // timestamps that do not increase are moved just past the previous frame.
  bool addPixelBuffer(const AVFPixelBuffer *buffer, int64_t timestampUs);
  // numFrames x channels interleaved samples.
  bool addAudioSamples(const float *samples, int numFrames, int64_t timestampUs);
  // Returns at once. The completion (may be empty) gets nullptr on success, else the error; it
  // runs on the worker, or at once on the caller's thread when nothing is recording.
  void finishRecording(std::function<void(const AVFRecorderError *)> completion);

  bool isRecording() const { return recording; }
  bool hasAudio() const { return audioReady; }
  AVFWriterStatus status() const { return writerStatus; }

private:
  bool openVideoEncoder(const AVFVideoSettings &settings);
  int encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame);
  int encodeQueuedAudio(bool flush);
  SwsContext *makeScaler(int sourceFormat);
  int prepareVideoFrame();
  bool openAudioEncoder(double sampleRate, int channels);
  bool writeFrame(const AVFPixelBuffer &buffer, int64_t timestampUs);
  bool writeAudio(const float *samples, int numFrames, int64_t timestampUs);
  void finishOnQueue(const std::function<void(const AVFRecorderError *)> &completion);
  int closeFile();
  void fail(int code, const std::string &description);
  void releaseWriter();

  std::string outputPath;
  std::string temporaryPath;
  int width;
  int height;
  int timeScale;

  AVFormatContext *format = nullptr;
  AVCodecContext *videoCodec = nullptr;
  AVCodecContext *audioCodec = nullptr;
  AVStream *videoStream = nullptr;
  AVStream *audioStream = nullptr;
  AVFrame *videoFrame = nullptr;
  AVFrame *audioFrame = nullptr;
  AVPacket *packet = nullptr;
  SwsContext *scaler = nullptr;
  int scalerSource = -1;  // the AVPixelFormat the scaler was made for
  SwrContext *resampler = nullptr;
  AVAudioFifo *audioFifo = nullptr;
  int64_t frameDurationUs = 0;
  int64_t lastVideoPts = -1;
  int64_t nextAudioPts = -1;  // in samples; set by the first audio block
  std::vector<float> convertedAudio;

  std::atomic<bool> recording{false};
  std::atomic<bool> audioReady{false};
  std::atomic<AVFWriterStatus> writerStatus{AVFWriterStatus::Unknown};
  std::optional<AVFRecorderError> writerError;  // touched on the worker once recording
  SerialQueue writingQueue;
};
