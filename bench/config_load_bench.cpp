// Time to apply a "config.json" whose graph is one chain of N effects, or N generator sources
// (loaded, then removed as at a quit): a graph that grows should load and go in time that grows
// no faster than the graph. Uses a hidden window; run under
// Xvfb without a display. The configuration lives in a throw-away home folder.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/ConfigService.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {
// N basic effects, each feeding the next.
nlohmann::json chainConfig(int count) {
  nlohmann::json shaders = nlohmann::json::object(), connections = nlohmann::json::object();
  auto id = [](int i) {
    char text[32];
    std::snprintf(text, sizeof(text), "shader-%05d", i);
    return std::string(text);
  };
  for (int i = 0; i < count; i++) {
    shaders[id(i)] = {{"shaderType", 1}, {"shaderId", id(i)}, {"x", 200 * i}, {"y", 0},
                      {"param", nlohmann::json::object()}, {"osc", nlohmann::json::object()}};
    if (i > 0)
      connections["link-" + id(i)] = {{"id", "link-" + id(i)}, {"start", id(i - 1)}, {"end", id(i)},
                                      {"type", 0}, {"inputSlot", 0}, {"outputSlot", 0}};
  }
  return {{"configType", "full"}, {"shaders", shaders}, {"connections", connections}};
}

// N copies of one generator, each with its own id.
nlohmann::json generatorsConfig(int count) {
  nlohmann::json sources = nlohmann::json::object();
  for (int i = 0; i < count; i++) {
    std::string id = "generator-" + std::to_string(i);
    sources[id] = {{"videoSourceType", 4}, {"shaderSourceType", 82}, {"id", id}, {"x", 0}, {"y", 0}};
  }
  return {{"configType", "full"}, {"sources", sources}};
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs work with standard output sent nowhere: the loaders' log lines would cost time of their own.
template <typename Work> double quietly(Work work) {
  std::fflush(stdout);
  int savedOut = dup(STDOUT_FILENO), null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  auto start = std::chrono::steady_clock::now();
  work();
  double ms = millisecondsSince(start);
  std::fflush(stdout);
  dup2(savedOut, STDOUT_FILENO);
  close(savedOut);
  close(null);
  return ms;
}
} // namespace

int main() {
  BenchRun run;
  std::filesystem::path home = run.home;
  auto window = makeBenchWindow();
  if (!window) return 1;
  ConfigService *config = ConfigService::getService();
  ShaderChainerService::getService();
  for (int count : run.amount(std::vector<int>{100, 500, 2000}, {5})) {
    std::string path = (home / ("chain-" + std::to_string(count) + ".json")).string();
    std::ofstream(path) << chainConfig(count).dump(4);
    double ms = quietly([&] { config->loadConfigFile(path); });
    run.figure("load shaders=%d ms=%.1f\n", count, ms);
    ShaderChainerService::getService()->clear();
  }
  for (int count : run.amount(std::vector<int>{100, 200, 400}, {5})) {
    std::string path = (home / ("generators-" + std::to_string(count) + ".json")).string();
    std::ofstream(path) << generatorsConfig(count).dump(4);
    double loadMs = quietly([&] { config->loadConfigFile(path); });
    double clearMs = quietly([] { VideoSourceService::getService()->clear(); });
    run.figure("load generators=%d ms=%.1f teardown_ms=%.1f\n", count, loadMs, clearMs);
  }
  return 0;
}
