#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  const std::string &path() const { return folder; }
  // Writes text to a file below the folder and returns its path.
  std::string write(const std::string &name, const std::string &text) const;
  // The bytes of a file below the folder; empty when there is none.
  std::string read(const std::string &name) const;

private:
  std::string folder;
};

// Points HOME at a fresh temporary folder for the lifetime of the object.
class TempHome {
public:
  TempHome();
  ~TempHome();
  const std::string &path() const { return folder.path(); }

private:
  TempFolder folder;
  std::string previousHome;
  bool hadHome = false;
};
