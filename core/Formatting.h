#pragma once
#include "ofLog.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

// printf-style formatting into a string; the length is measured first, so any length fits.
template <typename... Args> std::string formatString(const std::string &format, Args... args) {
  int length = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (length < 0) throw std::runtime_error("Error during formatting.");
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format.c_str(), args...);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// One line to standard output, flushed: the console log.
template <typename... Args> void logMessage(const std::string &format, Args... args) {
  std::string text = formatString(format, args...);
  std::cout << text << "\n" << std::flush;
}

// A line only the verbose log shows (VESTREL_VERBOSE=1): what happens every frame, loop or
// analysed buffer, which would bury what a performer needs to read.
template <typename... Args> void logDebug(const std::string &format, Args... args) {
  if (ofGetLogLevel() > OF_LOG_VERBOSE) return;
  logMessage(format, args...);
}
