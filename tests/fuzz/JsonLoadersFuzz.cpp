// libFuzzer target: each input is one file handed to every JSON loader in turn: as config.json
// (every section, the sources and the graph included), as a workspace opened by the user, as a
// graph file or strand dropped on the window, as a strand file in the strands folder, as a shared
// strand's text and as a MIDI descriptor. Any crash, sanitizer report or escaping exception is a
// fault; a found input becomes a case of the normal tests. Run under Xvfb: the graph's nodes need
// OpenGL.
#include "app/ServiceWiring.h"
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "core/Workspace.h"
#include "graph/ShaderChainerService.h"
#include "online/StrandService.h"
#include "params/MidiService.h"
#include "sources/VideoSourceService.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
void write(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  static TempHome home;
  // The services last for the whole run, as the home does: the context stays current.
  wireServices().release();
  if (!GLTestContext::makeCurrent()) {
    std::fprintf(stderr, "no OpenGL 3.2 context (run under Xvfb)\n");
    std::abort();
  }
  // A small output keeps each input quick; a file's own "layout" section may choose another.
  LayoutStateService::getService()->resolutionSize = ImVec2(64, 32);
  ShaderChainerService::getService();
  std::filesystem::create_directories(ConfigService::getService()->strandsFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  ConfigService *config = ConfigService::getService();

  std::string configPath = config->configPath();
  write(configPath, text);
  config->loadConfigFile(configPath);
  config->closeWorkspace();

  std::string workspacePath = std::filesystem::path(configPath).parent_path() / "Set.json";
  write(workspacePath, text);
  config->openWorkspace(std::make_shared<Workspace>("Set.json", workspacePath));
  config->closeWorkspace();

  config->loadChainerFile(configPath);
  config->loadStrandJson(text);

  std::string strandsFolder = config->strandsFolder();
  write(strandsFolder + "/Fuzzed.json", text);
  std::map<std::string, std::shared_ptr<AvailableStrand>> strands;
  StrandService::getService()->loadStrandsFromDirectory(strands, strandsFolder);

  if (auto message = MidiService::messageFromDescriptor(text)) MidiService::descriptorForMessage(*message);

  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  return 0;
}
