// Renders the bundle's sample tracks: short drum loops synthesised from a fixed pattern at the
// tempo that begins each file name, written as 16-bit mono WAV files into <data>/audio/.
// Usage: generate-sample-tracks <data folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;

// The steps string must hold at least 16 characters, since render reads it modulo 16 and repeats
// that one bar.
struct Pattern {
  const char *fileName;
  double bpm;
  int bars;
  // 16 steps per bar: 'k' kick, 's' snare, 'h' closed hat, 'o' open hat, 'b' kick and hat, '.' rest.
  const char *steps;
};

const Pattern patterns[] = {
    {"090Boom Bap.wav", 90, 4, "b.h.s.hkh.b.s.h."},
    {"120Four on the Floor.wav", 120, 6, "k.o.ksohk.o.ksoh"},
    {"174Drum and Bass.wav", 174, 8, "b.h.s.h.h.b.s.hh"},
};

// Shared by all hits of all tracks and never reseeded, so the order of the calls decides the
// bytes, and a fixed start repeats them on each run. It must not be zero, a value this generator
// can never leave.
uint32_t noiseState = 0x9e3779b9u;
float noise() {
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

void addKick(std::vector<float> &out, size_t at) {
  double phase = 0.0;
  for (size_t i = 0; i < rate * 35 / 100 && at + i < out.size(); i++) {
    double t = static_cast<double>(i) / rate;
    // The pitch falls from 158 Hz towards 48 Hz, so the phase is summed sample by sample;
    // multiplying the current frequency by t would bend the sweep.
    phase += 2.0 * M_PI * (48.0 + 110.0 * std::exp(-t * 28.0)) / rate;
    out[at + i] += static_cast<float>(0.9 * std::exp(-t * 7.0) * std::sin(phase));
  }
}

void addSnare(std::vector<float> &out, size_t at) {
  for (size_t i = 0; i < rate / 4 && at + i < out.size(); i++) {
    double t = static_cast<double>(i) / rate;
    out[at + i] += static_cast<float>(0.45 * std::exp(-t * 18.0) * noise() +
                                      0.35 * std::exp(-t * 22.0) * std::sin(2.0 * M_PI * 185.0 * t));
  }
}

// A larger decay gives a shorter hat: at 70 the level falls to about a third in 14 ms, at 14 in 71
// ms.
void addHat(std::vector<float> &out, size_t at, double decay, float level) {
  float previous = 0.0f;
  for (size_t i = 0; i < rate / 5 && at + i < out.size(); i++) {
    double t = static_cast<double>(i) / rate;
    float n = noise();
    out[at + i] += static_cast<float>(level * std::exp(-t * decay)) * (n - previous);  // high-passed
    previous = n;
  }
}

std::vector<float> render(const Pattern &pattern) {
  // A step is a sixteenth note: 0.125 s at 120 bpm, so six bars last 12 s, or 529200 samples.
  double stepSeconds = 60.0 / pattern.bpm / 4.0;
  auto length = static_cast<size_t>(std::llround(stepSeconds * 16 * pattern.bars * rate));
  // The extra half second holds the tails of the last hits; the longest hit, the kick, lasts 0.35
  // s.
  std::vector<float> out(length + rate / 2, 0.0f);
  for (int step = 0; step < 16 * pattern.bars; step++) {
    // Rounded from the start of the track each time, so errors do not add up: at 174 bpm a step is
    // about 3801.72 samples.
    auto at = static_cast<size_t>(std::llround(step * stepSeconds * rate));
    switch (pattern.steps[step % 16]) {
    case 'b':
      addHat(out, at, 70.0, 0.12f);
      [[fallthrough]];
    case 'k':
      addKick(out, at);
      break;
    case 's':
      addSnare(out, at);
      break;
    case 'h':
      addHat(out, at, 70.0, 0.12f);
      break;
    case 'o':
      addHat(out, at, 14.0, 0.1f);
      break;
    default:
      break;
    }
  }
  // The tail of the last hits wraps to the start, so the loop has no seam.
  for (size_t i = length; i < out.size(); i++) out[i - length] += out[i];
  out.resize(length);
  // Overlapping hits can sum above 1; tanh bends them smoothly and keeps the output within 0.9. It
  // comes after the wrap so that the added tails are limited too.
  for (size_t i = 0; i < out.size(); i++) out[i] = std::tanh(out[i] * 1.1f) * 0.9f;
  return out;
}

// Writes the low byte first, as WAV requires, whatever the machine's own byte order.
void put16(std::ofstream &file, uint16_t v) { file.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream &file, uint32_t v) {
  put16(file, static_cast<uint16_t>(v & 0xffff));
  put16(file, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path &path, const std::vector<float> &samples) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::ofstream file(temporary, std::ios::binary);
  auto bytes = static_cast<uint32_t>(samples.size() * 2);
  file.write("RIFF", 4);
  // The RIFF size leaves out its own first eight bytes: 36 of the remaining header plus the
  // samples.
  put32(file, 36 + bytes);
  file.write("WAVEfmt ", 8);
  put32(file, 16);
  put16(file, 1);  // PCM
  put16(file, 1);  // mono
  put32(file, rate);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must agree with
  // 16-bit mono.
  put32(file, rate * 2);
  put16(file, 2);
  put16(file, 16);
  file.write("data", 4);
  put32(file, bytes);
  // The cast to unsigned keeps the bit pattern of negative samples: -1 is stored as 0xffff.
  for (float s : samples) put16(file, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  // Closed before the check, so an error in the last flush also counts and the temporary file is
  // not renamed.
  file.close();
  if (!file) return false;
  std::filesystem::rename(temporary, path);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio";
  std::filesystem::create_directories(folder);
  for (const auto &pattern : patterns) {
    // The first failure ends the run; tracks already written stay.
    if (!writeWav(folder / pattern.fileName, render(pattern))) {
      std::fprintf(stderr, "Could not write %s\n", (folder / pattern.fileName).c_str());
      return 1;
    }
  }
  return 0;
}
