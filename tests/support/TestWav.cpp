/*
 * Writes WAV fixtures through libsndfile, throwing when the file cannot be opened.
 */
#include "support/TestWav.h"

#include <sndfile.h>
#include <stdexcept>

void writeWav(const std::string &path, const std::vector<float> &samples, int channels, int sampleRate) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = sampleRate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error("cannot write " + path);
  // Counted in frames: 8 stereo samples are 4 frames.
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels)));
  sf_close(file);
}
