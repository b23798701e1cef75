#pragma once
#include "ofEvents.h"
#include "sources/FileSource.h"

#include <atomic>
#include <memory>

class LibraryFile;

// A movie of the online library: plays the downloaded file from the videos folder, and until
// it is there downloads it, showing the progress with a pause and resume control.
class LibrarySource : public FileSource {
public:
  LibrarySource(std::string id, std::shared_ptr<LibraryFile> libraryFile);
  ~LibrarySource() override;

  void drawSettings() override;
  void setup() override;
  nlohmann::json serialize() override;
  void load(nlohmann::json j) override;
  void teardown() override;
  void drawPreviewSized(ImVec2 size) override;
  // Once, after a download completed: loads the movie.
  void onUpdate(ofEventArgs &args);

  std::shared_ptr<LibraryFile> libraryFile;

private:
  // The completion step of a download: holds the source weakly, so a source that is gone (or
  // no longer in the graph) is left alone.
  std::function<void()> completion(const char *message);
  void startDownload();
  // A download this source started is still running.
  std::shared_ptr<std::atomic<bool>> downloadRunning = std::make_shared<std::atomic<bool>>(false);
};
