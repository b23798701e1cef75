/*
 * Holds the texts and download state of one media item, turns its file names into paths in the
 * videos folder and converts the texts to and from JSON.
 */
#include "online/LibraryFile.h"

#include "core/ConfigService.h"
#include "core/FileNames.h"
#include "ofFileUtils.h"

LibraryFile::LibraryFile(std::string id, std::string name, std::string filename, std::string url,
                         std::string thumbnailUrl, std::string thumbnailFilename, std::string category)
    : id(std::move(id)), name(std::move(name)), filename(std::move(filename)), url(std::move(url)),
      thumbnailUrl(std::move(thumbnailUrl)), thumbnailFilename(std::move(thumbnailFilename)),
      category(std::move(category)) {}

// The members start from their defaults and are then assigned, because std::atomic has no copy
// constructor.
LibraryFile::LibraryFile(const LibraryFile &other) { *this = other; }

// The transfer count and the waiting completions stay those of the target, so a copy does not take
// over the callbacks of a download under way.
LibraryFile &LibraryFile::operator=(const LibraryFile &other) {
  if (this == &other) return *this;
  id = other.id;
  name = other.name;
  filename = other.filename;
  url = other.url;
  thumbnailUrl = other.thumbnailUrl;
  thumbnailFilename = other.thumbnailFilename;
  category = other.category;
  downloading = other.downloading.load();
  paused = other.paused.load();
  progress = other.progress.load();
  bytesDownloaded = other.bytesDownloaded.load();
  totalBytes = other.totalBytes.load();
  failed = other.failed.load();
  return *this;
}

std::string LibraryFile::localFilePath() const {
  // The empty path is a signal: the library service reads it as not downloaded and refuses to
  // transfer to it.
  if (!isPlainFileName(filename)) return "";
  return ofFilePath::join(ConfigService::getService()->videosFolder(), filename);
}

std::string LibraryFile::localThumbnailPath() const {
  if (!isPlainFileName(thumbnailFilename)) return "";
  return ofFilePath::join(ConfigService::getService()->videosFolder(), thumbnailFilename);
}

bool LibraryFile::hasSafeFileNames() const { return isPlainFileName(filename) && isPlainFileName(thumbnailFilename); }

nlohmann::json LibraryFile::toJson() const {
  return {{"id", id},
          {"name", name},
          {"filename", filename},
          {"url", url},
          {"thumbnailUrl", thumbnailUrl},
          {"thumbnailFilename", thumbnailFilename},
          {"category", category}};
}

void LibraryFile::loadJson(const nlohmann::json &j) {
  // A missing member reads as null, so it fails the same way as one of the wrong type.
  auto text = [&j](const char *key) {
    // On a value that is not an object, find gives end() too, so a list element such as 5 ends in
    // the same type error.
    auto found = j.find(key);
    return (found == j.end() ? nlohmann::json() : *found).get<std::string>();
  };
  id = text("id");
  name = text("name");
  filename = text("filename");
  url = text("url");
  thumbnailUrl = text("thumbnailUrl");
  thumbnailFilename = text("thumbnailFilename");
  category = text("category");
}
