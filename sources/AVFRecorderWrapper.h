#pragma once
#include "ofPixels.h"
#include "platform/linux/AVFRecorder.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Records RGBA frames (and optionally interleaved float audio) to a movie through the platform
// writer: at most 720 lines, every frame stamped with the time since the start. One recording
// per setup. Frames, setup, start and stop come from the main thread; audio may come from an
// audio thread. Scaling, colour conversion and encoding run on the writer's thread, so a frame
// costs its caller one copy at most. The end of a recording is reported on the writer's thread.
// The operations are virtual so the share dialog can be driven by a stand-in recorder.
class AVFRecorderWrapper {
public:
  using Clock = std::chrono::steady_clock;

  AVFRecorderWrapper();
  virtual ~AVFRecorderWrapper();
  AVFRecorderWrapper(const AVFRecorderWrapper &) = delete;
  AVFRecorderWrapper &operator=(const AVFRecorderWrapper &) = delete;

  // "h264", "hevc", "prores", "prores422", "prores4444"; anything else is H.264 with a warning.
  static AVFVideoCodec codecFromString(const std::string &codec);
  // The recorded size of a frame: taller than 720 lines is scaled to 720, to an even width.
  static std::pair<int, int> recordedSize(int width, int height);
  // Four bits per recorded pixel a second, within 1 to 4 Mbit/s.
  static int64_t averageBitRate(int width, int height);

  // At start-up: puts the takes that ended runs were writing under their names (TakeNote).
  static void recoverLeftTakes();

  // Also while the previous movie is still being finished: that finish goes on by itself.
  virtual bool setup(const std::string &path, int width, int height, const std::string &codec, float fps);
  // Only between setup and start.
  virtual bool setupAudio(float sampleRate, int channels);
  // Stops by itself at the first frame handed over this long after the start; 0 or less: never.
  virtual void setMaxDuration(float seconds);
  // Called with the success flag and the path when a recording ended by itself: a maximum-
  // duration stop has finished the file, or writing failed (then false; what was written is kept
  // as far as it plays). On the writer's thread. Set before the start.
  virtual void setCompletionHandler(std::function<void(bool, const std::string &)> handler);
  virtual bool start();
  // From start until a stop is requested (the writer finishes the file after that).
  virtual bool isRecording() const;
  // True when the writer took the frame. Frames of another size are scaled to the recorded size.
  virtual bool addFrame(const ofPixels &pixels);
  // As addFrame, stamped with the time the frame was captured instead of now, and without a
  // copy: the frame's storage goes to the writer and pixels keeps storage of its size in return
  // (content undefined), ready for the next frame. In I420 (what the encoder takes, so the
  // writer only copies it) the pixels have one channel, width x (height * 3 / 2), holding the
  // planes of an even-sized picture.
  bool takeFrame(ofPixels &pixels, Clock::time_point capturedAt, AVFPixelFormat format = AVFPixelFormat::RGBA);
  // Why the last setup or start failed, for the user; main thread.
  const std::string &getLastError() const { return lastError; }
  // Why the last recording that ended failed, for the user (it names where a take that could
  // not go under its name is kept); empty when it succeeded. Any thread.
  std::string getFinishError() const;
  // While recording the time since the start; after it the length of the frames written.
  virtual float getRecordingDuration() const;
  virtual bool addAudioSamples(const float *samples, int frameCount);
  virtual bool addAudioBuffer(const std::vector<float> &samples);
  // Returns at once; onFinished (may be empty) gets whether a complete movie was written, on
  // the writer's thread, or at once when nothing was recording (then false).
  virtual void stop(std::function<void(bool)> onFinished);

  // Where the time comes from; the steady clock unless a test fakes it.
  void setClock(std::function<Clock::time_point()> clock);
  int getOutputWidth() const { return outputWidth; }
  int getOutputHeight() const { return outputHeight; }
  const std::string &getOutputPath() const { return outputPath; }

private:
  // The writer, shared with the completion of a stop, which lets go of it on the writer's
  // thread while the owner may be handing over a frame or audio.
  struct Writer {
    std::mutex mutex;
    std::shared_ptr<AVFRecorder> recorder;
    std::string finishError;
    // Takes the recorder out (only that one, when given). The caller lets go of it after the
    // lock: the last reference's destructor waits for the writer's thread, whose failure report
    // takes the lock.
    std::shared_ptr<AVFRecorder> take(const AVFRecorder *only = nullptr);
    // Keeps why the recording ended as it did (nullptr: it succeeded).
    void ended(const AVFRecorderError *error);
  };

  std::shared_ptr<AVFRecorder> currentRecorder() const;
  // Whether the recording takes a frame now; at the maximum duration it stops by itself.
  bool readyForFrame();
  // Whether the frame can be recorded, logging why not.
  bool acceptsFrame(const ofPixels &pixels, AVFPixelFormat format) const;
  // Hands pixelBuffer, holding a picture of that size and format captured at that time, to the
  // writer.
  bool appendFrame(int width, int height, AVFPixelFormat format, Clock::time_point capturedAt);
  int64_t microsecondsSinceStart(Clock::time_point time) const;

  std::shared_ptr<Writer> writer;
  // Logs a failure of setup or start and keeps it as the last error.
  void setupFailed(const std::string &message, const std::string &reason);

  // Set by stop: frames and a second stop are refused while the writer finishes.
  std::atomic<bool> stopRequested{false};
  // The frame handed to the writer, which leaves storage of an earlier frame in it.
  AVFPixelBuffer pixelBuffer;
  int outputWidth = 0, outputHeight = 0;
  float frameDuration = 0;
  int frameRate = 30;
  int64_t framesWritten = 0;
  Clock::time_point startTime;
  std::string outputPath;
  float maxDuration = 0;
  std::function<void(bool, const std::string &)> completionHandler;
  std::string lastError;
  bool audioEnabled = false;
  float sampleRate = 44100;
  int channelCount = 2;
  std::function<Clock::time_point()> clock = [] { return Clock::now(); };
};
