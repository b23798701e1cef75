/*
 * Filters each finished message against one process-wide level and prints it as a single line,
 * warnings and worse to stderr and the rest to stdout, with a mutex keeping lines from different
 * threads whole.
 */
#include "ofLog.h"

#include <cstdio>
#include <mutex>

namespace {
ofLogLevel currentLevel = OF_LOG_NOTICE;
std::mutex writeMutex;

const char *levelName(ofLogLevel level) {
  switch (level) {
  case OF_LOG_VERBOSE: return "verbose";
  case OF_LOG_NOTICE: return "notice";
  case OF_LOG_WARNING: return "warning";
  case OF_LOG_ERROR: return "error";
  case OF_LOG_FATAL_ERROR: return "fatal";
  default: return "";
  }
}
} // namespace

void ofSetLogLevel(ofLogLevel level) { currentLevel = level; }
ofLogLevel ofGetLogLevel() { return currentLevel; }

ofLog::ofLog(ofLogLevel level, const std::string &module) : level(level), module(module) {}

ofLog::~ofLog() {
  // With the level at OF_LOG_WARNING (2), a notice (1) stops here, though its text was already put
  // together.
  if (level < currentLevel || level == OF_LOG_SILENT) return;
  FILE *out = level >= OF_LOG_WARNING ? stderr : stdout;
  std::lock_guard<std::mutex> lock(writeMutex);
  if (module.empty())
    std::fprintf(out, "[%s] %s\n", levelName(level), message.str().c_str());
  else
    std::fprintf(out, "[%s] %s: %s\n", levelName(level), module.c_str(), message.str().c_str());
  std::fflush(out);
}
