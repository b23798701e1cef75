#pragma once
#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>
#include <vector>

// A private PulseAudio server with one null sink, "vestrel_test", reached through PULSE_SERVER
// while the object lives. Its monitor, "vestrel_test.monitor", is the server's default input.
class PulseServer {
public:
  PulseServer();
  ~PulseServer();
  PulseServer(const PulseServer &) = delete;
  PulseServer &operator=(const PulseServer &) = delete;

  // Whether pulseaudio and pacat are there to run one.
  static bool installed();

  // The server answers and offers its default input.
  bool ready = false;

private:
  TempFolder folder;
  pid_t pid = -1;
  std::string previous;
};

// Plays mono float samples at 44100 Hz into the current server's default sink with pacat, at a
// short latency so the sink's monitor hears them within a fraction of a second; stops at
// destruction.
class PulsePlayback {
public:
  explicit PulsePlayback(const std::vector<float> &samples);
  ~PulsePlayback();
  PulsePlayback(const PulsePlayback &) = delete;
  PulsePlayback &operator=(const PulsePlayback &) = delete;

private:
  TempFolder folder;
  pid_t pid = -1;
};
