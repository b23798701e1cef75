/*
 * Decodes a whole sound file into interleaved floats through libsndfile, clearing the previous
 * sound first so that a failed load leaves the object empty.
 */
#include "ofxAudioFile.h"

#include "ofLog.h"

#include <sndfile.h>

bool ofxAudioFile::load(const std::string &path) {
  samples.clear();
  frames = 0;
  channelCount = 0;
  rate = 0;
  SF_INFO info{};
  SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    ofLogError("ofxAudioFile") << "cannot open " << path << ": " << sf_strerror(nullptr);
    return false;
  }
  if (info.channels <= 0 || info.frames <= 0 || info.samplerate <= 0) {
    ofLogError("ofxAudioFile") << path << " holds no samples";
    sf_close(file);
    return false;
  }
  // A frame holds one sample per channel, so 1000 stereo frames take 2000 floats.
  std::vector<float> decoded(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_count_t read = sf_readf_float(file, decoded.data(), info.frames);
  sf_close(file);
  if (read <= 0) {
    ofLogError("ofxAudioFile") << "cannot decode " << path;
    return false;
  }
  // Fewer frames may be decoded than the header announced; the unfilled tail is cut so that
  // samples and frames agree.
  decoded.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  samples = std::move(decoded);
  frames = static_cast<uint64_t>(read);
  channelCount = info.channels;
  rate = static_cast<uint32_t>(info.samplerate);
  if (verbose)
    ofLogVerbose("ofxAudioFile") << "loaded " << path << ": " << frames << " frames, " << channelCount << " channels, "
                                 << rate << " Hz";
  return true;
}
