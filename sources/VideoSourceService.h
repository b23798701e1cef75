#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "graph/SourceNodes.h"
#include "observable/subject.h"
#include "sources/VideoSource.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AvailableVideoSource;
class AvailableVideoSourceShader;
class Connectable;
class LibraryFile;
class OutputWindow;
class ofFbo;
class ofTexture;
class VideoSourceSettings;

// The generator a generator source runs, 0 to 84.
using ShaderSourceType = int;

// Every video source of the graph by id: added with a feedback ring and a layout subscription,
// rendered once per frame before the graph. Main thread only.
class VideoSourceService : public ConfigurableService, public SourceNodes, public ContextService<VideoSourceService, ServiceStart::SetUp> {
public:
  // The "sources" section: each source's JSON under its id.
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;
  // Rebuilds each member by its kind; returns the member names in order. A section that is
  // not an object throws the JSON library's type error; a bad entry is logged and skipped.
  std::vector<std::string> loadVideoSources(nlohmann::json data);
  // Rebuilds one source through its kind's factory, applies the entry's settings and adds it.
  void loadVideoSource(nlohmann::json entry);

  // Factories: a source at node position (x, y), not yet added; null when it cannot be made.
  std::shared_ptr<VideoSource> makeWebcamVideoSource(std::string name, int deviceIndex, std::string id,
                                                     nlohmann::json json, float x, float y);
  // The name up to its last "."; an empty path makes the placeholder "Empty".
  std::shared_ptr<VideoSource> makeFileVideoSource(std::string name, std::string path, std::string id,
                                                   nlohmann::json json, float x, float y);
  std::shared_ptr<VideoSource> makeIconVideoSource(std::string name, std::string id, nlohmann::json json, float x,
                                                   float y);
  std::shared_ptr<VideoSource> makeShaderVideoSource(ShaderSourceType type, std::string id, nlohmann::json json,
                                                     float x, float y);
  // Loads json into the new source, whatever it is.
  std::shared_ptr<VideoSource> makeImageVideoSource(std::string name, std::string path, std::string id,
                                                    nlohmann::json json, float x, float y);
  std::shared_ptr<VideoSource> makeTextVideoSource(std::string name, std::string id, nlohmann::json json, float x,
                                                   float y);
  std::shared_ptr<VideoSource> makeTypewriterVideoSource(std::string name, std::string id, nlohmann::json json,
                                                         float x, float y);
  std::shared_ptr<VideoSource> makeScrollingTextVideoSource(std::string name, std::string id, nlohmann::json json,
                                                            float x, float y);
  std::shared_ptr<VideoSource> makeLibraryVideoSource(std::shared_ptr<LibraryFile> file, std::string id,
                                                      nlohmann::json json, float x, float y);
  // A generator source of another type in the old one's place: same id, position and links.
  std::shared_ptr<VideoSource> replaceShaderSource(std::shared_ptr<VideoSource> source, ShaderSourceType type);
  // Runs swap, which puts the replacement in the source's place under the id they share, with
  // a window on the source held out of the map (the removal would release it, the links remade
  // would take it downstream); then the window shows the replacement.
  void handOverOutputWindow(const std::shared_ptr<VideoSource> &source, const std::shared_ptr<VideoSource> &replacement,
                            const std::function<void()> &swap);

  // Stores the source under id (its own id), gives it its ring, loads json when it is an
  // object, sets it up and follows layout changes. A different source stored under the id is
  // torn down first.
  void addVideoSource(std::shared_ptr<VideoSource> source, const std::string &id, nlohmann::json json);
  void removeVideoSource(const std::string &id);
  // The same, but only when the source is the object registered under its id. Saves either way.
  void removeVideoSource(std::shared_ptr<VideoSource> source);
  // Closes every output window, tears down and forgets every source; saves nothing.
  void clear();
  // Every active source: its frame, its built-in effects, then its feedback ring. Asks
  // stopRequested between sources: the first frame of a very large graph renders (and makes
  // the frames of) every generator, and a quit asked for meanwhile ends the frame there.
  void updateVideoSources();
  std::function<bool()> stopRequested;
  std::vector<std::shared_ptr<VideoSource>> videoSources();
  std::shared_ptr<VideoSource> videoSourceForId(const std::string &id);
  std::shared_ptr<Connectable> sourceNodeForId(const std::string &id) override;
  // A copy of a source under a fresh id at (0, 0), added; null for kinds that are not copied.
  std::shared_ptr<Connectable> pasteSourceNode(const std::shared_ptr<Connectable> &original) override;
  std::shared_ptr<Connectable> addGeneratorSource(const AvailableVideoSourceShader &entry, float x, float y) override;
  void makeFeedbackSource(std::shared_ptr<VideoSource> source);
  // A 426 x 240 frame of the Octahedron generator, the effect previews' input; drawn on the
  // first call, shared after. Readers must not draw into it.
  std::shared_ptr<ofFbo> defaultPreviewFrame() override;
  std::shared_ptr<VideoSourceSettings> defaultVideoSourceSettings();
  // Starts access to a user-chosen file through its stored grant; false (logged) when there is none.
  bool resolveSecurityScopedBookmark(const std::string &path);

  std::map<std::string, std::shared_ptr<VideoSource>> videoSourceMap;

  // The source catalogue: what the browsers offer as sources.
  // Rebuilds it from empty under fresh ids, then tells the subscribers.
  void populateAvailableVideoSources();
  // Every entry, in id order.
  std::vector<std::shared_ptr<AvailableVideoSource>> availableVideoSources();
  std::shared_ptr<AvailableVideoSource> availableVideoSourceForId(const std::string &id);
  // Stores each entry under its id; nobody is told.
  void addAvailableVideoSources(const std::vector<std::shared_ptr<AvailableVideoSource>> &entries);
  observable::subject<void()>::handle subscribeToAvailableVideoSourceUpdates(std::function<void()> observer);
  void unsubscribeFromAvailableVideoSourceUpdates(observable::subject<void()>::handle handle);

  std::map<std::string, std::shared_ptr<AvailableVideoSource>> availableVideoSourceMap;
  // The generator entries, most populous category first, then by category and name.
  std::vector<std::shared_ptr<AvailableVideoSourceShader>> availableShaderVideoSources;
  std::shared_ptr<observable::subject<void()>> availableVideoSourcesSubject =
      std::make_shared<observable::subject<void()>>();
  // Output windows, keyed by the id of the node shown. Opening one for a node that has one
  // brings that window to the front.
  void openOutputWindow(std::shared_ptr<Connectable> node);
  // Points the window of from at to (the window follows the end of a chain); nothing moves
  // onto a node that has a window of its own.
  void moveOutputWindow(std::shared_ptr<Connectable> from, std::shared_ptr<Connectable> to) override;
  // The node is leaving the graph (called before its links are broken): the window showing it
  // follows its first input upstream, or closes as Escape closes it when it has none.
  void releaseOutputWindow(std::shared_ptr<Connectable> node) override;
  bool hasOutputWindow(std::shared_ptr<Connectable> node) override;
  // Forgets the window (when it is still the one stored for its node); when it was the current
  // one, another window still open becomes current, or none.
  void closeOutputWindow(std::shared_ptr<OutputWindow> window);

  // The frame of currentOutputWindow to a JPEG picked in a save dialog (starting in the exports
  // folder), written once the user has chosen if the window is still open; with no window open
  // the log says there is nothing to capture.
  void saveScreenshot();
  // Every source's and effect's frame, as numbered JPEGs into a folder picked in a dialog.
  void saveAllScreenshots();
  void saveScreenshotsTo(const std::string &folder);

  std::map<std::string, std::shared_ptr<OutputWindow>> outputWindowMap;
  // The window last opened or moved, while it is open; captured by saveScreenshot.
  std::shared_ptr<OutputWindow> currentOutputWindow;

private:
  friend class ServiceContext;
  VideoSourceService() = default;
  // Subscribes its sources to the layout, then builds the catalogue.
  void setup();
  std::shared_ptr<ofFbo> previewFrame;
  // Generator thumbnails by code, drawn once and reused by every rebuild.
  std::map<int, std::shared_ptr<ofTexture>> generatorPreviews;
  // Library thumbnails by file path, with the file's time when they were drawn.
  std::map<std::string, std::pair<std::filesystem::file_time_type, std::shared_ptr<ofTexture>>> libraryPreviews;
  void removeStoredVideoSource(std::map<std::string, std::shared_ptr<VideoSource>>::iterator entry);
};
