#include "sources/AVFRecorderWrapper.h"

#include "ofLog.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {
const char *const Module = "AVFRecorderWrapper";
} // namespace

AVFRecorderWrapper::AVFRecorderWrapper() : writer(std::make_shared<Writer>()) {}

AVFRecorderWrapper::~AVFRecorderWrapper() {
  if (isRecording()) {
    ofLogWarning(Module) << "Destructor called while recording. Stopping recording.";
    stop(nullptr);
  }
  // A finish under way holds the writer until the file is complete.
  std::lock_guard<std::mutex> lock(writer->mutex);
  writer->recorder.reset();
  sws_freeContext(scaler);
}

AVFVideoCodec AVFRecorderWrapper::codecFromString(const std::string &codec) {
  if (codec == "h264") return AVFVideoCodec::H264;
  if (codec == "hevc") return AVFVideoCodec::HEVC;
  if (codec == "prores" || codec == "prores422") return AVFVideoCodec::ProRes422;
  if (codec == "prores4444") return AVFVideoCodec::ProRes4444;
  ofLogWarning(Module) << "Unsupported codec string: '" << codec << "'. Defaulting to H.264.";
  return AVFVideoCodec::H264;
}

std::pair<int, int> AVFRecorderWrapper::recordedSize(int width, int height) {
  if (height <= 720) return {width, height};
  int scaled = int(720.0f / float(height) * float(width));
  return {scaled / 2 * 2, 720};
}

int64_t AVFRecorderWrapper::averageBitRate(int width, int height) {
  return std::clamp<int64_t>(int64_t(width) * height * 4, 1000000, 4000000);
}

std::shared_ptr<AVFRecorder> AVFRecorderWrapper::currentRecorder() const {
  std::lock_guard<std::mutex> lock(writer->mutex);
  return writer->recorder;
}

bool AVFRecorderWrapper::setup(const std::string &path, int width, int height, const std::string &codec, float fps) {
  if (auto recorder = currentRecorder()) {
    if (recorder->isRecording()) {
      ofLogError(Module) << "Cannot setup while recording.";
      return false;
    }
    std::lock_guard<std::mutex> lock(writer->mutex);
    writer->recorder.reset();
  }
  auto [scaledWidth, scaledHeight] = recordedSize(width, height);
  if (scaledHeight != height)
    ofLogNotice(Module) << "Scaling from " << width << "x" << height << " to " << scaledWidth << "x" << scaledHeight;
  if (scaledWidth <= 0 || scaledHeight <= 0 || fps <= 0) {
    ofLogError(Module) << "Cannot record " << width << "x" << height << " at " << fps << " fps.";
    return false;
  }
  outputWidth = scaledWidth;
  outputHeight = scaledHeight;
  frameDuration = 1.0f / fps;
  frameRate = int(fps);
  framesWritten = 0;
  outputPath = path;
  expectedPixelFormat = OF_PIXELS_RGBA;
  audioEnabled = false;

  auto recorder = std::make_shared<AVFRecorder>(path, outputWidth, outputHeight, std::max(frameRate, 1));
  pixelBuffer.width = outputWidth;
  pixelBuffer.height = outputHeight;
  pixelBuffer.bytesPerRow = outputWidth * 4;
  pixelBuffer.format = AVFPixelFormat::RGBA;  // the writer converts RGBA itself: no reordering
  pixelBuffer.data.assign(size_t(pixelBuffer.bytesPerRow) * outputHeight, 0);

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
    ofLogError(Module) << "AVFRecorder setupVideoInput failed: " << error.localizedDescription;
    pixelBuffer.data.clear();
    return false;
  }
  {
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
  audioEnabled = true;
  sampleRate = rate;
  channelCount = channels;
  ofLogNotice(Module) << "Audio setup complete: " << rate << " Hz, " << channels << " channels";
  return true;
}

void AVFRecorderWrapper::setMaxDuration(float seconds) {
  maxDuration = seconds;
  if (seconds > 0)
    ofLogNotice(Module) << "Max duration set to " << seconds << " seconds.";
  else
    ofLogNotice(Module) << "Max duration disabled (unlimited).";
}

void AVFRecorderWrapper::setCompletionHandler(std::function<void(bool, const std::string &)> handler) {
  completionHandler = std::move(handler);
}

void AVFRecorderWrapper::setClock(std::function<Clock::time_point()> newClock) { clock = std::move(newClock); }

bool AVFRecorderWrapper::start() {
  auto recorder = currentRecorder();
  if (!recorder) {
    ofLogError(Module) << "Cannot start, not set up.";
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
  AVFRecorderError error;
  if (!recorder->startRecording(&error)) {
    ofLogError(Module) << "AVFRecorder startRecording failed: " << error.localizedDescription;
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

bool AVFRecorderWrapper::addFrame(const ofPixels &pixels) { return addFrame(pixels, clock()); }

bool AVFRecorderWrapper::addFrame(const ofPixels &pixels, Clock::time_point capturedAt) {
  auto recorder = currentRecorder();
  if (!recorder || !recorder->isRecording() || stopRequested) return false;
  if (maxDuration > 0 && float(microsecondsSinceStart(clock())) / 1000000.0f >= maxDuration) {
    ofLogNotice(Module) << "Max duration (" << maxDuration << "s) reached. Auto-stopping.";
    stop([handler = completionHandler, path = outputPath](bool success) {
      if (handler) handler(success, path);
    });
    return false;
  }
  const AVFPixelBuffer *buffer = copyPixelsToBuffer(pixels);
  if (!buffer) return false;
  // A frame captured before the start (never expected) is placed at the start.
  int64_t timestamp = std::max<int64_t>(0, microsecondsSinceStart(capturedAt));
  if (!recorder->addPixelBuffer(buffer, timestamp)) {
    ofLogError(Module) << "Failed to add frame " << framesWritten;
    return false;
  }
  ++framesWritten;
  return true;
}

const AVFPixelBuffer *AVFRecorderWrapper::copyPixelsToBuffer(const ofPixels &pixels) {
  if (pixelBuffer.data.empty()) {
    ofLogError(Module) << "Pixel buffer pool is not initialized.";
    return nullptr;
  }
  if (pixels.getPixelFormat() != expectedPixelFormat) {
    ofLogError(Module) << "Critical Pixel format mismatch! Expected: " << expectedPixelFormat
                       << ", Got: " << pixels.getPixelFormat() << ". Cannot copy.";
    return nullptr;
  }
  int width = pixels.getWidth(), height = pixels.getHeight();
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height * 4) {
    ofLogError(Module) << "Frame dimensions mismatch. Expected: " << outputWidth << "x" << outputHeight
                       << ", Got: " << width << "x" << height;
    return nullptr;
  }
  if (width == outputWidth && height == outputHeight) {
    std::memcpy(pixelBuffer.data.data(), pixels.getData(), pixelBuffer.data.size());
    return &pixelBuffer;
  }
  // Another size (the window moved to another node, or a new output resolution): scaled
  // bilinearly straight into the buffer.
  if (!scaler || scalerWidth != width || scalerHeight != height) {
    sws_freeContext(scaler);
    scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, outputWidth, outputHeight, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                            nullptr, nullptr, nullptr);
    scalerWidth = width;
    scalerHeight = height;
  }
  if (!scaler) {
    ofLogError(Module) << "Cannot scale " << width << "x" << height << " to " << outputWidth << "x" << outputHeight;
    return nullptr;
  }
  const uint8_t *source[1] = {pixels.getData()};
  int sourceStride[1] = {width * 4};
  uint8_t *target[1] = {pixelBuffer.data.data()};
  int targetStride[1] = {pixelBuffer.bytesPerRow};
  sws_scale(scaler, source, sourceStride, 0, height, target, targetStride);
  return &pixelBuffer;
}

float AVFRecorderWrapper::getRecordingDuration() const {
  if (isRecording()) return float(microsecondsSinceStart(clock())) / 1000000.0f;
  return frameDuration * float(framesWritten);
}

bool AVFRecorderWrapper::addAudioSamples(const float *samples, int frameCount) {
  auto recorder = currentRecorder();
  if (!recorder || !recorder->isRecording() || stopRequested || !audioEnabled || frameCount < 1 || !samples) return false;
  return recorder->addAudioSamples(samples, frameCount, microsecondsSinceStart(clock()));
}

bool AVFRecorderWrapper::addAudioBuffer(const std::vector<float> &samples) {
  if (samples.empty() || channelCount <= 0) return false;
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
  stopRequested = true;
  // The completion keeps the writer (until the file is finished) and the shared slot, never
  // this object, which may be gone by then.
  recorder->finishRecording([shared = writer, recorder, onFinished](const AVFRecorderError *error) mutable {
    if (error)
      ofLogError(Module) << "Recording failed to finalize: "
                         << (error->localizedDescription.empty() ? "Unknown error" : error->localizedDescription);
    else
      ofLogNotice(Module) << "Recording finished successfully.";
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->recorder == recorder) shared->recorder.reset();
    }
    if (onFinished) onFinished(error == nullptr);
  });
}
