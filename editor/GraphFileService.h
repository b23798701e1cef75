#pragma once
#include "core/GraphFiles.h"
#include "core/ServiceContext.h"

#include <nlohmann/json.hpp>

// Writes strands and presets from the graph, and adds graph files, templates and shared
// strands to it (see ConfigService for each call's contract).
class GraphFileService : public GraphFiles, public ContextService<GraphFileService> {
public:
  bool saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath) override;
  // The strand's file as the strand stands now, without its preview.
  nlohmann::json strandData(const Strand &strand);
  // Writes a file made by strandData to path, naming the preview only when there is one, and
  // lists it in the catalogue under name; false (logged, listed nowhere) when nothing was written.
  bool writeStrand(nlohmann::json data, const std::string &name, const std::string &path,
                   const std::string &previewPath);
  bool saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) override;
  std::vector<std::string> loadChainerFile(const std::string &path) override;
  std::vector<std::string> loadStrandJson(const std::string &json) override;

private:
  friend class ServiceContext;
  GraphFileService() = default;
};
