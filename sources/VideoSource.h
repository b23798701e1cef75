#pragma once
#include "graph/Connectable.h"
#include "graph/OptionalShaders.h"

#include <cstdint>
#include <imgui.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class FeedbackSource;
class ofPixels;
class ofTexture;

// The kind of a source, stored as "videoSourceType".
using VideoSourceType = int;
enum : VideoSourceType {
  VideoSourceTypeWebcam = 0,
  VideoSourceTypeFile = 1,
  VideoSourceTypeImage = 2,
  VideoSourceTypeIcon = 3,
  VideoSourceTypeShader = 4,
  VideoSourceTypeText = 5,
  VideoSourceTypeTypewriter = 6,
  VideoSourceTypeScrollingText = 7,
  VideoSourceTypeLibrary = 8,
  // A catalogue entry only; the source made from it is a movie file.
  VideoSourceTypePlaylist = 11,
};

// A node without inputs that renders one frame per frame into its own frame buffer.
class VideoSource : public Connectable {
public:
  VideoSource(std::string id, std::string sourceName, VideoSourceType type);

  std::string sourceId;
  std::string sourceName;
  std::shared_ptr<VideoSourceSettings> settings;
  VideoSourceType type;
  // The current frame, and a second buffer through which the built-in effects render. A kind may
  // hand over another buffer as the frame from one frame to the next.
  std::shared_ptr<ofFbo> fbo;
  std::shared_ptr<ofFbo> scratch;
  // Given by the source service when the source is added.
  std::shared_ptr<FeedbackSource> feedbackDestination;
  // The node position handed to the source's factory.
  ImVec2 position = ImVec2(0, 0);
  // The built-in effects, applied in order while enabled.
  OptionalShaders optionalShaders;

  std::string id() override { return sourceId; }
  std::string name() override { return sourceName; }
  std::shared_ptr<Settings> settingsRef() override;
  std::shared_ptr<ofFbo> inputFrame() override { return frame(); }
  int inputCount() override { return 0; }
  void drawSettings() override {}
  void drawOptionalSettings() override { optionalShaders.drawSettings(); }
  std::shared_ptr<VideoSourceSettings> sourceSettings() override { return settings; }
  std::shared_ptr<ofFbo> frame() override { return fbo; }
  ConnectableType connectableType() override { return ConnectableTypeSource; }
  // Kinds allocate their frame buffers and open their media here.
  virtual void setup() {}
  // Kinds make fbo hold the current raw picture here, every frame (drawing it again when
  // anything else drew into fbo since), so the built-in effects that follow never act twice
  // on one picture.
  virtual void saveFrame() {}
  virtual nlohmann::json serialize() { return 0; }
  virtual void load(nlohmann::json j) {}
  // Kinds stop and close their media here.
  virtual void teardown() {}
  // The Settings whose Parameters and oscillators the source keeps in the registries while it
  // is in the graph: its own, its built-in effects' and the kind's further ones.
  virtual std::vector<std::shared_ptr<Settings>> registeredSettings();
  // Lets go of the frame buffers, those of the built-in effects and whatever else the kind
  // decodes or draws into, while the source is out of the graph; setup makes them again.
  void releaseFrames() override;
  virtual void drawPreviewSized(ImVec2 size);

  // Runs the enabled built-in effects on fbo through scratch. They start from the raw picture
  // each frame, also when the kind did not redraw fbo since they last ran.
  void applyOptionalShaders();
  void populateOptionalShaders() { optionalShaders.populate(); }

private:
  // The raw picture the built-in effects last started from, the frame they ran on and its draw
  // count after they ran.
  std::shared_ptr<ofFbo> rawFrame;
  const ofFbo *frameAfterEffects = nullptr;
  uint64_t drawCountAfterEffects = UINT64_MAX;
  // Pixels of another size than fbo on their way into it.
  std::shared_ptr<ofTexture> stretchedPicture;

protected:
  // The keys every kind writes: "videoSourceType", "id", "sourceName", "settings" (the given
  // settings' JSON) and the node position "x", "y", which the loader needs in every entry.
  nlohmann::json commonJson(const std::shared_ptr<Settings> &savedSettings);
  // fbo and scratch at the output resolution, transparent black.
  void allocateFrames();
  bool frameMatchesOutput();
  // Clears fbo to opaque black and draws the picture stretched over all of it.
  void showPicture(const ofTexture &picture);
  // The same for pixels; opaque ones of fbo's size are uploaded straight into it, without a
  // drawing pass.
  void showPicture(const ofPixels &picture);
};
