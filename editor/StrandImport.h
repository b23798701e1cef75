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
  // Own: the user's files and the bundle's templates. Outside: a strand fetched from the
  // network, whose every node gets a fresh id and whose sources may only read files inside the
  // app's own data folder (a link must not make the app open the user's other files).
  enum class Origin { Own, Outside };
  // data: an object with any of "shaders", "sources", "connections", "parameters".
  explicit StrandImport(nlohmann::json data, Origin origin = Origin::Own);
  // Loads the sections into the graph; returns the shader ids, then the source ids, that were added.
  std::vector<std::string> apply();

private:
  void renewClashingIds();
  void dropSourcesOutsideAppFolder();
  void renewNode(nlohmann::json &node, const std::string &newId, const char *idKey);
  void stripMidiBindings();
  // Favourite and stage marks of the file, for its own nodes only.
  void applyMarks(const std::vector<std::string> &nodeIds);

  nlohmann::json data;
  Origin origin;
  std::map<std::string, std::string> renamedNodes;
  std::map<std::string, std::string> renamedParameters;
};
