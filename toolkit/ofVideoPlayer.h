#pragma once
#include "ofMovieAudioQueue.h"
#include "ofMovieDecoder.h"
#include "ofPixels.h"
#include "ofSoundStream.h"
#include "ofTexture.h"

#include <chrono>
#include <memory>
#include <string>

enum ofLoopType { OF_LOOP_NONE = 0x01, OF_LOOP_NORMAL = 0x03 };

// Plays a local movie file: decoding runs on a thread of its own, the sound through a sound
// stream, and update() (main thread, once a frame) moves the playhead by the elapsed-time
// clock (ofElapsedTimeClock.h) and picks up the picture due. Positions are fractions of the duration; a negative speed plays backward.
class ofVideoPlayer {
public:
  ofVideoPlayer();
  ~ofVideoPlayer();
  ofVideoPlayer(const ofVideoPlayer &) = delete;
  ofVideoPlayer &operator=(const ofVideoPlayer &) = delete;

  // RGB or RGBA; takes effect with the next load.
  bool setPixelFormat(ofPixelFormat format);
  ofPixelFormat getPixelFormat() const { return pixelFormat; }
  // Without a texture the player needs no GL context; getPixels still works.
  void setUseTexture(bool use) { useTexture = use; }
  bool load(const std::string &path);
  bool isLoaded() const { return decoder != nullptr; }
  void close();

  void update();
  void play();
  // Stops playing and keeps the position.
  void stop();
  void setPaused(bool paused);
  bool isPlaying() const { return playing && !paused; }
  bool isPaused() const { return paused; }
  bool isFrameNew() const { return frameNew; }
  // Whether the picture due at the playhead has been decoded: the next one waits, or the
  // movie has no more. Pictures shown while it is false come late (a busy decoder).
  bool isCaughtUp() const;
  // Reached the end (or the start, going backward) without looping.
  bool getIsMovieDone() const { return done; }

  float getPosition() const;
  void setPosition(float position);
  float getSpeed() const { return speed; }
  void setSpeed(float speed);
  void setVolume(float volume);
  float getVolume() const { return volume; }
  void setLoopState(ofLoopType state);
  ofLoopType getLoopState() const { return loopState; }

  float getDuration() const;
  // The index of the frame on show.
  int getCurrentFrame() const;
  int getTotalNumFrames() const;
  float getWidth() const;
  float getHeight() const;
  ofPixels &getPixels() { return pixels; }
  const ofPixels &getPixels() const { return pixels; }
  ofTexture &getTexture() { return texture; }
  const ofTexture &getTexture() const { return texture; }
  void draw(float x, float y) const;
  void draw(float x, float y, float w, float h) const;

private:
  void restartAt(double time);
  double wrapped(double time) const;
  void publishClock();
  bool running() const { return playing && !paused && !done; }

  std::unique_ptr<ofMovieDecoder> decoder;
  std::shared_ptr<ofMovieAudioQueue> audioQueue;
  ofSoundStream sound;
  ofPixelFormat pixelFormat = OF_PIXELS_RGB;
  bool useTexture = true;
  ofPixels pixels;
  ofTexture texture;
  ofMovieFrame shown;

  bool playing = false;
  bool paused = false;
  bool done = false;
  bool frameNew = false;
  bool awaitingFirst = false;  // the first picture after a seek is shown whatever its time
  bool reverse = false;
  double clock = 0;  // seconds on the decoder's timeline
  std::chrono::steady_clock::time_point lastUpdate;
  float speed = 1;
  float volume = 1;
  ofLoopType loopState = OF_LOOP_NORMAL;
  int serial = 0;
};
