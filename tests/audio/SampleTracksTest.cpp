// The sample tracks that the build generates into data/audio: the catalogue lists them with
// the tempo of their names, and the beat detector hears that tempo in them.
#include "audio/AudioTrack.h"
#include "audio/BeatDetector.h"
#include "audio/FileAudioSource.h"
#include "support/SourcePaths.h"
#include "support/TempFolder.h"
#include "support/TestWav.h"

#include <cmath>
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

// The tempo the beat tracker hears in a track that loops: 174 comes out at half, 87.
float heardTempo(const AudioTrack &track) {
  return track.bpm > 160 ? track.bpm / 2.0f : static_cast<float>(track.bpm);
}

// The tempo the sample-track source detects after playing the track for 30 seconds through its
// own output callback, its stream stopped so the test hands it the buffers.
float tempoThroughTheSource(const std::shared_ptr<AudioTrack> &track) {
  FileAudioSource source;
  source.track = track;
  source.setup();
  EXPECT_TRUE(source.active) << track->path;
  source.stream.stop();
  source.seek(0.0f);
  ofSoundBuffer out;
  out.allocate(512, 1);
  testing::internal::CaptureStdout();
  for (int buffer = 0; buffer < 30 * 44100 / 512; buffer++) source.fillOutputBuffer(out);
  testing::internal::GetCapturedStdout();
  source.syncAnalysis();
  return source.detectedBpm;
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
    // Played in a loop, as the sample-track source does.
    float expected = heardTempo(*track);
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

// The drum loops fall quiet between hits, and a track played softly more so: buffers that the
// silence gate keeps from the analysis still count on the beat detector's clock.
TEST(SampleTracks, ThroughTheSampleTrackSourceLoudOrQuietTheyKeepTheirTempo) {
  auto tracks = AudioTrack::catalogue(sourceDir() + "/data/audio");
  ASSERT_EQ(tracks.size(), 3u);
  for (const auto &track : tracks) EXPECT_NEAR(tempoThroughTheSource(track), heardTempo(*track), 1.5f) << track->name;

  // The same loop 30 dB down.
  TempFolder folder;
  auto quiet = std::make_shared<AudioTrack>(*tracks[2]);
  auto samples = readWav(quiet->path);
  for (float &sample : samples) sample *= std::pow(10.0f, -30.0f / 20.0f);
  quiet->path = folder.path() + "/quiet.wav";
  writeWav(quiet->path, samples, 1, 44100);
  EXPECT_NEAR(tempoThroughTheSource(quiet), heardTempo(*quiet), 1.5f) << "30 dB quieter";
}

} // namespace
