/*
 * Plays a movie by moving a clock with elapsed time and asking the decoder for the picture due at
 * it. load builds the decoder, plus a queue and sound stream if there is audio; update advances
 * the clock, takes a picture, checks for the end and passes the clock on to decoder and sound.
 * Jumps go through restartAt, which raises serial so that later requests refer to the new
 * position.
 */
#include "ofVideoPlayer.h"

#include "ofElapsedTimeClock.h"
#include "ofLog.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int outputSampleRate = 48000;
constexpr int outputChannels = 2;
} // namespace

ofVideoPlayer::ofVideoPlayer() = default;

ofVideoPlayer::~ofVideoPlayer() { close(); }

bool ofVideoPlayer::setPixelFormat(ofPixelFormat format) {
  if (format != OF_PIXELS_RGB && format != OF_PIXELS_RGBA) {
    ofLogWarning("ofVideoPlayer") << "setPixelFormat(): only RGB and RGBA are supported";
    return false;
  }
  pixelFormat = format;
  return true;
}

bool ofVideoPlayer::load(const std::string &path) {
  close();
  // Opened in a local first, so a failed open leaves the player unloaded.
  auto opened = std::make_unique<ofMovieDecoder>();
  if (!opened->open(path, pixelFormat == OF_PIXELS_RGBA ? 4 : 3)) return false;
  decoder = std::move(opened);
  if (decoder->hasAudio()) {
    audioQueue = std::make_shared<ofMovieAudioQueue>(outputSampleRate, outputChannels);
    audioQueue->setVolume(volume);
    decoder->setAudioQueue(audioQueue);
    ofSoundStreamSettings settings;
    settings.sampleRate = outputSampleRate;
    settings.bufferSize = 512;
    settings.numBuffers = 4;
    settings.numOutputChannels = outputChannels;
    // The callback holds its own share of the queue, which therefore lives as long as the callback
    // does.
    settings.outCallback = [queue = audioQueue](ofSoundBuffer &buffer) { queue->fill(buffer); };
    sound.setup(settings);
  }
  decoder->setLooping(loopState == OF_LOOP_NORMAL);
  decoder->start();
  // Loading does not start playback and resets speed and direction, while volume and loop state
  // carry over from before.
  playing = paused = done = frameNew = reverse = false;
  speed = 1;
  clock = 0;
  serial = 0;
  awaitingFirst = true;
  lastUpdate = ofElapsedTimeClockNow();
  publishClock();
  return true;
}

void ofVideoPlayer::close() {
  // The sound goes first, as its callback draws on the queue.
  sound.close();
  decoder.reset();
  audioQueue.reset();
  playing = paused = done = frameNew = false;
  shown = {};
  pixels.clear();
  texture.clear();
}

void ofVideoPlayer::update() {
  frameNew = false;
  if (!decoder) return;
  auto now = ofElapsedTimeClockNow();
  // The clock waits for the first picture after a load or seek: playback starts with it
  // instead of skipping what was decoded while the decoder got going.
  if (running() && !awaitingFirst) clock += std::chrono::duration<double>(now - lastUpdate).count() * speed;
  // Moved on even while paused or waiting, so that time is not added to the clock later.
  lastUpdate = now;

  if (decoder->takeFrame(serial, clock, reverse, awaitingFirst, shown)) {
    awaitingFirst = false;
    int channels = pixelFormat == OF_PIXELS_RGBA ? 4 : 3;
    // The picture moves into pixels without a copy; the buffer it replaces goes back to the
    // decoder with the next picture.
    pixels.swapData(shown.pixels, decoder->getWidth(), decoder->getHeight(), channels);
    if (useTexture) texture.loadData(pixels);
    frameNew = true;
  }
  // The end (or the start, going backward) counts once its last picture has had its time.
  double endTime = 0;
  if (running() && decoder->reachedEnd(serial, endTime) && !decoder->hasQueuedFrames(serial) &&
      (reverse ? clock <= endTime : clock >= endTime)) {
    done = true;
    // Removes the overshoot: a clock of 10.02 in a ten-second movie goes back to 10.
    clock = endTime;
  }
  publishClock();
}

bool ofVideoPlayer::isCaughtUp() const {
  if (!decoder) return true;
  double endTime = 0;
  if (decoder->reachedEnd(serial, endTime) && !decoder->hasQueuedFrames(serial)) return true;
  return !awaitingFirst && decoder->hasFrameAhead(serial, clock, reverse);
}

void ofVideoPlayer::play() {
  if (!decoder) return;
  // Playing a finished movie starts it over, from the end if it runs backward.
  if (done) restartAt(reverse ? getDuration() : 0);
  playing = true;
  paused = false;
  lastUpdate = ofElapsedTimeClockNow();
  publishClock();
}

void ofVideoPlayer::stop() {
  playing = false;
  paused = false;
  publishClock();
}

// Leaves playing untouched, so lifting the pause does not start a stopped movie.
void ofVideoPlayer::setPaused(bool pause) {
  if (pause == paused) return;
  paused = pause;
  lastUpdate = ofElapsedTimeClockNow();
  publishClock();
}

float ofVideoPlayer::getPosition() const {
  double length = getDuration();
  if (length <= 0) return 0;
  // A looping clock runs on past the duration: 25 seconds into a ten-second movie wraps to 5 and
  // gives 0.5. Without looping it is held at the end and gives 1.
  double time = loopState == OF_LOOP_NORMAL && !done ? wrapped(clock) : std::clamp(clock, 0.0, length);
  return float(time / length);
}

void ofVideoPlayer::setPosition(float position) {
  if (!decoder) return;
  // NaN would pass through the clamp, so it and the infinities count as the start.
  if (!std::isfinite(position)) position = 0;
  restartAt(std::clamp(double(position), 0.0, 1.0) * getDuration());
}

void ofVideoPlayer::setSpeed(float newSpeed) {
  speed = newSpeed;
  // Speed 0 keeps the direction, so stopping and resuming the same way needs no seek.
  bool backward = newSpeed < 0 ? true : newSpeed > 0 ? false : reverse;
  if (decoder && backward != reverse) {
    reverse = backward;
    // A turn needs a seek, since the decoder is told the direction there. restartAt also publishes
    // the new speed.
    restartAt(wrapped(clock));
    return;
  }
  reverse = backward;
  publishClock();
}

void ofVideoPlayer::setVolume(float newVolume) {
  // Remembered even without sound, so the next load can apply it.
  volume = newVolume;
  if (audioQueue) audioQueue->setVolume(newVolume);
}

void ofVideoPlayer::setLoopState(ofLoopType state) {
  loopState = state;
  if (decoder) decoder->setLooping(state == OF_LOOP_NORMAL);
}

float ofVideoPlayer::getDuration() const { return decoder ? float(decoder->getDuration()) : 0; }

int ofVideoPlayer::getCurrentFrame() const {
  if (!decoder || !pixels.isAllocated()) return 0;
  // Rounding to nearest absorbs small errors in the time: 1.96 s at 25 fps is frame 49 even if the
  // product falls just short.
  int frame = int(std::lround(wrapped(shown.time) * decoder->getFrameRate()));
  return std::clamp(frame, 0, std::max(decoder->getTotalNumFrames() - 1, 0));
}

int ofVideoPlayer::getTotalNumFrames() const { return decoder ? decoder->getTotalNumFrames() : 0; }

float ofVideoPlayer::getWidth() const { return decoder ? float(decoder->getWidth()) : 0; }

float ofVideoPlayer::getHeight() const { return decoder ? float(decoder->getHeight()) : 0; }

void ofVideoPlayer::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofVideoPlayer::draw(float x, float y, float w, float h) const {
  if (texture.isAllocated()) texture.draw(x, y, w, h);
}

// Needs a loaded decoder, which the callers check. The next picture is awaited before the clock
// moves again.
void ofVideoPlayer::restartAt(double time) {
  clock = time;
  done = false;
  awaitingFirst = true;
  decoder->seek(time, reverse, ++serial);
  lastUpdate = ofElapsedTimeClockNow();
  publishClock();
}

double ofVideoPlayer::wrapped(double time) const {
  double length = getDuration();
  if (length <= 0 || (time >= 0 && time <= length)) return time;
  // floor also brings negative times into range: with a length of 10, -3 becomes 7 and 25 becomes
  // 5. The exact length is returned as it is above.
  return time - std::floor(time / length) * length;
}

// Must follow changes to clock, speed or running state, or the sound would go on with the old
// values.
void ofVideoPlayer::publishClock() {
  if (!decoder) return;
  decoder->setClock(clock);
  if (audioQueue) audioQueue->setClock(serial, clock, speed, running());
}
