#include "graph/ShaderFactory.h"

const std::map<int, ShaderMaker> &shaderFactoryRows() {
  static const std::map<int, ShaderMaker> rows = [] {
    std::map<int, ShaderMaker> table;
    addEffectFactoryRows(table);
    addGeneratorFactoryRows(table);
    return table;
  }();
  return rows;
}
