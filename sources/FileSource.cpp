#include "sources/FileSource.h"

#include "JsonReader.h"
#include "core/Formatting.h"
#include "ofFbo.h"
#include "params/VideoSourceSettings.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <cmath>
#include <imgui.h>

namespace {
// Positions count as reached within a hundredth of the movie.
bool within(double a, double b) { return std::abs(a - b) < 0.01; }
} // namespace

FileSource::FileSource(std::string id, std::string sourceName, std::string path, VideoSourceType type)
    : VideoSource(std::move(id), std::move(sourceName), type), path(std::move(path)),
      volume(std::make_shared<Parameter>("Volume", 0.5f, 0.0f, 1.0f)),
      position(std::make_shared<Parameter>("Position", 0.0f, 0.0f, 1.0f)),
      boomerang(std::make_shared<Parameter>("Boomerang", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 2.0f)),
      mute(std::make_shared<Parameter>("Mute", 0.0f, 0.0f, 1.0f)) {
  // Pictures go from the player's pixels straight into fbo.
  player.setUseTexture(false);
}

void FileSource::setMuted(bool muted) {
  mute->setBoolValue(muted);
  player.setVolume(audibleVolume());
}

void FileSource::applyPlaybackRange() {
  rangeStart = settings->start->value;
  rangeEnd = settings->end->value;
  float current = player.getPosition();
  if (!(current > rangeStart && current < rangeEnd)) {
    player.stop();
    player.setPosition(rangeStart);
    position->setValue(rangeStart);
    lastPosition = rangeStart;
  }
  player.play();
}

void FileSource::setup() {
  // Allocated whatever happens below: a source without a movie shows black and is not set
  // up again every frame.
  allocateFrames();
  if (path.empty()) {
    logMessage("FileSource::setup() - path is empty, skipping");
    return;
  }
  applyPlaybackRange();
  player.setPixelFormat(OF_PIXELS_RGB);
  bool loaded = player.load(path);
  logMessage("FileSource::setup() - loaded %s from path: %s", loaded ? "successfully" : "FAILED", path.c_str());
  player.setPosition(rangeStart);
  player.play();
  // A muted source starts silent.
  player.setVolume(audibleVolume());
  player.setLoopState(OF_LOOP_NORMAL);
  playing = true;
  position->setValue(settings->start->value);
  lastPosition = rangeStart;
}

void FileSource::saveFrame() {
  if (!frameMatchesOutput()) setup();
  float wanted = movingForward ? speed->value : -speed->value;
  if (player.getSpeed() != wanted) player.setSpeed(wanted);
  // The source does its own looping.
  player.setLoopState(OF_LOOP_NONE);
  player.update();
  updatePlayback();
  // fbo keeps the raw picture until the next one; it is shown again only when something else
  // drew into fbo since (a new allocation, the built-in effects).
  if (player.isFrameNew() || fbo->getDrawCount() != drawCountAfterPicture) {
    showPicture(player.getPixels());
    drawCountAfterPicture = fbo->getDrawCount();
  }
}

void FileSource::updatePlayback() {
  if (!player.isLoaded()) return;
  double current = player.getPosition();
  bool done = player.getIsMovieDone();
  // A movie that ran out going backward has reached its start, not its end. A frame step
  // longer than the tolerance still counts when the playhead crossed the mark since last frame.
  bool atEnd = within(current, rangeEnd) || (done && movingForward) ||
               (movingForward && lastPosition < rangeEnd && current > rangeEnd);
  bool atStart = within(current, rangeStart) || (done && !movingForward) ||
                 (!movingForward && lastPosition > rangeStart && current < rangeStart);
  bool bouncing = boomerang->boolValue;

  if (atEnd && !(bouncing && !movingForward && atStart)) {
    if (bouncing && player.getSpeed() > 0 && movingForward) {
      logDebug("Boomeranging");
      player.setPosition(rangeEnd);
      player.setSpeed(-speed->value);
      player.play();
      movingForward = false;
      if (!player.isPlaying()) player.play();
    } else if (bouncing) {
      if (!player.isPlaying()) player.play();
    } else {
      logDebug("Moving to %f", rangeStart);
      position->setValue(rangeStart);
      lastPosition = rangeStart;
      player.setPosition(rangeStart);
      player.play();
      if (!player.isPlaying()) player.play();
    }
    return;
  }
  if (atStart && !movingForward && bouncing) {
    player.setPosition(rangeStart);
    // The next frame gives the player the Speed value again.
    player.setSpeed(1);
    player.play();
    movingForward = true;
    return;
  }
  if (!player.isPlaying() && playing) player.play();
  if (std::abs(lastPosition - position->value) > 0.01) {
    logMessage("Moving slider");
    lastPosition = position->value;
    player.setPosition(lastPosition);
    player.play();
  } else {
    lastPosition = player.getPosition();
    position->setValue(lastPosition);
  }
}

void FileSource::drawSettings() {
  // Volume reaches the player whenever the panel is drawn.
  if (!muted()) player.setVolume(volume->value);
  float width = ImGui::GetContentRegionAvail().x - 100;
  CommonViews::FloatSlider("Volume", "##volume", volume, width);
  ImGui::SameLine();
  if (CommonViews::IconButton(mute->paramId, muted() ? "unmute.png" : "mute.png", false, 25, 25, 2, 2))
    setMuted(!muted());

  if (CommonViews::PlaybackSlider(position, player.getDuration(), width)) applyPlaybackRange();
  ImGui::SameLine();
  if (CommonViews::PlayPauseButton("##filePlayPause", playing, 25, 25, 7.5f, 7.5f)) {
    playing = !playing;
    player.setPaused(!playing);
    if (playing) player.play();
  }

  ImGui::NewLine();
  ImGui::Dummy(ImVec2(0, 10));
  CommonViews::Title("Range");
  bool pending = settings->start->value != rangeStart || settings->end->value != rangeEnd;
  CommonViews::PlaybackRangeSlider("Playback Range", "##playbackRange", settings->start, settings->end, pending,
                                   player.getDuration());
  if (pending && ImGui::Button("Apply Ranges")) applyPlaybackRange();
}

nlohmann::json FileSource::serialize() {
  nlohmann::json j = commonJson(settings);
  j["path"] = path;
  j["mute"] = muted();
  j["volume"] = volume->value;
  j["boomerang"] = boomerang->boolValue;
  return j;
}

void FileSource::load(nlohmann::json j) {
  if (!j.is_object()) return;
  if (j.contains("path")) {
    path = j["path"].get<std::string>();
    VideoSourceService::getService()->resolveSecurityScopedBookmark(path);
  }
  if (j.contains("sourceName")) sourceName = j["sourceName"].get<std::string>();
  if (j.contains("mute")) setMuted(j["mute"].get<bool>());
  if (j.contains("volume")) volume->setValue(JsonReader::floatValue(j["volume"]));
  if (j.contains("settings")) settings->load(j["settings"]);
  if (j.contains("boomerang")) boomerang->setBoolValue(j["boomerang"].get<bool>());
  applyPlaybackRange();
}

void FileSource::teardown() {
  player.stop();
  player.close();
}
