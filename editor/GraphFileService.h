#pragma once
#include "core/GraphFiles.h"

// Writes strands and presets from the graph, and adds graph files, templates and shared
// strands to it (see ConfigService for each call's contract).
class GraphFileService : public GraphFiles {
public:
  static GraphFileService *getService();

  bool saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath) override;
  bool saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) override;
  std::vector<std::string> loadChainerFile(const std::string &path) override;
  std::vector<std::string> loadStrandJson(const std::string &json) override;

private:
  GraphFileService() = default;
};
