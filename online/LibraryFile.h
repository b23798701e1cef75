#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One media item of the online library with the state of its download. The texts are fixed
// once the item is made; the state fields are written by the download worker and read by the
// main thread every frame, so they are atomics.
class LibraryFile {
public:
  LibraryFile() = default;
  LibraryFile(std::string id, std::string name, std::string filename, std::string url, std::string thumbnailUrl,
              std::string thumbnailFilename, std::string category);
  LibraryFile(const LibraryFile &other);
  LibraryFile &operator=(const LibraryFile &other);

  std::string id;
  std::string name;
  std::string filename;
  std::string url;
  std::string thumbnailUrl;
  std::string thumbnailFilename;
  std::string category;
  std::atomic<bool> downloading{false};
  std::atomic<bool> paused{false};
  std::atomic<float> progress{0.0f};
  std::atomic<uint64_t> bytesDownloaded{0};
  std::atomic<uint64_t> totalBytes{0};
  // The last transfer ended without the file; cleared when a new one starts.
  std::atomic<bool> failed{false};
  // Counts the transfers started and resumed: a transfer that ends after a newer one began
  // leaves the state above to it.
  std::atomic<unsigned> transfers{0};
  // What each caller asked to run once the file is there: every source of this item waits on
  // the one transfer that fetches it. Guarded by the library service's downloads lock; not copied.
  std::vector<std::function<void()>> completions;

  // In the videos folder; empty when the server's name is not one plain file name.
  std::string localFilePath() const;
  std::string localThumbnailPath() const;
  // Both names can be used as plain file names in the videos folder.
  bool hasSafeFileNames() const;

  // The seven texts: "id", "name", "filename", "url", "thumbnailUrl", "thumbnailFilename", "category".
  nlohmann::json toJson() const;
  // Reads the seven texts in that order; a missing member or one that is not text throws the
  // JSON library's type error, leaving the texts before it assigned.
  void loadJson(const nlohmann::json &j);
};
