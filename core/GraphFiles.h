#pragma once
#include <memory>
#include <string>
#include <vector>

class Shader;
struct Strand;

// Strand, template and preset files: they hold parts of the graph, so they are written and read
// above it; the configuration service reaches them through this.
class GraphFiles {
public:
  virtual bool saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath) = 0;
  virtual bool saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) = 0;
  virtual std::vector<std::string> loadChainerFile(const std::string &path) = 0;
  virtual std::vector<std::string> loadStrandJson(const std::string &json) = 0;

protected:
  ~GraphFiles() = default;
};
