#pragma once
#include "ofVideoPlayer.h"
#include "params/Parameter.h"
#include "sources/VideoSource.h"

#include <memory>
#include <string>

// Plays a movie file: keeps the playhead inside the playback range ("start" and "end" of the
// settings), looping back to its start or, with Boomerang, playing back and forth.
class FileSource : public VideoSource {
public:
  FileSource(std::string id, std::string sourceName, std::string path, VideoSourceType type = VideoSourceTypeFile);

  void drawSettings() override;
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Restores path, name, sound, boomerang and range; the id (the service's key) stays.
  void load(nlohmann::json j) override;
  void teardown() override;

  // Takes the settings' range and sends the player to its start unless it is inside it.
  void applyPlaybackRange();
  // After the player's update: the range's ends, and the Position parameter in both directions.
  void updatePlayback();
  bool muted() const { return mute->boolValue; }
  void setMuted(bool muted);

  std::string path;
  ofVideoPlayer player;
  std::shared_ptr<Parameter> volume;
  std::shared_ptr<Parameter> position;
  std::shared_ptr<Parameter> boomerang;
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> mute;
  bool playing = false;
  float lastPosition = 0;
  float rangeStart = 0;
  float rangeEnd = 1;
  bool movingForward = true;

private:
  // The volume the player should have now: nothing while muted.
  float audibleVolume() const { return muted() ? 0.0f : volume->value; }
  uint64_t drawCountAfterPicture = UINT64_MAX;
};
