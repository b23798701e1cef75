/*
 * Talks to the online service over HTTPS: it lists media and credits, downloads files that can be
 * paused and resumed, and sends feedback and strands. Network work goes to worker threads through
 * runAsync, sends its requests with get or postForm, and hands results to the main thread with
 * post. The maps of library items are changed in those posted tasks, while credits, downloads,
 * claimed paths and open clients each have their own mutex. Open clients are listed while they
 * work, so that stop and pauseDownload can interrupt them. Once stop has run, post drops what it
 * is given.
 */
#include "online/LibraryService.h"

#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/TaskQueue.h"
#include "ofUtils.h"
#include "online/HttpsUrl.h"
#include "online/ShaderTypeForName.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

namespace {
// The lists, the downloads and the feedback go out under the first name, the two shared strand
// requests under the second.
const char *DownloaderAgent = "orvanta_downloader/1.0";
const char *AppAgent = "vestrel-app/1.0";
// Both request loops count hops from 0 to 5, so one call sends at most six requests: the first and
// five redirected ones.
constexpr int MaxRedirects = 5;

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A download failure: the console line, and its plain copy on standard error.
void reportFailure(const std::string &line, const std::string &errorLine) {
  logMessage("%s", line.c_str());
  std::cerr << errorLine << std::endl;
}

// "bytes START-END/TOTAL" (or "bytes */TOTAL" with start -1); false when it is neither.
bool parseContentRange(const std::string &value, long long &start, long long &total) {
  start = -1;
  total = -1;
  // A reply without the header gives an empty text and ends here.
  if (value.rfind("bytes ", 0) != 0) return false;
  std::string range = value.substr(6);
  size_t slash = range.find('/');
  if (slash == std::string::npos) return false;
  try {
    std::string totalText = range.substr(slash + 1);
    if (totalText != "*") total = std::stoll(totalText);
    std::string span = range.substr(0, slash);
    if (span != "*") start = std::stoll(span.substr(0, span.find('-')));
  } catch (const std::exception &) {
    return false;
  }
  return true;
}
} // namespace

struct LibraryService::Address {
  std::string host;
  int port = 443;
  std::string path;
};

// A reply that broke off midway has received set and an errorText as well, so a caller has a whole
// reply only when received is true and errorText is empty.
struct LibraryService::Response {
  // The status line arrived.
  bool received = false;
  int status = 0;
  std::string body;
  // Set when the request did not end normally (no connection, cancelled, refused redirect).
  std::string errorText;
  int errorNumber = 0;
};

// What a streaming GET does with the response: the headers decide whether to go on, the data
// go to onData instead of the body.
struct LibraryService::Transfer {
  // Returning false from one of these ends the request. get then reports an error text although
  // the status is already filled in, so callers look at the status or their own flags before the
  // error.
  std::function<bool(const httplib::Response &)> onResponse;
  std::function<bool(const char *, size_t)> onData;
  std::function<bool(uint64_t, uint64_t)> onProgress;
  // The download a pause stops.
  const LibraryFile *owner = nullptr;
};

LibraryService::LibraryService() {
  // OpenSSL must not tear itself down at exit under a worker that is still connecting.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  // The workers read the data folders: the configuration service must exist before they run.
  ConfigService::getService();
  // An empty base address in the environment counts as unset and the built-in one is used. Without
  // a certificate file only the system's certificates apply.
  const char *base = std::getenv("VESTREL_API_BASE_URL");
  const char *ca = std::getenv("VESTREL_API_CA_FILE");
  setServer(base && *base ? base : ConfigKeys::ApiBaseUrl, ca ? ca : "");
}

// Takes effect at the next read, also for requests under way: a download compares the host of its
// next hop with the new address.
void LibraryService::setServer(const std::string &url, const std::string &certificates) {
  std::lock_guard<std::mutex> lock(serverMutex);
  baseUrl = url;
  caFilePath = certificates;
}

std::string LibraryService::apiBaseUrl() {
  std::lock_guard<std::mutex> lock(serverMutex);
  return baseUrl;
}

std::string LibraryService::caFile() {
  std::lock_guard<std::mutex> lock(serverMutex);
  return caFilePath;
}

LibraryService::~LibraryService() {
  // stop interrupts the open connections but gives up waiting after two seconds; the loop below
  // then waits without a limit.
  stop();
  // Every worker uses this object; none may outlive it.
  for (auto &task : pendingTasks)
    if (task.valid()) task.wait();
}

// Asks for the credits alone; the media list is fetched when fetchLibraryFilesAsync is called.
void LibraryService::setup() { fetchCreditsAsync(); }

void LibraryService::fetchLibraryFilesAsync() {
  runAsync([this] { fetchLibraryFiles(); });
}

void LibraryService::fetchCreditsAsync() {
  runAsync([this] { fetchCredits(); });
}

void LibraryService::runAsync(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(tasksMutex);
  // The future of std::async blocks in its destructor until its task ends. Only finished ones are
  // dropped here, so the caller is not held up, and running ones stay listed for stop and the
  // destructor to wait on.
  pendingTasks.erase(std::remove_if(pendingTasks.begin(), pendingTasks.end(),
                                    [](std::future<void> &task) {
                                      return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                    }),
                     pendingTasks.end());
  pendingTasks.push_back(std::async(std::launch::async, [work = std::move(work)] {
    // The futures are waited on but not asked for a result, so an exception left in one would
    // vanish without a message.
    try {
      work();
    } catch (const std::exception &e) {
      logMessage("Online service task failed: %s", e.what());
    } catch (...) {
      logMessage("Online service task failed");
    }
  }));
}

bool LibraryService::hasRunningTasks() {
  std::lock_guard<std::mutex> lock(tasksMutex);
  return std::any_of(pendingTasks.begin(), pendingTasks.end(), [](std::future<void> &task) {
    return task.valid() && task.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
}

void LibraryService::stop() {
  {
    // post reads the flag under the same mutex, so once this block is left no worker can queue
    // another task for the main thread.
    std::lock_guard<std::mutex> lock(postMutex);
    stopping = true;
  }
  {
    // The flag is set before this lock is taken. A request that get or postForm is about to list
    // either sees the flag and gives up, or is already in the map and is stopped here.
    std::lock_guard<std::mutex> lock(clientsMutex);
    for (auto &[client, owner] : activeClients) client->stop();
  }
  pathsChanged.notify_all();
  // One deadline is shared by all the tasks: five stuck workers cost two seconds together, not
  // ten.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::lock_guard<std::mutex> lock(tasksMutex);
  for (auto &task : pendingTasks)
    if (task.valid()) task.wait_until(deadline);
}

// After stop the task is dropped silently, so callbacks that travel through here are not called
// any more.
void LibraryService::post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(postMutex);
  if (!stopping) mainThreadTasks().post(task);
}

// The path of the base address is filled in too, but the callers that send a request replace it
// with their own, so only its host and port count.
bool LibraryService::apiAddress(Address &address) {
  return parseHttpsUrl(apiBaseUrl(), address.host, address.port, address.path);
}

// Host names are compared without regard to case, and the port must match as well: with the base
// on 443, the same host on 8443 is refused. A base address that cannot be parsed refuses every
// host.
bool LibraryService::isServiceHost(const Address &address) {
  Address service;
  if (!apiAddress(service)) return false;
  return ofToLower(service.host) == ofToLower(address.host) && service.port == address.port;
}

std::unique_ptr<httplib::SSLClient> LibraryService::makeClient(const Address &address, const char *userAgent,
                                                               int connectTimeout, int readTimeout) {
  auto client = std::make_unique<httplib::SSLClient>(address.host, address.port);
  // Both limits are in seconds. The read limit covers the wait for more data, not the whole
  // transfer, so a long download goes on as long as bytes keep coming.
  client->set_connection_timeout(connectTimeout, 0);
  client->set_read_timeout(readTimeout, 0);
  client->enable_server_certificate_verification(true);
  // The system's certificates, and those of the configured file besides them.
  X509_STORE *store = X509_STORE_new();
  X509_STORE_set_default_paths(store);
  std::string certificates = caFile();
  // A file that cannot be read is only logged; the request goes on with the system's certificates.
  if (!certificates.empty() && X509_STORE_load_file(store, certificates.c_str()) != 1)
    logMessage("Could not read the certificates of %s", certificates.c_str());
  // The client takes ownership of the store, so it must not be freed here.
  client->set_ca_cert_store(store);
  client->set_default_headers({{"User-Agent", userAgent}});
  return client;
}

// Follows redirects itself, with a new client for each hop, because a client is bound to one host
// and the host has to be checked again before each request. With serviceHostOnly unset a redirect
// may lead to another https host. The body is collected in the response unless the transfer has
// its own onData.
LibraryService::Response LibraryService::get(Address address, const char *userAgent, int connectTimeout,
                                             int readTimeout, bool serviceHostOnly,
                                             const std::multimap<std::string, std::string> &headers,
                                             Transfer *transfer) {
  Response response;
  for (int hop = 0; hop <= MaxRedirects; hop++) {
    if (serviceHostOnly && !isServiceHost(address)) {
      response.errorText = formatString("%s is not the online service's host", address.host.c_str());
      return response;
    }
    auto client = makeClient(address, userAgent, connectTimeout, readTimeout);
    {
      std::lock_guard<std::mutex> lock(clientsMutex);
      // The check and the listing below share one lock with stop and pauseDownload, so a request
      // cannot slip in between their flag and their walk through the map.
      if (stopping) {
        response.errorText = "Stopped";
        return response;
      }
      // A pause asked for before this request was listed has no client to stop.
      if (transfer && transfer->owner && transfer->owner->paused) {
        response.errorText = "Paused";
        return response;
      }
      // Requests without an owner are stopped by stop alone; a pause passes them by.
      activeClients[client.get()] = transfer ? transfer->owner : nullptr;
    }
    std::string location;
    // Each hop starts from a blank response, so nothing of the redirect before it is taken for the
    // final answer.
    response = Response();
    httplib::Headers requestHeaders(headers.begin(), headers.end());
    auto result = client->Get(
        address.path, requestHeaders,
        [&](const httplib::Response &res) {
          // Returning false skips the body of the redirect. A redirect without a Location is
          // handed on as an ordinary status, which the callers then report as a failure.
          if (isRedirect(res.status) && res.has_header("Location")) {
            location = res.get_header_value("Location");
            return false;
          }
          response.received = true;
          response.status = res.status;
          return transfer && transfer->onResponse ? transfer->onResponse(res) : true;
        },
        [&](const char *data, size_t length) {
          if (stopping) return false;
          if (transfer && transfer->onData) return transfer->onData(data, length);
          response.body.append(data, length);
          return true;
        },
        [&](uint64_t current, uint64_t total) {
          if (stopping) return false;
          return transfer && transfer->onProgress ? transfer->onProgress(current, total) : true;
        });
    {
      std::lock_guard<std::mutex> lock(clientsMutex);
      // The client is destroyed at the end of this hop, so it has to leave the map first;
      // otherwise stop could reach a client that no longer exists.
      activeClients.erase(client.get());
    }
    // Asked before the result, because the redirect was cut off on purpose and left an error there
    // too.
    if (!location.empty()) {
      if (!followRedirect(location, address, response.errorText)) return response;
      continue;
    }
    // Also reached when a handler of the transfer returned false; the status received before that
    // is kept.
    if (!result) {
      response.errorNumber = static_cast<int>(result.error());
      response.errorText = httplib::to_string(result.error());
    }
    return response;
  }
  response.errorText = "Too many redirects";
  return response;
}

// A location that starts with a slash stays on the present host and port, anything else must be a
// full https address. A bare "next" is therefore refused.
bool LibraryService::followRedirect(const std::string &location, Address &address, std::string &refusal) {
  if (!location.empty() && location.front() == '/') {
    address.path = location;
    return true;
  }
  // Parsed into a separate address, so a refused location leaves the caller's address as it was.
  Address next;
  if (!parseHttpsUrl(location, next.host, next.port, next.path)) {
    refusal = "Redirect to an address that is not https refused: " + location;
    return false;
  }
  address = next;
  return true;
}

// --- Media list and thumbnails ---

bool LibraryService::fetchApiList(const char *path, const char *what, nlohmann::json &reply) {
  Address address;
  if (!apiAddress(address)) {
    logMessage("Error: Could not parse API HTTPS URL: %s", apiBaseUrl().c_str());
    return false;
  }
  address.path = path;
  Response response = get(address, DownloaderAgent, 10, 30, false, {}, nullptr);
  if (!response.received || !response.errorText.empty()) {
    logMessage("Failed to fetch %s - connection error: %s (%d)", what, response.errorText.c_str(),
               response.errorNumber);
    return false;
  }
  if (response.status != 200) {
    logMessage("Failed to fetch %s. Status: %d", what, response.status);
    logMessage("Response body: %s", response.body.c_str());
    return false;
  }
  // Without exceptions, text that is not JSON gives a discarded value. That is not an array
  // either, so the one check below covers both cases.
  reply = nlohmann::json::parse(response.body, nullptr, false);
  if (!reply.is_array()) {
    logMessage("Failed to fetch %s: the reply is not a list", what);
    return false;
  }
  return true;
}

// Runs on a worker and touches no shared map: the items are built in a local list and handed to
// the main thread in one piece. A bad item costs only itself, not the whole list.
void LibraryService::fetchLibraryFiles() {
  nlohmann::json reply;
  if (!fetchApiList("/api/media", "library files", reply)) return;
  std::vector<std::shared_ptr<LibraryFile>> files;
  for (size_t i = 0; i < reply.size(); i++) {
    auto file = std::make_shared<LibraryFile>();
    try {
      file->loadJson(reply[i]);
    } catch (const nlohmann::json::exception &e) {
      logMessage("Skipping library item %zu: %s", i, e.what());
      continue;
    }
    // The names come from the server and become paths in the videos folder, so an item that fails
    // the check is dropped before anything uses them.
    if (!file->hasSafeFileNames()) {
      logMessage("Skipping library item %s: \"%s\" and \"%s\" must be plain file names", file->id.c_str(),
                 file->filename.c_str(), file->thumbnailFilename.c_str());
      continue;
    }
    files.push_back(file);
  }
  post([this, files] { applyLibraryFiles(files); });
}

// Runs on the main thread, through post. The list is replaced whole, while downloadedFiles keeps
// its marks for items that are no longer listed. When two items share an id, the later one stays.
void LibraryService::applyLibraryFiles(std::vector<std::shared_ptr<LibraryFile>> files) {
  libraryFiles.clear();
  for (auto &file : files) {
    downloadedFiles[file->id] = isFileDownloaded(file);
    libraryFiles[file->id] = file;
  }
  // The sources are filled without waiting for the pictures; downloadMissingThumbnails asks for it
  // again once it has tried to fetch some.
  populateVideoSources();
  // The worker gets its own list of shared pointers, because the map belongs to the main thread
  // and may be replaced while the thumbnails load.
  std::vector<std::shared_ptr<LibraryFile>> snapshot;
  for (auto &[id, file] : libraryFiles) snapshot.push_back(file);
  runAsync([this, snapshot] { downloadMissingThumbnails(snapshot); });
}

void LibraryService::repopulateVideoSourcesFromMainThread() {
  post([this] { populateVideoSources(); });
}

void LibraryService::downloadMissingThumbnails(std::vector<std::shared_ptr<LibraryFile>> files) {
  // Set by the attempt, not by its success. The sources are refreshed once after the last
  // thumbnail rather than after each, and not at all when every picture was already there.
  bool attempted = false;
  for (auto &file : files) {
    if (stopping) return;
    if (isThumbnailDownloaded(file)) continue;
    attempted = true;
    downloadThumbnail(file);
  }
  if (attempted) repopulateVideoSourcesFromMainThread();
}

bool LibraryService::downloadThumbnail(std::shared_ptr<LibraryFile> file) {
  // The false keeps the item's progress, byte counts and pause out of this transfer: they describe
  // the media file, not its picture.
  if (!transferFile(file, file->thumbnailUrl, file->localThumbnailPath(), 10, 30, false, "thumbnail")) return false;
  logMessage("Successfully downloaded thumbnail %s", file->thumbnailFilename.c_str());
  return true;
}

bool LibraryService::isThumbnailDownloaded(std::shared_ptr<LibraryFile> file) {
  std::string path = file ? file->localThumbnailPath() : "";
  return !path.empty() && std::filesystem::exists(path);
}

bool LibraryService::isFileDownloaded(std::shared_ptr<LibraryFile> file) {
  // A missing item and a refused name both give an empty path and count as not downloaded. Bytes
  // of an unfinished transfer lie under another name, ending in ".part", so they do not count
  // either.
  std::string path = file ? file->localFilePath() : "";
  return !path.empty() && std::filesystem::exists(path);
}

// Null for an unknown id. The map is read without a lock and changed by main thread tasks, so this
// has to be called on the main thread, as does isMarkedDownloaded.
std::shared_ptr<LibraryFile> LibraryService::libraryFileForId(const std::string &id) {
  auto found = libraryFiles.find(id);
  return found == libraryFiles.end() ? nullptr : found->second;
}

// Answers from the marks without looking at the disk: they are set when a list arrives and when a
// download finishes, so a file removed in between still counts.
bool LibraryService::isMarkedDownloaded(const std::string &id) {
  auto found = downloadedFiles.find(id);
  return found != downloadedFiles.end() && found->second;
}

// --- Downloads ---

bool LibraryService::claimPath(const std::string &path) {
  std::unique_lock<std::mutex> lock(pathsMutex);
  // One transfer at a time may own a path, since two would write into the same part file. When
  // false is returned nothing was claimed, so releasePath must not be called.
  pathsChanged.wait(lock, [&] { return stopping || !activePaths.count(path); });
  if (stopping) return false;
  activePaths.insert(path);
  return true;
}

void LibraryService::releasePath(const std::string &path) {
  {
    std::lock_guard<std::mutex> lock(pathsMutex);
    activePaths.erase(path);
  }
  // The waiting workers may want different paths, so all are woken and each checks for its own;
  // waking one could pick a worker whose path is still taken.
  pathsChanged.notify_all();
}

// Fetches url into path by way of a part file and returns true once the file is in place. The
// order is: check the address, claim the path, ask for the bytes after those already held, then
// rename. A second attempt is made only when the server does not continue the part. With
// reportProgress the item's state is updated and a pause is obeyed.
bool LibraryService::transferFile(std::shared_ptr<LibraryFile> file, const std::string &url, const std::string &path,
                                  int connectTimeout, int readTimeout, bool reportProgress, const char *kind) {
  bool isMedia = std::string(kind) == "file";
  const std::string &name = isMedia ? file->filename : file->thumbnailFilename;
  // How failures name the download: a media file with its address, a thumbnail by its file.
  const std::string subject = isMedia ? formatString("file %s. URL: %s", name.c_str(), url.c_str()) : "thumbnail " + name;
  Address address;
  if (!parseHttpsUrl(url, address.host, address.port, address.path)) {
    reportFailure(formatString("Error: Could not parse %s HTTPS URL: %s", kind, url.c_str()),
                  std::string("Error: Could not parse ") + kind + " HTTPS URL: " + url);
    return false;
  }
  if (path.empty()) {
    logMessage("Error: Refusing the %s of %s: its name is not a plain file name", kind, file->id.c_str());
    return false;
  }
  // get checks the host again at each hop; this earlier check refuses the address before a path is
  // claimed.
  if (!isServiceHost(address)) {
    logMessage("Error: Refusing to download %s from %s: not the online service's host", url.c_str(),
               address.host.c_str());
    return false;
  }
  if (!claimPath(path)) return false;
  // Gives the path back at each return below and also when a filesystem call throws; a path left
  // claimed would block later transfers of this file until stop.
  struct Release {
    LibraryService *service;
    const std::string &path;
    ~Release() { service->releasePath(path); }
  } release{this, path};
  // Another transfer of the same file may have finished it while this one waited.
  if (std::filesystem::exists(path)) return true;
  if (reportProgress) logDebug("Using SSLClient for host: %s", address.host.c_str());

  // The part lies in the same folder as the file, so the final rename stays on one filesystem and
  // the real name appears only with the whole content.
  const std::string partPath = path + ".part";
  std::error_code error;
  for (int attempt = 0; attempt < 2; attempt++) {
    uint64_t offset = 0;
    if (std::filesystem::exists(partPath)) offset = std::filesystem::file_size(partPath, error);
    if (error) offset = 0;
    std::multimap<std::string, std::string> headers;
    if (offset > 0) {
      logMessage("Resuming download from byte %llu", static_cast<unsigned long long>(offset));
      if (reportProgress) file->bytesDownloaded = offset;
      // Bytes are counted from 0, so with 1000 bytes held the first missing one is number 1000 and
      // the header reads "bytes=1000-".
      headers.emplace("Range", formatString("bytes=%llu-", static_cast<unsigned long long>(offset)));
    }
    std::ofstream out;
    // The handlers can only return false to end a request, so they leave the reason in these flags
    // for the checks after get.
    bool restart = false, openFailed = false, writeFailed = false, complete = false;
    Transfer transfer;
    if (reportProgress) transfer.owner = file.get();
    transfer.onResponse = [&](const httplib::Response &res) {
      if (reportProgress && file->paused) return false;
      long long start = -1, total = -1;
      bool hasRange = parseContentRange(res.get_header_value("Content-Range"), start, total);
      if (res.status == 416 && offset > 0) {
        // Nothing after the bytes we hold: the part is the whole file only when the server's
        // total says so; without a total it may be cut short, so it is fetched again.
        if (hasRange && total >= 0 && static_cast<uint64_t>(total) == offset)
          complete = true;
        else
          restart = true;
        return false;
      }
      // The piece must begin exactly where the part ends. A reply starting at 0, appended to 1000
      // held bytes, would put the beginning into the file twice.
      if (res.status == 206 && (!hasRange || start < 0 || static_cast<uint64_t>(start) != offset)) {
        restart = true;
        return false;
      }
      // Other statuses end here before the part is opened, so an error page is not written into it
      // and the held bytes remain.
      if (res.status != 200 && res.status != 206) return false;
      // A 200 answers with the whole file, whatever was asked.
      if (res.status == 200) offset = 0;
      out.open(partPath, std::ios::binary | (offset > 0 ? std::ios::app : std::ios::trunc));
      if (!out) {
        openFailed = true;
        return false;
      }
      return true;
    };
    transfer.onData = [&](const char *data, size_t length) {
      out.write(data, static_cast<std::streamsize>(length));
      if (!out) writeFailed = true;
      return !writeFailed;
    };
    if (reportProgress)
      transfer.onProgress = [&](uint64_t received, uint64_t length) {
        if (file->paused) return false;
        // received counts this request alone. With 500 bytes held and 250 of the remaining 500
        // received, that is 750 of 1000, a progress of 0.75.
        uint64_t bytes = received + offset;
        file->bytesDownloaded = bytes;
        file->totalBytes = length > 0 ? length + offset : 0;
        // A length of 0 means the server named none: the total is stored as 0 and the progress
        // stays at 0 while the byte count grows.
        if (length == 0) {
          logDebug("Download Progress: %llu bytes / Unknown total", static_cast<unsigned long long>(bytes));
          file->progress = 0.0f;
        } else {
          float progress = static_cast<float>(bytes) / static_cast<float>(length + offset);
          file->progress = progress;
          logDebug("Download Progress: %llu / %llu (%.1f%%)", static_cast<unsigned long long>(bytes),
                     static_cast<unsigned long long>(length + offset), progress * 100.0f);
        }
        return true;
      };

    Response response = get(address, DownloaderAgent, connectTimeout, readTimeout, true, headers, &transfer);
    if (out.is_open()) {
      // Closing writes out what is still buffered, so an error such as a full disk may show only
      // now; it has to be known before the rename.
      out.close();
      if (out.fail()) writeFailed = true;
    }
    // A pause cuts the request short wherever it was, before the server answered too; a pause
    // that came after the last byte finds the file whole.
    bool cut = !response.received || !response.errorText.empty();
    // A 416 that proved the part whole was cut off by its handler as well, so complete keeps it
    // from being taken for a pause. The part stays on disk for the resume.
    if (reportProgress && file->paused && cut && !complete) {
      logMessage("Download paused for file %s", file->filename.c_str());
      return false;
    }
    if (restart && attempt == 0) {
      logMessage("The server did not continue %s at byte %llu; downloading it again from the start", name.c_str(),
                 static_cast<unsigned long long>(offset));
      // With the part gone the second attempt holds no bytes and sends no Range, so the server is
      // asked for the whole file.
      std::filesystem::remove(partPath, error);
      continue;
    }
    const char *fileKind = isMedia ? "file" : "thumbnail file";
    if (openFailed) {
      reportFailure(formatString("Error: Failed to open %s %s for writing.", fileKind, partPath.c_str()),
                    std::string("Error: Failed to open ") + fileKind + " " + partPath + " for writing.");
      std::filesystem::remove(partPath, error);
      return false;
    }
    // After a failed write the end of the part cannot be relied on, so it is removed. After a
    // broken connection, below, it is kept.
    if (writeFailed) {
      logMessage("Error: Failed to write %s %s.", fileKind, partPath.c_str());
      std::filesystem::remove(partPath, error);
      return false;
    }
    if (!complete) {
      if (!response.received) {
        reportFailure(formatString("Error: Failed to download %s. Error: %s (%d)", subject.c_str(),
                                   response.errorText.c_str(), response.errorNumber),
                      "Error: Failed to download " + subject + ". Connection/request error: " + response.errorText);
        return false;
      }
      // Asked before the error text: a 404 was cut off by onResponse and carries both, and the
      // status says more.
      if (response.status != 200 && response.status != 206) {
        reportFailure(formatString("Error: Failed to download %s. Status: %d", subject.c_str(), response.status),
                      "Error: Failed to download " + subject + ". Status: " + std::to_string(response.status));
        return false;
      }
      if (!response.errorText.empty()) {
        // Cut short (the end of the program, a broken connection): the part stays for a resume.
        logMessage("Error: Download of %s %s stopped: %s (%d)", kind, name.c_str(), response.errorText.c_str(),
                   response.errorNumber);
        return false;
      }
    }
    // If the move fails the whole part remains. The next call then asks for the bytes after its
    // end, and a 416 with the same total leads straight back to this rename.
    std::filesystem::rename(partPath, path, error);
    if (error) {
      logMessage("Error: Failed to move %s into place: %s", partPath.c_str(), error.message().c_str());
      return false;
    }
    return true;
  }
  logMessage("Error: Failed to download %s. The server did not continue it", subject.c_str());
  return false;
}

// Blocks until the transfer ends, so it belongs on a worker. The completion is run later on the
// main thread, after success only; a failure discards it, while a pause keeps it waiting in the
// item.
void LibraryService::downloadFile(std::shared_ptr<LibraryFile> file, std::function<void()> completion) {
  if (!file) return;
  unsigned transfer = 0;
  {
    std::lock_guard<std::mutex> lock(downloadsMutex);
    // The number tells a transfer whether it is still the latest. One that started as 1 and finds
    // 3 at its end leaves the state and the completions alone.
    transfer = ++file->transfers;
    if (completion) file->completions.push_back(std::move(completion));
    file->failed = false;
    // From here a pause can stop it, also while the server has not answered yet.
    file->downloading = true;
  }
  bool done = false;
  // An exception must not skip the code below, or the item would stay marked as downloading.
  try {
    done = transferFile(file, file->url, file->localFilePath(), 15, 120, true, "file");
  } catch (const std::exception &e) {
    logMessage("Error: Failed to download file %s: %s", file->filename.c_str(), e.what());
  }
  std::lock_guard<std::mutex> lock(downloadsMutex);
  // A newer transfer began (a resume, or another source of the same item): the state and every
  // waiting completion belong to it, as it takes over the part or finds the file.
  if (file->transfers != transfer) return;
  file->downloading = false;
  if (!done) {
    // Paused, the callers wait for the resume; failed, they see it once and start anew.
    if (!file->paused) {
      file->failed = true;
      file->completions.clear();
    }
    return;
  }
  // A pause that came after the last piece finds the file complete: it is done all the same.
  file->paused = false;
  // Set here as well because a file that was already in place is done without a single progress
  // call.
  file->progress = 1.0f;
  logMessage("Successfully downloaded file %s", file->filename.c_str());
  // The completions are taken out under the lock, so each runs once. They run in the posted task,
  // without this lock, and find the item already marked as downloaded.
  post([this, id = file->id, completions = std::exchange(file->completions, {})] {
    downloadedFiles[id] = true;
    for (auto &completion : completions) completion();
  });
}

void LibraryService::pauseDownload(std::shared_ptr<LibraryFile> file) {
  if (!file || !file->downloading) return;
  // Set before the clients are walked: a request not yet listed then sees the flag in get and does
  // not start.
  file->paused = true;
  logMessage("Pausing download for file %s", file->filename.c_str());
  // A transfer waiting for the server's next bytes would see the pause only when they come.
  std::lock_guard<std::mutex> lock(clientsMutex);
  for (auto &[client, owner] : activeClients)
    if (owner == file.get()) client->stop();
}

void LibraryService::resumeDownload(std::shared_ptr<LibraryFile> file, std::function<void()> completion) {
  if (!file) return;
  {
    std::lock_guard<std::mutex> lock(downloadsMutex);
    // An item that is not paused is left alone, and the completion passed in is not kept.
    // Completions of earlier calls still wait in the item and run together with the new one.
    if (!file->paused) return;
    file->paused = false;
    // Raised here, before the worker starts, so a paused transfer that ends in between already
    // knows it is outdated. With 1 running, this makes 2 and downloadFile then takes 3.
    ++file->transfers;
  }
  logMessage("Resuming download for file %s", file->filename.c_str());
  // A transfer that has not seen the pause yet goes on; this one waits for it and then finds the file.
  runAsync([this, file, completion] { downloadFile(file, completion); });
}

// --- Credits ---

void LibraryService::fetchCredits() {
  nlohmann::json reply;
  if (!fetchApiList("/api/credits", "shader credits", reply)) return;
  std::map<int, std::shared_ptr<Credit>> fetched;
  for (size_t i = 0; i < reply.size(); i++) {
    try {
      const auto &element = reply[i];
      // A missing member and one that is not text both throw an exception of the JSON library, so
      // only this entry is skipped.
      auto name = element.at("name").get<std::string>();
      auto credit = element.at("credit").get<std::string>();
      auto description = element.at("description").get<std::string>();
      int type = shaderTypeForName(name);
      // A name that maps to 0 is left out, and of several entries for one type the first is kept.
      if (type != 0 && !fetched.count(type)) fetched[type] = std::make_shared<Credit>(name, credit, description);
    } catch (const nlohmann::json::exception &e) {
      logMessage("Skipping shader credit %zu: %s", i, e.what());
    }
  }
  // Replaced whole, so two replies never mix.
  std::lock_guard<std::mutex> lock(creditsMutex);
  credits = std::move(fetched);
  logMessage("Successfully fetched %zu shader credits", credits.size());
}

// The shared pointer keeps the credit alive when a later fetch replaces the map. Null when the
// type has no credit or none have arrived yet.
std::shared_ptr<Credit> LibraryService::creditForShaderType(int shaderType) {
  std::lock_guard<std::mutex> lock(creditsMutex);
  auto found = credits.find(shaderType);
  return found == credits.end() ? nullptr : found->second;
}

bool LibraryService::hasCreditForShaderType(int shaderType) {
  std::lock_guard<std::mutex> lock(creditsMutex);
  return credits.count(shaderType) > 0;
}

// --- Forms ---

httplib::Result LibraryService::postForm(Address address, const char *path, const char *userAgent,
                                         int connectTimeout, int readTimeout,
                                         const std::vector<std::array<std::string, 4>> &items) {
  httplib::MultipartFormDataItems form;
  // The four texts go by position: field name, content, file name, content type. An empty file
  // name makes a plain field.
  for (const auto &[name, content, filename, contentType] : items) form.push_back({name, content, filename, contentType});
  address.path = path;
  // 303 sends the client on with a GET; the other redirects take the form along.
  bool posting = true;
  for (int hop = 0; hop <= MaxRedirects; hop++) {
    // Checked at each hop, so a redirect cannot carry the form to another host. The empty result
    // returned here counts as a failed request, which callers report as a network error.
    if (!isServiceHost(address)) {
      logMessage("Refusing to send %s to %s: not the online service's host", path, address.host.c_str());
      return httplib::Result(nullptr, httplib::Error::Unknown);
    }
    auto client = makeClient(address, userAgent, connectTimeout, readTimeout);
    {
      std::lock_guard<std::mutex> lock(clientsMutex);
      if (stopping) return httplib::Result(nullptr, httplib::Error::Canceled);
      activeClients[client.get()] = nullptr;
    }
    auto result = posting ? client->Post(address.path, form) : client->Get(address.path);
    {
      std::lock_guard<std::mutex> lock(clientsMutex);
      activeClients.erase(client.get());
    }
    // Failures, final answers and redirects without a Location go back as they are, for the caller
    // to judge by status.
    if (!result || !isRedirect(result->status) || !result->has_header("Location")) return result;
    std::string refusal;
    if (!followRedirect(result->get_header_value("Location"), address, refusal)) {
      logMessage("Refusing to send %s on: %s", path, refusal.c_str());
      return httplib::Result(nullptr, httplib::Error::Unknown);
    }
    // Not set back later: after a 303 the remaining hops are all GETs without the form, even if a
    // 307 follows.
    if (result->status == 303) posting = false;
  }
  logMessage("Refusing to send %s on: too many redirects", path);
  return httplib::Result(nullptr, httplib::Error::Unknown);
}

// --- Feedback ---

void LibraryService::submitFeedback(const std::string &text, const std::string &state, const std::string &screenshot,
                                    const std::string &author, const std::string &email,
                                    std::function<void(bool, const std::string &)> callback) {
  // The texts are captured by value, because the worker runs on after this call has returned.
  runAsync([this, text, state, screenshot, author, email, callback] {
    // The callback runs on the main thread through post; once the service is stopping it is not
    // called at all.
    auto finish = [&](bool success, const std::string &message) {
      if (callback) post([callback, success, message] { callback(success, message); });
    };
    try {
      Address address;
      if (!apiAddress(address)) {
        finish(false, "Invalid API URL");
        return;
      }
      std::vector<std::array<std::string, 4>> items = {{"text", text, "", "text/plain"},
                                                       {"state", state, "", "application/json"}};
      // Optional fields are left out rather than sent empty. The screenshot text is sent as the
      // content of the file itself, so it is not a path.
      if (!screenshot.empty()) items.push_back({"screenshot", screenshot, "screenshot.png", "image/png"});
      if (!author.empty()) items.push_back({"author", author, "", "text/plain"});
      if (!email.empty()) items.push_back({"email", email, "", "text/plain"});
      auto result = postForm(address, "/api/feedback/new", DownloaderAgent, 15, 60, items);
      if (stopping) return;
      if (!result)
        finish(false, "Network error");
      else if (result->status == 200 || result->status == 201)
        finish(true, "");
      else
        finish(false, "Server returned status " + std::to_string(result->status));
    } catch (const std::exception &e) {
      finish(false, std::string("Feedback could not be sent: ") + e.what());
    }
  });
}

// --- Shared strands ---

void LibraryService::shareStrand(const std::string &title, const std::string &description,
                                 const std::string &strandJson, const std::string &previewImage,
                                 const std::string &previewVideo, const std::string &author,
                                 std::function<void(bool, const std::string &, const std::string &)> callback) {
  runAsync([this, title, description, strandJson, previewImage, previewVideo, author, callback] {
    auto finish = [&](bool success, const std::string &url, const std::string &error) {
      if (callback) post([callback, success, url, error] { callback(success, url, error); });
    };
    Address address;
    if (!apiAddress(address)) {
      finish(false, "", "Invalid API URL");
      return;
    }
    std::vector<std::array<std::string, 4>> items = {{"title", title, "", "text/plain"},
                                                     {"strand", strandJson, "", "application/json"}};
    if (!description.empty()) items.push_back({"description", description, "", "text/plain"});
    if (!author.empty()) items.push_back({"author", author, "", "text/plain"});
    if (!previewImage.empty()) items.push_back({"preview", previewImage, "preview.png", "image/png"});
    if (!previewVideo.empty()) items.push_back({"video", previewVideo, "preview.mp4", "video/mp4"});
    auto result = postForm(address, "/api/strands/share", AppAgent, 30, 120, items);
    if (stopping) return;
    if (!result) {
      finish(false, "", "Network error - please check your connection");
    } else if (result->status == 429) {
      // Only 201 counts as shared, unlike feedback, which accepts 200 too; 429 gets its own
      // message because waiting helps there.
      finish(false, "", "Too many shares. Please wait before sharing more.");
    } else if (result->status != 201) {
      finish(false, "", "Server returned status " + std::to_string(result->status));
    } else {
      // Accepted: a reply without a readable address still means the strand is shared.
      std::string url;
      try {
        auto reply = nlohmann::json::parse(result->body);
        // A "url" that is not text throws and leaves url empty, so the callback then gets success
        // without an address.
        if (reply.is_object() && reply.contains("url")) url = reply["url"].get<std::string>();
      } catch (const nlohmann::json::exception &e) {
        logMessage("Failed to parse share response: %s", e.what());
      }
      finish(true, url, "");
    }
  });
}

bool LibraryService::isValidStrandSlug(const std::string &slug) {
  // The bytes are taken as unsigned char because std::isalnum is undefined for negative values.
  // "a-b_9" passes, "a/b" and an empty slug do not.
  return !slug.empty() && slug.size() <= 128 && std::all_of(slug.begin(), slug.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

namespace {
// Every byte but the unreserved ones as %XX, so a slug can never change the request's path.
std::string percentEncoded(const std::string &text) {
  std::string encoded;
  // A slash becomes "%2F". Read as plain char, a byte like 0xC3 could turn negative and print as
  // more than two digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      encoded += static_cast<char>(c);
    else
      encoded += formatString("%%%02X", c);
  }
  return encoded;
}

// The strand of a fetch reply as JSON text: "strand" holds an object, or the text of one.
bool strandFromReply(const std::string &body, std::string &strand, std::string &title) {
  try {
    auto reply = nlohmann::json::parse(body);
    if (!reply.is_object()) throw std::runtime_error("the reply is not an object");
    auto found = reply.find("strand");
    if (found == reply.end()) throw std::runtime_error("the reply has no strand");
    // Both forms end as a parsed object, so dump below gives the caller the same kind of text for
    // either.
    nlohmann::json graph = found->is_string() ? nlohmann::json::parse(found->get<std::string>()) : *found;
    if (!graph.is_object()) throw std::runtime_error("the strand is not an object");
    strand = graph.dump();
    // A missing title leaves it empty, but one that is not text fails the whole reply, although
    // strand is already filled in by then.
    if (reply.contains("title")) title = reply["title"].get<std::string>();
    return true;
  } catch (const std::exception &e) {
    logMessage("Failed to parse shared strand response: %s", e.what());
    return false;
  }
}
} // namespace

void LibraryService::fetchSharedStrand(
    const std::string &id,
    std::function<void(bool, const std::string &, const std::string &, const std::string &)> callback) {
  runAsync([this, id, callback] {
    auto finish = [&](bool success, const std::string &strand, const std::string &title, const std::string &error) {
      if (callback) post([callback, success, strand, title, error] { callback(success, strand, title, error); });
    };
    Address address;
    if (!apiAddress(address)) {
      finish(false, "", "", "Invalid API URL");
      return;
    }
    // Checked before a request is made; the user sees the same message as for a strand the server
    // does not know.
    if (!isValidStrandSlug(id)) {
      logMessage("Refusing to fetch the shared strand \"%s\": not a strand id", id.c_str());
      finish(false, "", "", "Strand not found");
      return;
    }
    address.path = "/api/strands/shared/" + percentEncoded(id);
    bool tooBig = false;
    std::string body;
    Transfer transfer;
    transfer.onData = [&](const char *data, size_t length) {
      // Counted before appending, so the body stays within the limit even when the server names no
      // length. Refusing the data also leaves an error text in the response, so tooBig is asked
      // before that text below.
      if (body.size() + length > MaxSharedStrandBytes) {
        tooBig = true;
        return false;
      }
      body.append(data, length);
      return true;
    };
    Response response = get(address, AppAgent, 15, 30, false, {}, &transfer);
    if (stopping) return;
    if (!response.received) {
      finish(false, "", "", "Network error - please check your connection");
    } else if (response.status == 404) {
      // The status is judged before the size, so a large error page is still reported by its
      // status.
      finish(false, "", "", "Strand not found");
    } else if (response.status != 200) {
      finish(false, "", "", "Server returned status " + std::to_string(response.status));
    } else if (tooBig) {
      logMessage("Failed to parse shared strand response: larger than %zu bytes", MaxSharedStrandBytes);
      finish(false, "", "", "Failed to parse strand data");
    } else if (!response.errorText.empty()) {
      finish(false, "", "", "Network error - please check your connection");
    } else {
      std::string strand, title;
      if (strandFromReply(body, strand, title))
        finish(true, strand, title, "");
      else
        finish(false, "", "", "Failed to parse strand data");
    }
  });
}
