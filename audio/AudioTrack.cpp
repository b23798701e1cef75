/*
 * Builds the track list from a folder, taking tempo and name from each file name and leaving out
 * files without a tempo.
 */
#include "audio/AudioTrack.h"

#include "ofFileUtils.h"

#include <algorithm>

std::shared_ptr<AudioTrack> AudioTrack::fromFile(const std::string &fileName, const std::string &path) {
  // Leading blanks, then digits, within the first three characters.
  std::string head = fileName.substr(0, 3);
  // A head of blanks only gives npos, which skips the loop and leaves bpm at 0.
  size_t i = head.find_first_not_of(' ');
  int bpm = 0;
  for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; i++) bpm = bpm * 10 + (head[i] - '0');
  if (bpm == 0) return nullptr;

  // The name starts at the fourth character however many digits came before: "90 Slow.mp3" gives
  // "Slow". Only the last dot ends it.
  std::string name = fileName.substr(std::min<size_t>(3, fileName.size()));
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return std::make_shared<AudioTrack>(AudioTrack{name, path, bpm});
}

std::vector<std::shared_ptr<AudioTrack>> AudioTrack::catalogue(const std::string &folder) {
  std::vector<std::shared_ptr<AudioTrack>> tracks;
  ofDirectory directory(folder);
  directory.listDir();
  for (const auto &file : directory.getFiles()) {
    if (file.isDirectory()) continue;
    if (auto track = fromFile(file.getFileName(), file.getAbsolutePath())) tracks.push_back(track);
  }
  std::sort(tracks.begin(), tracks.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
  return tracks;
}
