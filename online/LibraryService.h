#pragma once
#include "core/ServiceContext.h"
#include "ofEvents.h"
#include "online/Credit.h"
#include "online/LibraryFile.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
class SSLClient;
class Result;
} // namespace httplib

// The client of the maker's HTTPS service: the media library with its thumbnails, resumable
// media downloads, shader credits and feedback. Every request runs on a worker of its own;
// results reach the main thread through the main-thread task queue.
//
// The service's address is "https://" + host (+ ":" + port) and can be replaced with the
// environment variable VESTREL_API_BASE_URL; VESTREL_API_CA_FILE names a PEM file of
// certificates trusted besides the system's (for a server of one's own).
class LibraryService : public ContextService<LibraryService, ServiceStart::SetUp> {
public:
  // Starts nothing; getService runs setup on the single instance.
  LibraryService();
  LibraryService(const LibraryService &) = delete;
  LibraryService &operator=(const LibraryService &) = delete;
  ~LibraryService();

  void setup();
  void fetchLibraryFilesAsync();
  void fetchCreditsAsync();

  // Media list (worker): the reply's items, each checked on its own, replace libraryFiles on
  // the main thread; the catalogue is rebuilt and the missing thumbnails are fetched.
  void fetchLibraryFiles();
  // Any thread: posts the rebuild of the source catalogue.
  void repopulateVideoSourcesFromMainThread();
  // Set at start-up: rebuilds the source catalogue, which lists the library's files.
  static inline std::function<void()> populateVideoSources;
  // Worker: fetches each missing thumbnail of the items, one after the other.
  void downloadMissingThumbnails(std::vector<std::shared_ptr<LibraryFile>> files);
  // Worker, blocking: one thumbnail into its local path. True when the file is there.
  bool downloadThumbnail(std::shared_ptr<LibraryFile> file);
  bool isThumbnailDownloaded(std::shared_ptr<LibraryFile> file);
  bool isFileDownloaded(std::shared_ptr<LibraryFile> file);
  // Main thread.
  std::shared_ptr<LibraryFile> libraryFileForId(const std::string &id);
  // Main thread: whether the item's media file is known to be on disk.
  bool isMarkedDownloaded(const std::string &id);

  // Worker, blocking: streams the media file into "<file>.part", continuing a partial one with
  // "Range", and renames it when complete. The completion runs on the main thread once the file
  // is there, whichever transfer of the item fetched it (every source of the item starts one).
  void downloadFile(std::shared_ptr<LibraryFile> file, std::function<void()> completion);
  // Main thread.
  void pauseDownload(std::shared_ptr<LibraryFile> file);
  void resumeDownload(std::shared_ptr<LibraryFile> file, std::function<void()> completion);

  void fetchCredits();
  std::shared_ptr<Credit> creditForShaderType(int shaderType);
  bool hasCreditForShaderType(int shaderType);

  // Main thread: sends the feedback on a worker; the callback gets (success, message) on the
  // main thread at the start of a later frame.
  void submitFeedback(const std::string &text, const std::string &state, const std::string &screenshot,
                      const std::string &author, const std::string &email,
                      std::function<void(bool, const std::string &)> callback);

  // Main thread: publishes a strand (its graph as JSON text, with a PNG still and an optional
  // MP4 movie); the callback gets (success, the shared strand's web address, error text).
  void shareStrand(const std::string &title, const std::string &description, const std::string &strandJson,
                   const std::string &previewImage, const std::string &previewVideo, const std::string &author,
                   std::function<void(bool, const std::string &, const std::string &)> callback);
  // Main thread: fetches a shared strand by its slug ([A-Za-z0-9_-], 1 to 128 characters);
  // the callback gets (success, strand JSON text, title, error text).
  void fetchSharedStrand(const std::string &id,
                         std::function<void(bool, const std::string &, const std::string &, const std::string &)> callback);
  // Whether text can be a shared strand's slug.
  static bool isValidStrandSlug(const std::string &slug);
  // The largest fetched strand reply accepted.
  static constexpr size_t MaxSharedStrandBytes = 8 * 1024 * 1024;

  // Runs work on a new worker and keeps its future; finished workers are reaped here.
  void runAsync(std::function<void()> work);
  // Before exit: no further hand-backs, transfers stop, and the workers are waited for (a worker
  // still connecting after a short grace is left to end on its own, posting nothing).
  void stop();
  // Main thread: whether a worker is still running.
  bool hasRunningTasks();

  // Main thread only; results of the workers are applied through the task queue.
  std::map<std::string, std::shared_ptr<LibraryFile>> libraryFiles;
  std::map<std::string, bool> downloadedFiles;
  std::map<int, std::shared_ptr<Credit>> credits;
  std::vector<std::future<void>> pendingTasks;
  // Notified by nobody here: the node canvas turns a notified item into a library source, the
  // source browsers rebuild their tiles.
  ofEvent<LibraryFile> fileEvent;
  ofEvent<void> libraryChangedEvent;
  std::mutex creditsMutex;

  // The service's address and the extra certificates to trust; any thread.
  void setServer(const std::string &baseUrl, const std::string &caFile);
  std::string apiBaseUrl();
  std::string caFile();

private:
  struct Address;
  struct Response;
  struct Transfer;
  bool apiAddress(Address &address);
  // GET of an API path whose reply is a JSON list; false (logged) for any failure.
  bool fetchApiList(const char *path, const char *what, nlohmann::json &reply);
  // GET following redirects (to https only; for media also to the service's host only).
  Response get(Address address, const char *userAgent, int connectTimeout, int readTimeout, bool serviceHostOnly,
               const std::multimap<std::string, std::string> &headers, Transfer *transfer);
  std::unique_ptr<httplib::SSLClient> makeClient(const Address &address, const char *userAgent, int connectTimeout,
                                                  int readTimeout);
  bool isServiceHost(const Address &address);
  // Moves address to a redirect's Location: a path on the same server or an https address;
  // false, with the reason, for anything else.
  static bool followRedirect(const std::string &location, Address &address, std::string &refusal);
  // The streaming transfer shared by media files and thumbnails.
  bool transferFile(std::shared_ptr<LibraryFile> file, const std::string &url, const std::string &path,
                    int connectTimeout, int readTimeout, bool reportProgress, const char *kind);
  // Multipart POST of the items to an API path, following redirects on the service's host over
  // https; an empty result when stopped, unreachable or sent elsewhere.
  httplib::Result postForm(Address address, const char *path, const char *userAgent, int connectTimeout,
                           int readTimeout, const std::vector<std::array<std::string, 4>> &items);
  void applyLibraryFiles(std::vector<std::shared_ptr<LibraryFile>> files);
  // Any thread: queues a main-thread task unless the service stopped.
  void post(std::function<void()> task);
  // One transfer per local file: waits while another runs; false when the service stopped.
  bool claimPath(const std::string &path);
  void releasePath(const std::string &path);

  std::mutex serverMutex;
  std::string baseUrl;
  std::string caFilePath;
  std::mutex tasksMutex;
  std::mutex postMutex;
  std::atomic<bool> stopping{false};
  std::mutex clientsMutex;
  // Each request in flight, with the file whose download it is (null for the others).
  std::map<httplib::SSLClient *, const LibraryFile *> activeClients;
  std::mutex pathsMutex;
  std::condition_variable pathsChanged;
  std::set<std::string> activePaths;
  // A download's start, end and resume, so that an ending transfer knows whether it is the latest.
  std::mutex downloadsMutex;
};
