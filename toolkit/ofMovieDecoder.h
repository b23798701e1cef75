#pragma once
#include "ofMovieAudioQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;

// One decoded picture, 8-bit RGB or RGBA rows top to bottom.
struct ofMovieFrame {
  double time = 0;  // seconds on the player's timeline: movie time plus whole loops
  int serial = 0;   // the request that produced it
  std::vector<uint8_t> pixels;
};

// Decodes a movie with FFmpeg on a thread of its own into a small queue of pictures, forward
// or backward from a requested time, and hands the sound to an audio queue. Only plain local
// files are opened, and nothing a file names inside it (playlists, references) is followed.
class ofMovieDecoder {
public:
  ofMovieDecoder() = default;
  ~ofMovieDecoder();
  ofMovieDecoder(const ofMovieDecoder &) = delete;
  ofMovieDecoder &operator=(const ofMovieDecoder &) = delete;

  // channels: 3 (RGB) or 4 (RGBA). Reasons for failing are logged.
  bool open(const std::string &path, int channels);
  // Sound goes to the queue (at its rate and channel count) while decoding forward.
  void setAudioQueue(std::shared_ptr<ofMovieAudioQueue> queue);
  // Starts the thread, decoding forward from 0 with serial 0.
  void start();

  int getWidth() const { return width; }
  int getHeight() const { return height; }
  double getDuration() const { return duration; }
  double getFrameRate() const { return frameRate; }
  int getTotalNumFrames() const { return totalFrames; }
  bool hasAudio() const { return audioIndex >= 0; }

  // Decoding restarts at `time` in the given direction; the frames of earlier serials are dropped.
  void seek(double time, bool reverse, int serial);
  void setLooping(bool looping) { this->looping = looping; }
  // The player's clock, so that pictures already too late are not converted.
  void setClock(double time) { clock = time; }

  // Takes the frames due at `clock` (at or before it going forward, at or after it going
  // backward) and gives out the last of them; with takeFirst the first queued frame counts as
  // due. False when no frame of the serial was due.
  bool takeFrame(int serial, double clock, bool reverse, bool takeFirst, ofMovieFrame &frame);
  // Whether the serial has run out of frames (its end, or its start going backward) and where.
  bool reachedEnd(int serial, double &endTime) const;
  bool hasQueuedFrames(int serial) const;
  // Whether the serial's next queued frame is not due yet at `clock`: every frame due was taken.
  bool hasFrameAhead(int serial, double clock, bool reverse) const;

private:
  struct Request {
    double time;
    bool reverse;
    int serial;
  };

  void run();
  void release();
  void beginRequest(const Request &request);
  void seekStream(double time);
  void decodeForward();
  void decodeReverseChunk();
  void receiveVideoForward();
  void receiveAudio();
  void deliver(AVFrame *decoded, double time);
  void markEnd(double time);
  // Keeps a shown picture's buffer for a later one (under the mutex): a fresh full-HD buffer
  // costs more in page faults than decoding the picture.
  void recycle(std::vector<uint8_t> &pixels);
  double frameTime(const AVFrame *decoded);

  // Fixed after open.
  AVIOContext *io = nullptr;
  AVFormatContext *format = nullptr;
  AVCodecContext *video = nullptr;
  AVCodecContext *audio = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  int width = 0, height = 0, channels = 3;
  double duration = 0, frameRate = 30, startTime = 0;
  int totalFrames = 0;

  // Decoder thread only.
  AVPacket *packet = nullptr;
  AVFrame *frame = nullptr;
  AVFrame *lastSkipped = nullptr;  // shown when a seek lands past the last frame
  SwsContext *scaler = nullptr;
  SwrContext *resampler = nullptr;
  std::shared_ptr<ofMovieAudioQueue> audioQueue;
  std::vector<float> audioScratch;
  int serial = 0;
  bool reverse = false;
  double target = 0;
  double loopOffset = 0;
  double reverseEnd = 0;
  bool deliveredSinceSeek = false;
  double lastDelivered = 0;
  double lastDecodedTime = 0;

  // Shared, under the mutex.
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<ofMovieFrame> frames;
  std::vector<std::vector<uint8_t>> spareBuffers;
  std::optional<Request> request;
  bool quit = false;
  bool idle = false;  // the current serial has no more frames to decode
  int endSerial = -1;
  double endTime = 0;

  std::atomic<bool> looping{false};
  std::atomic<double> clock{0};
  std::thread thread;
};
