#pragma once
#include <memory>
#include <string>
#include <vector>

// A sample track of the bundle's "audio/" folder; its file name starts with the tempo.
struct AudioTrack {
  std::string name;
  std::string path;
  int bpm = 0;

  // "090Slow.mp3" gives the track "Slow" at 90 bpm; a name whose first three characters
  // give no tempo (or 0) gives none.
  static std::shared_ptr<AudioTrack> fromFile(const std::string &fileName, const std::string &path);
  // Every track of the folder, sorted by name byte by byte.
  static std::vector<std::shared_ptr<AudioTrack>> catalogue(const std::string &folder);
};
