/*
 * Drives one movie recording at a time through a platform recorder kept in a mutex-guarded slot.
 * setup fills the slot, setupAudio may add sound, start takes the time from which frames and audio
 * are stamped, and stop asks for the finish. The writer's thread empties the slot when a recording
 * ends, so methods first take their own reference through currentRecorder, and the next recording
 * needs a new setup.
 */
#include "sources/AVFRecorderWrapper.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "ofLog.h"

#include <algorithm>

namespace {
const char *const Module = "AVFRecorderWrapper";

// Where the notes of the takes being written are kept.
std::string takeNotesFolder() { return ConfigService::getService()->appDataFolder("/takes"); }
} // namespace

// Reads the folder that setup gives each recorder for its notes; the two must stay the same or
// left takes are not found.
void AVFRecorderWrapper::recoverLeftTakes() { TakeNote::recoverLeftTakes(takeNotesFolder()); }

// The slot lives as long as the wrapper and only its recorder comes and goes, so writer itself is
// never null.
AVFRecorderWrapper::AVFRecorderWrapper() : writer(std::make_shared<Writer>()) {}

AVFRecorderWrapper::~AVFRecorderWrapper() {
  if (isRecording()) {
    ofLogWarning(Module) << "Destructor called while recording. Stopping recording.";
    // The empty callback means nobody is told of this finish. In a destructor the call runs this
    // class's stop, not an override.
    stop(nullptr);
  }
  // A finish under way holds the writer until the file is complete.
  writer->take();
}

std::shared_ptr<AVFRecorder> AVFRecorderWrapper::Writer::take(const AVFRecorder *only) {
  std::lock_guard<std::mutex> lock(mutex);
  // A late finish names its own recorder, so it cannot empty a slot that a newer setup has filled
  // meanwhile.
  if (only && recorder.get() != only) return nullptr;
  return std::move(recorder);
}

void AVFRecorderWrapper::Writer::ended(const AVFRecorderError *error) {
  std::lock_guard<std::mutex> lock(mutex);
  // A success clears the text of an earlier failure.
  finishError = error ? error->localizedDescription : "";
}

std::string AVFRecorderWrapper::getFinishError() const {
  std::lock_guard<std::mutex> lock(writer->mutex);
  // Returned as a copy made under the lock, since the writer's thread may replace the text at any
  // moment.
  return writer->finishError;
}

AVFVideoCodec AVFRecorderWrapper::codecFromString(const std::string &codec) {
  // The match is exact and case-sensitive: "H264" takes the fallback and its warning.
  if (codec == "h264") return AVFVideoCodec::H264;
  if (codec == "hevc") return AVFVideoCodec::HEVC;
  if (codec == "prores" || codec == "prores422") return AVFVideoCodec::ProRes422;
  if (codec == "prores4444") return AVFVideoCodec::ProRes4444;
  ofLogWarning(Module) << "Unsupported codec string: '" << codec << "'. Defaulting to H.264.";
  return AVFVideoCodec::H264;
}

std::pair<int, int> AVFRecorderWrapper::recordedSize(int width, int height) {
  if (height <= 720) return {width, height};
  // For 1922x1080 this gives 1281, which the halving and doubling below turns into 1280. A 1x1440
  // frame gives 0, which setup refuses. Frames of 720 lines or fewer keep their width, even an odd
  // one.
  int scaled = int(720.0f / float(height) * float(width));
  return {scaled / 2 * 2, 720};
}

int64_t AVFRecorderWrapper::averageBitRate(int width, int height) {
  // 1280x720 gives 3,686,400; 640x360 gives 921,600 and is raised to 1,000,000. Widening before
  // the multiplication keeps large sizes from overflowing int.
  return std::clamp<int64_t>(int64_t(width) * height * 4, 1000000, 4000000);
}

std::shared_ptr<AVFRecorder> AVFRecorderWrapper::currentRecorder() const {
  // The copied pointer keeps the recorder alive for the caller even if the writer's thread empties
  // the slot right after.
  std::lock_guard<std::mutex> lock(writer->mutex);
  return writer->recorder;
}

bool AVFRecorderWrapper::setup(const std::string &path, int width, int height, const std::string &codec, float fps) {
  lastError.clear();
  if (isRecording()) {
    setupFailed("Cannot setup while recording.", "already recording");
    return false;
  }
  // A finish under way holds its own writer.
  writer->take();
  auto [scaledWidth, scaledHeight] = recordedSize(width, height);
  if (scaledHeight != height)
    ofLogNotice(Module) << "Scaling from " << width << "x" << height << " to " << scaledWidth << "x" << scaledHeight;
  if (scaledWidth <= 0 || scaledHeight <= 0 || fps <= 0) {
    setupFailed(formatString("Cannot record %dx%d at %g fps.", width, height, double(fps)), "nothing to record");
    return false;
  }
  // Assigned after the checks, so a refused size or rate leaves the previous recording's size,
  // path and length readable.
  outputWidth = scaledWidth;
  outputHeight = scaledHeight;
  frameDuration = 1.0f / fps;
  // Whole frames only: 29.97 becomes 29, and a rate below 1 becomes 0, which the max below lifts
  // to 1.
  frameRate = int(fps);
  framesWritten = 0;
  outputPath = path;
  // Audio belongs to one recorder, so setupAudio has to be called again after each setup.
  audioEnabled = false;

  auto recorder = std::make_shared<AVFRecorder>(path, outputWidth, outputHeight, std::max(frameRate, 1));
  recorder->keepNotesIn(takeNotesFolder());

  AVFVideoSettings settings;
  settings.codec = codecFromString(codec);
  settings.width = outputWidth;
  settings.height = outputHeight;
  settings.averageBitRate = averageBitRate(outputWidth, outputHeight);
  settings.profile = "high";
  settings.level = 41;
  settings.maxKeyFrameInterval = 30;
  settings.expectedSourceFrameRate = fps;
  AVFRecorderError error;
  if (!recorder->setupVideoInput(settings, &error)) {
    setupFailed("AVFRecorder setupVideoInput failed: " + error.localizedDescription, error.localizedDescription);
    return false;
  }
  {
    // Published only once the video input is accepted: after a failed setup the slot is empty and
    // start answers "not set up".
    std::lock_guard<std::mutex> lock(writer->mutex);
    writer->recorder = recorder;
  }
  ofLogNotice(Module) << "Setup complete for file: " << path << " (" << width << "x" << height << " @ " << fps
                      << "fps, codec: " << codec << ")";
  return true;
}

bool AVFRecorderWrapper::setupAudio(float rate, int channels) {
  auto recorder = currentRecorder();
  if (!recorder) {
    ofLogError(Module) << "Cannot setup audio, video not set up.";
    return false;
  }
  if (recorder->isRecording()) {
    ofLogError(Module) << "Cannot setup audio while recording.";
    return false;
  }
  AVFRecorderError error;
  if (!recorder->setupAudioInput(double(rate), channels, &error)) {
    ofLogError(Module) << "Failed to setup audio: " << error.localizedDescription;
    return false;
  }
  // Set only on success, because addAudioSamples refuses samples without it. A failure here is
  // logged but not kept in lastError, and the video can still be recorded.
  audioEnabled = true;
  sampleRate = rate;
  channelCount = channels;
  ofLogNotice(Module) << "Audio setup complete: " << rate << " Hz, " << channels << " channels";
  return true;
}

void AVFRecorderWrapper::setMaxDuration(float seconds) {
  // Compared at each frame, so a change during a recording takes effect, still counted from its
  // start.
  maxDuration = seconds;
  if (seconds > 0)
    ofLogNotice(Module) << "Max duration set to " << seconds << " seconds.";
  else
    ofLogNotice(Module) << "Max duration disabled (unlimited).";
}

void AVFRecorderWrapper::setCompletionHandler(std::function<void(bool, const std::string &)> handler) {
  // start copies the handler for failures, while a maximum-duration stop copies the one set at
  // that moment; setting it before start keeps the two alike.
  completionHandler = std::move(handler);
}

// Not to be swapped during a recording: startTime would come from one clock and the stamps from
// another.
void AVFRecorderWrapper::setClock(std::function<Clock::time_point()> newClock) { clock = std::move(newClock); }

void AVFRecorderWrapper::setupFailed(const std::string &message, const std::string &reason) {
  // The log gets the full message, getLastError the shorter reason.
  ofLogError(Module) << message;
  lastError = reason;
}

bool AVFRecorderWrapper::start() {
  lastError.clear();
  auto recorder = currentRecorder();
  if (!recorder) {
    setupFailed("Cannot start, not set up.", "not set up");
    return false;
  }
  if (recorder->isRecording()) {
    ofLogWarning(Module) << "Already recording.";
    return false;
  }
  // Set before the writer reports recording, so an audio thread that sees it recording reads it.
  startTime = clock();
  framesWritten = 0;
  stopRequested = false;
  // A recording the writer ends by a failure lets go of the writer and is reported like one
  // that stopped at its maximum duration; the handler holds neither this object nor the writer.
  std::weak_ptr<Writer> shared = writer;
  // The raw pointer only identifies the recorder to take. A shared one would make the recorder
  // keep itself alive through its own handler.
  recorder->setFailureHandler([shared, failed = recorder.get(), handler = completionHandler,
                               path = outputPath](const AVFRecorderError *error) {
    ofLogError(Module) << "Recording ended by a failure: " << error->localizedDescription;
    // With the wrapper gone there is no slot to update, but the handler is still called.
    if (auto slot = shared.lock()) {
      // Noted before the handler runs, so the handler can already read the reason through
      // getFinishError.
      slot->ended(error);
      slot->take(failed);
    }
    if (handler) handler(false, path);
  });
  AVFRecorderError error;
  if (!recorder->startRecording(&error)) {
    setupFailed("AVFRecorder startRecording failed: " + error.localizedDescription, error.localizedDescription);
    return false;
  }
  ofLogNotice(Module) << "Recording started.";
  return true;
}

bool AVFRecorderWrapper::isRecording() const {
  auto recorder = currentRecorder();
  return recorder && recorder->isRecording() && !stopRequested;
}

int64_t AVFRecorderWrapper::microsecondsSinceStart(Clock::time_point time) const {
  return std::chrono::duration_cast<std::chrono::microseconds>(time - startTime).count();
}

bool AVFRecorderWrapper::addFrame(const ofPixels &pixels) {
  // readyForFrame comes first because it also ends a recording that has reached its maximum
  // duration, whatever the frame looks like.
  if (!readyForFrame() || !acceptsFrame(pixels, AVFPixelFormat::RGBA)) return false;
  pixelBuffer.data.assign(pixels.getData(), pixels.getData() + size_t(pixels.getWidth()) * pixels.getHeight() * 4);
  return appendFrame(pixels.getWidth(), pixels.getHeight(), AVFPixelFormat::RGBA, clock());
}

bool AVFRecorderWrapper::takeFrame(ofPixels &pixels, Clock::time_point capturedAt, AVFPixelFormat format) {
  if (!readyForFrame() || !acceptsFrame(pixels, format)) return false;
  int width = pixels.getWidth(), height = pixels.getHeight(), channels = pixels.getNumChannels();
  // Sized before the swap so the caller gets back storage that fits the same picture, 3,686,400
  // bytes for 1280x720 RGBA. From the swap on the picture has left pixels, even if the writer then
  // refuses it.
  pixelBuffer.data.resize(size_t(width) * height * channels);
  pixels.swapData(pixelBuffer.data, width, height, channels);
  // An I420 picture is two thirds of the rows its planes take.
  return appendFrame(width, format == AVFPixelFormat::I420 ? height / 3 * 2 : height, format, capturedAt);
}

bool AVFRecorderWrapper::readyForFrame() {
  auto recorder = currentRecorder();
  if (!recorder || !recorder->isRecording() || stopRequested) return false;
  // With a maximum of 10 seconds, a frame handed over at 10,000,000 microseconds stops the
  // recording and is itself refused.
  if (maxDuration > 0 && float(microsecondsSinceStart(clock())) / 1000000.0f >= maxDuration) {
    ofLogNotice(Module) << "Max duration (" << maxDuration << "s) reached. Auto-stopping.";
    // Handler and path are captured by value because this runs on the writer's thread, perhaps
    // after the wrapper is gone. stop sets stopRequested, so later frames return above and do not
    // stop again.
    stop([handler = completionHandler, path = outputPath](bool success) {
      if (handler) handler(success, path);
    });
    return false;
  }
  return true;
}

bool AVFRecorderWrapper::acceptsFrame(const ofPixels &pixels, AVFPixelFormat format) const {
  bool planar = format == AVFPixelFormat::I420;
  int expected = planar ? OF_PIXELS_GRAY : OF_PIXELS_RGBA;
  if (pixels.getPixelFormat() != expected) {
    ofLogError(Module) << "Critical Pixel format mismatch! Expected: " << expected
                       << ", Got: " << pixels.getPixelFormat() << ". Cannot copy.";
    return false;
  }
  int width = pixels.getWidth(), height = pixels.getHeight();
  // A 1280x720 picture in I420 arrives as 1280x1080 grey: 921,600 bytes of Y, then 230,400 each of
  // U and V. Hence the even width and the rows divisible by 3.
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height * pixels.getNumChannels() ||
      (planar && (width % 2 || height % 3))) {
    ofLogError(Module) << "Frame dimensions mismatch. Expected: " << outputWidth << "x" << outputHeight
                       << ", Got: " << width << "x" << height;
    return false;
  }
  return true;
}

bool AVFRecorderWrapper::appendFrame(int width, int height, AVFPixelFormat format, Clock::time_point capturedAt) {
  // Fetched again, since a failure on the writer's thread may have emptied the slot after
  // readyForFrame looked.
  auto recorder = currentRecorder();
  if (!recorder) return false;
  // At the frame's own size: the writer scales it to the recorded size on its thread.
  pixelBuffer.width = width;
  pixelBuffer.height = height;
  pixelBuffer.format = format;
  // For I420 this is the row of the Y plane, one byte a pixel: 1280 bytes at width 1280, against
  // 5120 for RGBA.
  pixelBuffer.bytesPerRow = format == AVFPixelFormat::I420 ? width : width * 4;
  // A frame captured before the start (never expected) is placed at the start.
  int64_t timestamp = std::max<int64_t>(0, microsecondsSinceStart(capturedAt));
  if (!recorder->addPixelBuffer(&pixelBuffer, timestamp)) {
    ofLogError(Module) << "Failed to add frame " << framesWritten;
    return false;
  }
  // Counts only frames the writer took, as the length after a stop is worked out from them.
  ++framesWritten;
  return true;
}

float AVFRecorderWrapper::getRecordingDuration() const {
  if (isRecording()) return float(microsecondsSinceStart(clock())) / 1000000.0f;
  // An estimate from the nominal rate, not from the stamps: 90 frames at 30 fps give 3 seconds,
  // however long they took to arrive.
  return frameDuration * float(framesWritten);
}

bool AVFRecorderWrapper::addAudioSamples(const float *samples, int frameCount) {
  auto recorder = currentRecorder();
  if (!recorder || !recorder->isRecording() || stopRequested || !audioEnabled || frameCount < 1 || !samples) return false;
  // Stamped with the time of this call, on the same scale as the frames, which is what lines sound
  // up with picture.
  return recorder->addAudioSamples(samples, frameCount, microsecondsSinceStart(clock()));
}

bool AVFRecorderWrapper::addAudioBuffer(const std::vector<float> &samples) {
  if (samples.empty() || channelCount <= 0) return false;
  // Samples are interleaved: 1024 in stereo make 512 frames, and an odd one left over is dropped.
  // The check above also prevents a division by zero.
  return addAudioSamples(samples.data(), int(samples.size()) / channelCount);
}

void AVFRecorderWrapper::stop(std::function<void(bool)> onFinished) {
  auto recorder = currentRecorder();
  if (!recorder) {
    ofLogWarning(Module) << "Cannot stop, not initialized.";
    if (onFinished) onFinished(false);
    return;
  }
  if (!recorder->isRecording() || stopRequested) {
    // Nothing was written by this stop: never reported as a finished movie.
    ofLogWarning(Module) << "Cannot stop, not recording.";
    if (onFinished) onFinished(false);
    return;
  }
  ofLogNotice(Module) << "Stopping recording...";
  // Set before the finish is asked for, so frames, audio and a second stop are refused from here
  // on; it stays set until the next start.
  stopRequested = true;
  // The completion keeps the writer (until the file is finished) and the shared slot, never
  // this object, which may be gone by then.
  recorder->finishRecording([shared = writer, recorder, onFinished](const AVFRecorderError *error) mutable {
    if (error)
      ofLogError(Module) << "Recording failed to finalize: "
                         << (error->localizedDescription.empty() ? "Unknown error" : error->localizedDescription);
    else
      ofLogNotice(Module) << "Recording finished successfully.";
    // The reason is stored before onFinished runs, so the callback can read it. The take names
    // this recorder, leaving one from a newer setup in place.
    shared->ended(error);
    shared->take(recorder.get());
    if (onFinished) onFinished(error == nullptr);
  });
}
