#pragma once
#include "app/ServiceWiring.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// What every bench shares, made first thing in main:
// - a home folder of its own under the temporary folder, removed at the end: whatever the app
//   reads or saves there (config.json, strands, previews) is never the user's;
// - the app's log moved to standard error, so standard output holds only the figure lines;
// - the services connected as the app's start-up does;
// - the short mode (VESTREL_BENCH_SHORT=1) in which CI runs every bench once: a few frames per
//   case, so a bench that breaks fails the run; its figures mean nothing.
class BenchRun {
public:
  BenchRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vestrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("bench home");
      std::exit(1);
    }
    home = pattern;
    setenv("HOME", home.c_str(), 1);
    std::fflush(stdout);
    figures = fdopen(dup(STDOUT_FILENO), "w");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const char *flag = std::getenv("VESTREL_BENCH_SHORT");
    shortMode = flag && *flag && std::strcmp(flag, "0") != 0;
    services = wireServices();
  }
  ~BenchRun() {
    services.reset();
    std::fclose(figures);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  BenchRun(const BenchRun &) = delete;
  BenchRun &operator=(const BenchRun &) = delete;

  // One figure line on standard output.
  __attribute__((format(printf, 2, 3))) void figure(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(figures, format, arguments);
    va_end(arguments);
    std::fflush(figures);
  }
  // Where the figure lines go, for a child process that prints its own.
  int figureDescriptor() const { return fileno(figures); }
  // A count of frames, rounds or seconds: the full one, or few in the short mode.
  template <typename T> T amount(T full, T few) const { return shortMode ? few : full; }

  std::string home;
  bool shortMode = false;

private:
  FILE *figures = nullptr;
  std::unique_ptr<ServiceContext> services;
};
