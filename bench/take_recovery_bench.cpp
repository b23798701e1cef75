// The time a start takes to recover a take that a killed run left, with what a power cut may
// leave after its whole fragments: nothing, blocks the file system never wrote (holes, as after
// a cut on a file system that set the size before the data reached the disk), or zeros written.
// Prints one line per case:
//   recovery tail=<none|unwritten|zeros> tail_mib=<size> start_ms=<median> placed=<yes|no>
// start_ms: the median over the rounds of the start's recovery of the take (warm cache); placed:
// whether the take went under its name as its whole fragments. The short mode uses small tails.
#include "BenchRun.h"
#include "platform/linux/AVFRecorder.h"
#include "platform/linux/MovieBoxes.h"
#include "platform/linux/TakeNote.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t wholeSampleBoxes(const std::string &path) {
  std::vector<MovieBox> boxes = readTopLevelBoxes(path);
  return size_t(std::count_if(boxes.begin(), boxes.end(), [](const MovieBox &box) { return box.type == "mdat"; }));
}

// A child records a noisy take in fragments of ten pictures and is killed once its part holds
// five whole ones; the part's path, or empty when it did not come to that.
std::string killedTakePart(const std::string &take, const std::string &notes) {
  pid_t child = fork();
  if (child == 0) {
    AVFRecorder recorder(take, 320, 240, 30);
    recorder.keepNotesIn(notes);
    AVFVideoSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.averageBitRate = 20000000;
    settings.maxKeyFrameInterval = 10;
    settings.expectedSourceFrameRate = 30;
    if (!recorder.setupVideoInput(settings, nullptr) || !recorder.startRecording(nullptr)) _exit(2);
    AVFPixelBuffer buffer;
    buffer.width = 320;
    buffer.height = 240;
    buffer.bytesPerRow = 320 * 4;
    buffer.format = AVFPixelFormat::RGBA;
    uint32_t noise = 1;
    for (int i = 0; i < 90; ++i) {
      buffer.data.resize(size_t(buffer.bytesPerRow) * 240);  // the recorder takes the pixels it was given
      for (uint8_t &byte : buffer.data) byte = uint8_t((noise = noise * 1664525u + 1013904223u) >> 24);
      if (!recorder.addPixelBuffer(&buffer, int64_t(i) * 1000000 / 30)) _exit(2);
    }
    pause();
    _exit(0);
  }
  std::string part;
  for (int wait = 0; wait < 1200 && part.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const auto &entry : fs::directory_iterator(fs::path(take).parent_path()))
      if (entry.path().extension() == ".part" && wholeSampleBoxes(entry.path().string()) >= 5)
        part = entry.path().string();
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return part;
}
} // namespace

int main() {
  BenchRun run;
  std::string take = run.home + "/take.mov", notes = run.home + "/notes";
  std::string part = killedTakePart(take, notes);
  std::string note;
  for (const auto &entry : fs::directory_iterator(notes))
    if (entry.path().extension() == ".json") note = entry.path().string();
  if (part.empty() || note.empty()) {
    std::fprintf(stderr, "the recording child left no part with five whole fragments and its note\n");
    return 1;
  }
  std::string why;
  PartEnds ends;
  readPartContents(part, why, &ends);
  const std::string fragments = readFile(part).substr(0, ends.wholeFragments), noted = readFile(note);

  struct Tail {
    const char *kind;
    uint64_t mib;
  };
  std::vector<Tail> tails = {{"none", 0}, {"unwritten", run.amount<uint64_t>(1024, 64)},
                             {"unwritten", run.amount<uint64_t>(8192, 256)}, {"zeros", run.amount<uint64_t>(256, 4)}};
  const int rounds = run.amount(5, 1);
  for (const Tail &tail : tails) {
    std::vector<double> times;
    bool placed = true;
    for (int round = 0; round < rounds; ++round) {
      fs::remove(take);
      std::ofstream(part, std::ios::binary | std::ios::trunc) << fragments;
      std::ofstream(note, std::ios::binary | std::ios::trunc) << noted;
      if (std::string(tail.kind) == "zeros") {
        std::ofstream out(part, std::ios::binary | std::ios::app);
        std::string block(1 << 20, '\0');
        for (uint64_t i = 0; i < tail.mib; ++i) out << block;
      } else {
        fs::resize_file(part, fragments.size() + (tail.mib << 20));
      }
      auto start = std::chrono::steady_clock::now();
      TakeNote::recoverLeftTakes(notes);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      std::error_code ec;
      placed = placed && !fs::exists(part) && fs::file_size(take, ec) == fragments.size();
    }
    std::sort(times.begin(), times.end());
    run.figure("recovery tail=%s tail_mib=%llu start_ms=%.1f placed=%s\n", tail.kind,
               static_cast<unsigned long long>(tail.mib), times[times.size() / 2], placed ? "yes" : "no");
  }
  return 0;
}
