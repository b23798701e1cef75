#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

// What a movie file holds, read back with FFmpeg independently of the writer.
struct ProbedMovie {
  bool opened = false;
  std::string majorBrand;
  AVCodecID videoCodec = AV_CODEC_ID_NONE;
  int width = 0, height = 0;
  double duration = 0;
  std::vector<std::array<int, 3>> centreColours;  // RGB at the centre of every decoded frame
  std::vector<int64_t> pts;
  AVCodecID audioCodec = AV_CODEC_ID_NONE;
  int audioChannels = 0;
  int audioSampleRate = 0;
  // With keepFrames: every decoded frame as RGB rows, top row first.
  std::vector<std::vector<uint8_t>> frames;
  // RGB at (x, y) of a kept frame.
  std::array<int, 3> pixelAt(size_t frame, int x, int y) const;
};

ProbedMovie probeMovie(const std::string &path, bool keepFrames = false);
