// The sample tracks that the build generates into data/audio: the catalogue lists them with
// the tempo of their names, and the beat detector hears that tempo in them.
#include "audio/AudioTrack.h"
#include "audio/BeatDetector.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The generator writes plain 16-bit mono PCM with a 44-byte header.
std::vector<float> readWav(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  std::vector<float> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8) /
                      32768.0f);
  return samples;
}

TEST(SampleTracks, CatalogueListsTheGeneratedTracksAndTheirTempoIsHeard) {
  auto tracks = AudioTrack::catalogue(sourceDir() + "/data/audio");
  std::vector<std::pair<std::string, int>> listed;
  for (const auto &track : tracks) listed.emplace_back(track->name, track->bpm);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{
                        {"Boom Bap", 90}, {"Drum and Bass", 174}, {"Four on the Floor", 120}}));

  for (const auto &track : tracks) {
    auto samples = readWav(track->path);
    ASSERT_GT(samples.size(), 44100u * 8) << track->name;
    // Played in a loop, as the sample-track source does; 174 comes out at half, 87.
    float expected = track->bpm > 160 ? track->bpm / 2.0f : static_cast<float>(track->bpm);
    BeatDetector detector(512, 44100.0f);
    BeatEstimate estimate;
    testing::internal::CaptureStdout();
    for (int round = 0; round < 3; round++)
      for (size_t offset = 0; offset + 512 <= samples.size(); offset += 512)
        estimate = detector.processAudio({samples.begin() + static_cast<std::ptrdiff_t>(offset),
                                          samples.begin() + static_cast<std::ptrdiff_t>(offset + 512)});
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(estimate.bpm, expected, 1.5f) << track->name;
  }
}

} // namespace
