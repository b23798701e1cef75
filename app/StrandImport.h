#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Adding a graph file, template or strand to the current graph. Nodes whose id is already in
// the graph get fresh ids (and fresh parameter ids), with the file's connections and marks
// rewritten to match, so the same strand can be added twice as two independent chains. MIDI
// bindings stored in the file are dropped: they would take the user's controllers over.
class StrandImport {
public:
  // data: an object with any of "shaders", "sources", "connections", "parameters".
  explicit StrandImport(nlohmann::json data);
  // Loads the sections into the graph; returns the shader ids, then the source ids, that were added.
  std::vector<std::string> apply();

private:
  void renewClashingIds();
  void renewNode(nlohmann::json &node, const std::string &newId, const char *idKey);
  void stripMidiBindings();
  // Favourite and stage marks of the file, for its own nodes only.
  void applyMarks(const std::vector<std::string> &nodeIds);

  nlohmann::json data;
  std::map<std::string, std::string> renamedNodes;
  std::map<std::string, std::string> renamedParameters;
};
