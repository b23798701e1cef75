/*
 * Fills a temporary folder with files and checks which of them become tracks, and with what tempo
 * and name.
 */
#include "audio/AudioTrack.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(AudioTrack, CatalogueTakesTempoAndNameFromTheFileNameSortedByName) {
  TempFolder folder;
  // The first three characters give the tempo and the rest the name: "95 Two" yields 95 and "Two",
  // while "120 Funky" keeps its space. Prefixes without a positive number are left out.
  for (const char *name : {"090Slow.mp3", "120 Funky.wav", "000Nothing.wav", "abcNoTempo.wav", "95 Two.flac",
                           " 80Blank lead.ogg", "174Drum and Bass"})
    folder.write(name, "x");
  std::filesystem::create_directory(folder.path() + "/100Folder");

  auto tracks = AudioTrack::catalogue(folder.path());
  std::vector<std::tuple<std::string, int>> got;
  for (const auto &track : tracks) got.emplace_back(track->name, track->bpm);
  std::vector<std::tuple<std::string, int>> expected = {
      {" Funky", 120}, {"Blank lead", 80}, {"Drum and Bass", 174}, {"Slow", 90}, {"Two", 95}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(tracks[0]->path, std::filesystem::path(folder.path()) / "120 Funky.wav");

  EXPECT_TRUE(AudioTrack::catalogue(folder.path() + "/missing").empty());
}
