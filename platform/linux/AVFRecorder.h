#pragma once
#include "SerialQueue.h"
#include "TakeNote.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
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
  static constexpr int outputInUse = -12;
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

// BGRA and RGBA: 8-bit, 4-channel pixels. I420: planar 8-bit YUV 4:2:0 in BT.709's video
// range, as the encoders take it: the Y rows, then the U and the V plane at half the width and
// height, all packed (bytesPerRow is the width); the width and height are even.
enum class AVFPixelFormat { BGRA, RGBA, I420 };

// One picture, rows top to bottom.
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
// The movie is written under a temporary name of its own beside the target and renamed over it
// when finished, so an existing file survives a failed recording. It is written in fragments,
// each whole in itself, so a recording whose writing fails (a full disk) keeps what was written
// up to the last whole fragment, or the pictures of its first fragment cut short; only a
// recording that holds no picture leaves nothing, and one that cannot be read is kept. Each
// fragment reaches the file as soon as it is made, so a kill loses only the one under way. The
// movie takes the target's name as soon as it is whole; a clean finish then rewrites it beside
// the target as a standard movie (one index, no fragments), which every editor and player
// reads, and renames that over it in turn, so a rewrite that fails or is killed leaves the take
// fragmented under its name. A take whose name cannot be replaced (a folder has it) goes beside
// it as "<stem> (recovered)<extension>", and the finish fails saying where it is; one that can
// get no name at all (a read-only folder) stays in its part, noted for the next start. One
// target is written by one recorder at a time in this process: another is refused until the
// first has finished.
// Every writer operation runs on one worker queue, in the order asked, so appends and the finish
// never overlap. Frames and audio are queued: their conversion and encoding run on the worker
// while the caller goes on. The finish runs after everything queued before it and calls its
// completion there. One instance records once.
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
  // Called on the worker when a recording ends because writing failed, no finish having been
  // asked for, once the movie has been kept or removed; gets the error. Set before the start.
  void setFailureHandler(std::function<void(const AVFRecorderError *)> handler);
  // The steps of a finish once the movie is whole, in order; a failed recording's ends at Placed.
  enum class FinishStep {
    Placed,     // the fragmented movie is under the target's name, or beside it
    Rewriting,  // the standard movie is begun beside it
    Rewritten,  // the standard movie is whole, not yet under the name
  };
  // Called on the worker as the finish reaches each step; set before the finish. Lets a test end
  // the process there and see what a kill at that moment leaves.
  void setFinishStepHandler(std::function<void(FinishStep)> handler);
  // Where a note of the take is kept while it is written, so that a start after a crash finds
  // its part (TakeNote); none is kept unless set. Set before the start.
  void keepNotesIn(const std::string &folder);
  // Frames the worker may be behind before an append waits for it: at the frame rates the
  // encoder keeps up with, none waits, and none is ever dropped.
  static constexpr int maxQueuedFrames = 4;

  // Queues the buffer's pixels and returns at once, leaving the buffer holding spare storage to
  // fill with the next frame (no copy either way). A buffer of another size than the movie is
  // scaled to it on the worker; I420 of the encoded size goes to the encoder unconverted. True
  // when queued; a frame the encoder then fails on ends the recording. Timestamps are microseconds from the start of the recording; negative means
  // invalid. Frame timestamps that do not increase are moved just past the previous frame.
  bool addPixelBuffer(AVFPixelBuffer *buffer, int64_t timestampUs);
  // numFrames x channels interleaved samples, copied. True when queued.
  bool addAudioSamples(const float *samples, int numFrames, int64_t timestampUs);
  // Returns at once. The completion (may be empty) gets nullptr on success, else the error; it
  // runs on the worker, or at once on the caller's thread when nothing is recording.
  void finishRecording(std::function<void(const AVFRecorderError *)> completion);

  // Waits until every finish asked of any writer so far has run (the movie in place or failed):
  // a program that stopped its recordings calls it before it ends, so no movie is cut short.
  static void waitForFinishes();

  bool isRecording() const { return recording; }
  bool hasAudio() const { return audioReady; }
  AVFWriterStatus status() const { return writerStatus; }

private:
  bool openVideoEncoder(const AVFVideoSettings &settings);
  int encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame);
  int encodeQueuedAudio(bool flush);
  SwsContext *makeScaler(int sourceFormat, int sourceWidth, int sourceHeight);
  int prepareVideoFrame();
  bool openAudioEncoder(double sampleRate, int channels);
  bool writeFrame(const AVFPixelBuffer &buffer, int64_t timestampUs);
  bool writeAudio(const float *samples, int numFrames, int64_t timestampUs);
  // The finish after everything queued so far.
  void queueFinish(std::function<void(const AVFRecorderError *)> completion);
  void finishOnQueue(const std::function<void(const AVFRecorderError *)> &completion);
  // Writes what the encoders still hold (unless the writer failed) and the index, and closes
  // the file.
  int closeFile(bool flushEncoders);
  // Renames the movie over the target, or beside it when the target cannot be replaced; rewrite:
  // then replaces it there with a standard movie, when that works. Where the movie is: the
  // temporary path when it could not move; empty when it is gone.
  std::string placeMovie(bool rewrite);
  void rewriteAsStandardMovie(const std::string &take);
  void step(FinishStep reached);
  // Claims the target for this recorder, or releases it; false when another recorder has it.
  bool claimTarget();
  void releaseTarget();
  void fail(int code, const std::string &description);
  void releaseWriter();

  std::string outputPath;
  std::string temporaryPath;  // made by the start
  std::string claimedTarget;  // as claimed; empty when this recorder claims none
  std::function<void(const AVFRecorderError *)> failureHandler;  // run on the worker
  std::function<void(FinishStep)> finishStepHandler;  // run on the worker
  TakeNote note;  // of the part being written; touched on the worker once recording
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
  // What the scaler was made for: an AVPixelFormat and the source size.
  int scalerSource = -1;
  int scalerWidth = 0, scalerHeight = 0;
  SwrContext *resampler = nullptr;
  AVAudioFifo *audioFifo = nullptr;
  int64_t frameDurationUs = 0;
  int64_t lastVideoPts = -1;
  int64_t nextAudioPts = -1;  // in samples; set by the first audio block
  std::vector<float> convertedAudio;

  std::atomic<bool> recording{false};
  // Set when a finish is asked for: later frames are refused at once, not queued behind it.
  std::atomic<bool> finishRequested{false};
  int audioChannels = 0;  // of the samples handed over; written before audioReady
  std::atomic<bool> audioReady{false};
  std::atomic<AVFWriterStatus> writerStatus{AVFWriterStatus::Unknown};
  std::optional<AVFRecorderError> writerError;  // touched on the worker once recording

  // Frames handed over and not yet encoded, and the storage of encoded ones, given back to the
  // caller by the next append.
  std::mutex framesMutex;
  std::condition_variable frameDone;
  int queuedFrames = 0;
  std::vector<std::vector<uint8_t>> spareStorage;

  SerialQueue writingQueue;
};
