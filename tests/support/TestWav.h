#pragma once
#include <string>
#include <vector>

// Writes interleaved float samples as a 16-bit PCM WAV file.
void writeWav(const std::string &path, const std::vector<float> &samples, int channels, int sampleRate);
