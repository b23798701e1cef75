#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ofBuffer {
public:
  ofBuffer() = default;
  explicit ofBuffer(std::string data) : data(std::move(data)) {}
  const std::string &getText() const { return data; }
  const char *getData() const { return data.data(); }
  size_t size() const { return data.size(); }

private:
  std::string data;
};

// Reads a whole file (a relative path resolves against the data root); empty when there is none,
// or when a read of it fails ("Cannot read <file>: <error>" is logged).
ofBuffer ofBufferFromFile(const std::string &path);

class ofFile {
public:
  ofFile() = default;
  // A relative path resolves against the data root.
  explicit ofFile(const std::string &path);
  bool exists() const;
  bool isDirectory() const;
  std::string path() const { return filePath; }
  std::string getAbsolutePath() const;
  std::string getFileName() const;
  std::string getBaseName() const;
  std::string getExtension() const;
  uint64_t getSize() const;

  static bool doesFileExist(const std::string &path, bool relativeToData = true);
  static bool removeFile(const std::string &path, bool relativeToData = true);
  static bool copyFromTo(const std::string &from, const std::string &to, bool relativeToData = true, bool overwrite = false);

private:
  std::string filePath;
};

class ofDirectory {
public:
  ofDirectory() = default;
  explicit ofDirectory(const std::string &path);
  void open(const std::string &path);
  // Lists the folder's entries (not "." and ".."); returns their count. A missing folder lists nothing.
  size_t listDir();
  size_t listDir(const std::string &path);
  // Only files with these extensions (case-insensitive) are listed.
  void allowExt(const std::string &extension);
  // Default order (listDir applies it): whole-number base names by value, all else by path bytes.
  void sort();
  void sortByDate();
  size_t size() const { return files.size(); }
  ofFile getFile(size_t i) const { return files.at(i); }
  std::string getName(size_t i) const { return files.at(i).getFileName(); }
  std::string getPath(size_t i) const { return files.at(i).getAbsolutePath(); }
  const std::vector<ofFile> &getFiles() const { return files; }
  std::vector<ofFile> &getFiles() { return files; }
  bool exists() const;
  std::string path() const { return dirPath; }

  static bool doesDirectoryExist(const std::string &path, bool relativeToData = true);
  // Logs an error and returns false when the folder cannot be made; an existing folder is success.
  static bool createDirectory(const std::string &path, bool relativeToData = true, bool recursive = false);
  static bool removeDirectory(const std::string &path, bool deleteIfNotEmpty, bool relativeToData = true);

private:
  std::string dirPath;
  std::vector<std::string> extensions;
  std::vector<ofFile> files;
};

namespace ofFilePath {
std::string getUserHomeDir();
std::string getFileName(const std::string &path);
std::string getBaseName(const std::string &path);
std::string getFileExt(const std::string &path);
// The folder holding path, with a trailing separator.
std::string getEnclosingDirectory(const std::string &path, bool relativeToData = true);
std::string join(const std::string &a, const std::string &b);
std::string getAbsolutePath(const std::string &path, bool relativeToData = true);
} // namespace ofFilePath
