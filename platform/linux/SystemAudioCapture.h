#pragma once
#include <functional>
#include <string>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

// Records what the computer plays: the monitor of the default output of the PulseAudio server
// (PipeWire's PulseAudio service answers alike), as interleaved stereo 32-bit floats. Samples
// arrive on the client library's own thread.
class SystemAudioCapture {
public:
  using Callback = std::function<void(const float *samples, size_t frames, unsigned channels, unsigned rate)>;

  ~SystemAudioCapture();

  // Connects and starts recording; false (with `error` set) when no server or monitor is there.
  bool start(Callback callback);
  // After stop no callback runs any more.
  void stop();
  unsigned sampleRate() const { return rate; }
  const std::string &lastError() const { return error; }

  static constexpr unsigned channels = 2;

private:
  static void onContextState(pa_context *context, void *user);
  static void onStreamState(pa_stream *stream, void *user);
  static void onRead(pa_stream *stream, size_t bytes, void *user);

  pa_threaded_mainloop *mainloop = nullptr;
  pa_context *context = nullptr;
  pa_stream *stream = nullptr;
  Callback callback;
  unsigned rate = 48000;
  std::string error;
};
