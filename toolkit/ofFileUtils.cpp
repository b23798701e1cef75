/*
 * Wraps std::filesystem in file, folder and path helpers. Paths go through ofToDataPath or, in
 * static calls told not to use the data folder, are made absolute against the working directory.
 * ofFile and ofDirectory resolve once and keep the result, while the static functions resolve on
 * each call. A listing is filtered by extension and then sorted, with whole-number names in order
 * of value.
 */
#include "ofFileUtils.h"

#include "ofLog.h"
#include "ofUtils.h"
#include "UnreadableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string resolve(const std::string &path, bool relativeToData) {
  if (relativeToData) return ofToDataPath(path, true);
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // Normalising works on the text alone: /a/b/../c becomes /a/c without a look at the disk, so the
  // path need not exist and symbolic links are not followed. When no absolute path can be had, the
  // input comes back unchanged.
  return ec ? path : absolute.lexically_normal().string();
}

// Whole-number base names compare by value, everything else by path bytes.
bool isWholeNumber(const std::string &text) {
  // At most 18 digits, which a long long can hold, so std::stoll cannot overflow in
  // defaultOrder().
  return !text.empty() && text.size() < 19 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool defaultOrder(const ofFile &a, const ofFile &b) {
  std::string baseA = a.getBaseName(), baseB = b.getBaseName();
  if (isWholeNumber(baseA) && isWholeNumber(baseB)) {
    // 2.png comes before 10.png, where bytes would put 10 first. Equal values such as 7 and 007
    // fall through to the path comparison.
    long long valueA = std::stoll(baseA), valueB = std::stoll(baseB);
    if (valueA != valueB) return valueA < valueB;
  }
  return a.path() < b.path();
}
} // namespace

ofBuffer ofBufferFromFile(const std::string &path) {
  // A stream takes a read that fails for the end of the file, and would hand on what came before.
  std::string file = ofToDataPath(path, true), content;
  int error = readWholeFile(file, content);
  // A file that isn't there is passed over silently; other errors are logged, and a buffer is
  // returned either way.
  if (error && error != ENOENT && error != ENOTDIR)
    ofLogError("ofFile") << "Cannot read " << file << ": " << std::strerror(error);
  return ofBuffer(std::move(content));
}

// ofFile

ofFile::ofFile(const std::string &path) : filePath(ofToDataPath(path, true)) {}

bool ofFile::exists() const {
  std::error_code ec;
  return !filePath.empty() && fs::exists(filePath, ec);
}

bool ofFile::isDirectory() const {
  std::error_code ec;
  return fs::is_directory(filePath, ec);
}

std::string ofFile::getAbsolutePath() const { return filePath; }
std::string ofFile::getFileName() const { return ofFilePath::getFileName(filePath); }
std::string ofFile::getBaseName() const { return ofFilePath::getBaseName(filePath); }
std::string ofFile::getExtension() const { return ofFilePath::getFileExt(filePath); }

uint64_t ofFile::getSize() const {
  std::error_code ec;
  auto size = fs::file_size(filePath, ec);
  // Zero also stands for an error such as a missing file, so it does not prove that the file is
  // empty.
  return ec ? 0 : uint64_t(size);
}

bool ofFile::doesFileExist(const std::string &path, bool relativeToData) {
  std::error_code ec;
  return !path.empty() && fs::exists(resolve(path, relativeToData), ec);
}

bool ofFile::removeFile(const std::string &path, bool relativeToData) {
  std::error_code ec;
  std::string target = resolve(path, relativeToData);
  if (!fs::remove(target, ec)) {
    // fs::remove returns false without an error when nothing was there, so a missing file also
    // counts as a failure, logged without a reason.
    ofLogError("ofFile") << "removeFile(): couldn't remove \"" << target << "\"" << (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

bool ofFile::copyFromTo(const std::string &from, const std::string &to, bool relativeToData, bool overwrite) {
  std::string source = resolve(from, relativeToData), target = resolve(to, relativeToData);
  std::error_code ec;
  // Copying a.txt to an existing folder /out writes /out/a.txt.
  if (fs::is_directory(target, ec)) target = (fs::path(target) / fs::path(source).filename()).string();
  // With none, copy_file treats an existing target as an error, so the copy is refused and logged.
  auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  if (!fs::copy_file(source, target, options, ec)) {
    ofLogError("ofFile") << "copyFromTo(): couldn't copy \"" << source << "\" to \"" << target << "\""
                         << (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

// ofDirectory

ofDirectory::ofDirectory(const std::string &path) { open(path); }

void ofDirectory::open(const std::string &path) {
  dirPath = ofToDataPath(path, true);
  // The old listing goes, but the extension filter stays for the next one.
  files.clear();
}

size_t ofDirectory::listDir(const std::string &path) {
  open(path);
  return listDir();
}

size_t ofDirectory::listDir() {
  files.clear();
  std::error_code ec;
  fs::directory_iterator it(dirPath, ec), end;
  if (ec) {
    ofLogVerbose("ofDirectory") << "listDir(): couldn't open \"" << dirPath << "\": " << ec.message();
    return 0;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    ofFile file(it->path().string());
    if (!extensions.empty()) {
      // Compared in lower case and without the dot, so A.PNG passes an allowed ".png". The filter
      // applies to folders as well as files.
      std::string ext = ofToLower(file.getExtension());
      bool allowed = std::any_of(extensions.begin(), extensions.end(), [&](const std::string &e) { return e == ext; });
      if (!allowed) continue;
    }
    files.push_back(std::move(file));
  }
  sort();
  return files.size();
}

void ofDirectory::allowExt(const std::string &extension) {
  std::string ext = ofToLower(extension);
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  // An empty list lets everything through, so the wildcard drops the extensions added before it; a
  // later call narrows the listing again.
  if (ext == "*") {
    extensions.clear();
    return;
  }
  extensions.push_back(ext);
}

void ofDirectory::sort() {
  // The order mixes numeric and byte comparison, which need not be transitive for odd
  // names; a merge sort stays well-defined where an introsort may not.
  std::stable_sort(files.begin(), files.end(), defaultOrder);
}

void ofDirectory::sortByDate() {
  auto modified = [](const ofFile &f) {
    std::error_code ec;
    return fs::last_write_time(f.path(), ec);
  };
  // Oldest first; files with equal times keep their previous order.
  std::stable_sort(files.begin(), files.end(), [&](const ofFile &a, const ofFile &b) { return modified(a) < modified(b); });
}

bool ofDirectory::exists() const {
  std::error_code ec;
  return fs::is_directory(dirPath, ec);
}

bool ofDirectory::doesDirectoryExist(const std::string &path, bool relativeToData) {
  std::error_code ec;
  return fs::is_directory(resolve(path, relativeToData), ec);
}

bool ofDirectory::createDirectory(const std::string &path, bool relativeToData, bool recursive) {
  std::string target = resolve(path, relativeToData);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return true;
  // Only the recursive form makes missing parents; the other fails when the parent isn't there.
  if (recursive)
    fs::create_directories(target, ec);
  else
    fs::create_directory(target, ec);
  if (ec || !fs::is_directory(target)) {
    ofLogError("ofDirectory") << "createDirectory(): couldn't create \"" << target << "\": "
                              << (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

bool ofDirectory::removeDirectory(const std::string &path, bool deleteIfNotEmpty, bool relativeToData) {
  std::string target = resolve(path, relativeToData);
  std::error_code ec;
  if (!fs::is_directory(target, ec)) {
    ofLogError("ofDirectory") << "removeDirectory(): \"" << target << "\" is not a folder";
    return false;
  }
  // remove_all returns how many entries it deleted; plain remove gives an error for a folder that
  // still holds something.
  bool removed = deleteIfNotEmpty ? fs::remove_all(target, ec) > 0 : fs::remove(target, ec);
  if (!removed || ec) {
    ofLogError("ofDirectory") << "removeDirectory(): couldn't remove \"" << target << "\""
                              << (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

// ofFilePath

std::string ofFilePath::getUserHomeDir() {
  // HOME goes before the account database, and an empty value counts as unset.
  if (const char *home = std::getenv("HOME"); home && *home) return home;
  if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "";
}

std::string ofFilePath::getFileName(const std::string &path) {
  fs::path p(path);
  // A trailing slash leaves no file name: for /a/b/ the parent path is /a/b, so the result is b.
  if (!p.has_filename()) p = p.parent_path();
  return p.filename().string();
}

std::string ofFilePath::getBaseName(const std::string &path) {
  std::string name = getFileName(path);
  size_t dot = name.find_last_of('.');
  // Only the last dot splits, so archive.tar.gz gives archive.tar; a leading dot, as in .bashrc,
  // starts no extension and the whole name stays.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ofFilePath::getFileExt(const std::string &path) {
  std::string name = getFileName(path);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
}

std::string ofFilePath::getEnclosingDirectory(const std::string &path, bool relativeToData) {
  std::string full = relativeToData ? ofToDataPath(path, true) : path;
  fs::path p(full);
  if (!p.has_filename()) p = p.parent_path();
  std::string parent = p.parent_path().string();
  // /a/b.txt and /a/b/ both give /a/; for /b.txt the parent is the root, whose slash is not
  // doubled.
  if (parent.empty() || parent.back() != '/') parent += '/';
  return parent;
}

std::string ofFilePath::join(const std::string &a, const std::string &b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // The operator adds a separator only where one is needed, and an absolute b replaces a
  // altogether: /x joined with /y is /y.
  return (fs::path(a) / fs::path(b)).string();
}

std::string ofFilePath::getAbsolutePath(const std::string &path, bool relativeToData) { return resolve(path, relativeToData); }
