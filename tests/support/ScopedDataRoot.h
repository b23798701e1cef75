#pragma once
#include <string>

// Points the toolkit's data root at a folder for the lifetime of the object.
class ScopedDataRoot {
public:
  explicit ScopedDataRoot(const std::string &root);
  ~ScopedDataRoot();
  ScopedDataRoot(const ScopedDataRoot &) = delete;
  ScopedDataRoot &operator=(const ScopedDataRoot &) = delete;

private:
  std::string previous;
};
