#pragma once
#include "sources/VideoSource.h"

#include <memory>
#include <string>

class LibraryFile;
class ofTexture;
class ofVideoPlayer;

// One entry of the source catalogue: what a browser tile shows and what the node canvas makes
// a source from. Ids are fresh per entry and never reused.
class AvailableVideoSource {
public:
  AvailableVideoSource(std::string name, std::string category, VideoSourceType type);
  virtual ~AvailableVideoSource() = default;

  std::string id;
  std::string name;
  std::string category;
  VideoSourceType videoSourceType;
  // Empty until a preview is drawn into it.
  std::shared_ptr<ofTexture> preview;
  bool previewReady = false;

  // Draws the entry's thumbnail; kinds without one do nothing.
  virtual void generatePreview() = 0;
  virtual VideoSourceType type() { return videoSourceType; }

  // The player's current picture becomes the preview (426 x 240); the player stops.
  void generatePreviewFromPlayer(ofVideoPlayer &player);
  static bool playerHasFrames(const ofVideoPlayer &player);
  // Neither playing nor paused.
  static bool playerIsLoading(const ofVideoPlayer &player);
};

class AvailableVideoSourceWebcam : public AvailableVideoSource {
public:
  AvailableVideoSourceWebcam(std::string name, int deviceId)
      : AvailableVideoSource(std::move(name), "", VideoSourceTypeWebcam), deviceId(deviceId) {}
  int deviceId;
  void generatePreview() override {}
};

class AvailableVideoSourceFile : public AvailableVideoSource {
public:
  AvailableVideoSourceFile(std::string name, std::string path)
      : AvailableVideoSource(std::move(name), "", VideoSourceTypeFile), path(std::move(path)) {}
  std::string path;
  void generatePreview() override {}
};

// Makes an empty movie-file source.
class AvailableVideoSourcePlaylist : public AvailableVideoSourceFile {
public:
  AvailableVideoSourcePlaylist(std::string name, std::string path)
      : AvailableVideoSourceFile(std::move(name), std::move(path)) {
    videoSourceType = VideoSourceTypePlaylist;
  }
};

class AvailableVideoSourceText : public AvailableVideoSource {
public:
  explicit AvailableVideoSourceText(std::string name)
      : AvailableVideoSource(std::move(name), "Text", VideoSourceTypeText) {}
  void generatePreview() override {}
};

class AvailableVideoSourceTypewriter : public AvailableVideoSource {
public:
  explicit AvailableVideoSourceTypewriter(std::string name)
      : AvailableVideoSource(std::move(name), "Text", VideoSourceTypeTypewriter) {}
  void generatePreview() override {}
};

class AvailableVideoSourceScrollingText : public AvailableVideoSource {
public:
  explicit AvailableVideoSourceScrollingText(std::string name)
      : AvailableVideoSource(std::move(name), "Text", VideoSourceTypeScrollingText) {}
  void generatePreview() override {}
};

// An image file; its preview is the picture fitted into 426 x 240.
class AvailableVideoSourceImage : public AvailableVideoSource {
public:
  AvailableVideoSourceImage(std::string name, std::string path)
      : AvailableVideoSource(std::move(name), "", VideoSourceTypeImage), path(std::move(path)) {}
  std::string path;
  void generatePreview() override;
};

// A media item of the online library; its preview is the downloaded thumbnail, darkened.
class AvailableVideoSourceLibrary : public AvailableVideoSource {
public:
  AvailableVideoSourceLibrary(std::string name, std::shared_ptr<LibraryFile> libraryFile);
  std::shared_ptr<LibraryFile> libraryFile;
  // Nothing until the thumbnail is on disk.
  void generatePreview() override;
};
