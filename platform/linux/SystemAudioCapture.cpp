/*
 * Records through PulseAudio's threaded main loop, whose thread runs the static callbacks with the
 * object as user. start connects the context, then the stream, sleeping until a state callback
 * signals a change; onRead then passes the samples on. stop takes it all down in reverse, also
 * after a failed start.
 */
#include "platform/linux/SystemAudioCapture.h"

#include <pulse/pulseaudio.h>

SystemAudioCapture::~SystemAudioCapture() { stop(); }

void SystemAudioCapture::onContextState(pa_context *, void *user) {
  pa_threaded_mainloop_signal(static_cast<SystemAudioCapture *>(user)->mainloop, 0);
}

void SystemAudioCapture::onStreamState(pa_stream *, void *user) {
  pa_threaded_mainloop_signal(static_cast<SystemAudioCapture *>(user)->mainloop, 0);
}

void SystemAudioCapture::onRead(pa_stream *stream, size_t, void *user) {
  auto *self = static_cast<SystemAudioCapture *>(user);
  const void *data = nullptr;
  size_t bytes = 0;
  while (pa_stream_readable_size(stream) > 0) {
    // Zero bytes means nothing was peeked, so nothing may be dropped. A hole has a size but no
    // data, and must be dropped to get past it.
    if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
    // A hole in the stream comes without data: nothing to analyse.
    if (data && self->callback)
      self->callback(static_cast<const float *>(data), bytes / (sizeof(float) * channels), channels, self->rate);
    pa_stream_drop(stream);
  }
}

bool SystemAudioCapture::start(Callback newCallback) {
  stop();
  callback = std::move(newCallback);
  mainloop = pa_threaded_mainloop_new();
  context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Vestrel");
  pa_context_set_state_callback(context, &SystemAudioCapture::onContextState, this);
  pa_threaded_mainloop_lock(mainloop);
  bool ok = pa_threaded_mainloop_start(mainloop) >= 0 &&
            pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
  // The wait gives up the lock while it sleeps, so the loop's thread can run and signal; holding
  // it from check to wait means no change is missed.
  while (ok) {
    pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state)) ok = false;
    else pa_threaded_mainloop_wait(mainloop);
  }
  if (ok) {
    pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, rate, channels};
    stream = pa_stream_new(context, "System Audio", &spec, nullptr);
    pa_stream_set_state_callback(stream, &SystemAudioCapture::onStreamState, this);
    pa_stream_set_read_callback(stream, &SystemAudioCapture::onRead, this);
    // 512 frames a fragment keeps the analysis close behind what is heard.
    pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(-1), static_cast<uint32_t>(512 * sizeof(float) * channels)};
    // The fragment is 512 * 4 * 2 = 4096 bytes, about 10.7 ms at 48000 Hz.
    ok = pa_stream_connect_record(stream, "@DEFAULT_MONITOR@", &attr, PA_STREAM_ADJUST_LATENCY) >= 0;
    while (ok) {
      pa_stream_state_t state = pa_stream_get_state(stream);
      if (state == PA_STREAM_READY) break;
      if (!PA_STREAM_IS_GOOD(state)) ok = false;
      else pa_threaded_mainloop_wait(mainloop);
    }
  }
  // Read before stop releases the context that holds the error.
  if (!ok) error = pa_strerror(pa_context_errno(context));
  pa_threaded_mainloop_unlock(mainloop);
  if (!ok) stop();
  return ok;
}

void SystemAudioCapture::stop() {
  if (!mainloop) return;
  pa_threaded_mainloop_lock(mainloop);
  if (stream) {
    // With the lock held no callback is running, and once cleared none can start with this
    // pointer.
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
  }
  pa_context_set_state_callback(context, nullptr, nullptr);
  pa_context_disconnect(context);
  pa_threaded_mainloop_unlock(mainloop);
  // Waits for the loop's thread to end, so the lock must be free by now.
  pa_threaded_mainloop_stop(mainloop);
  pa_context_unref(context);
  context = nullptr;
  pa_threaded_mainloop_free(mainloop);
  mainloop = nullptr;
}
