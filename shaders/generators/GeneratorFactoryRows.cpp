#include "graph/ShaderFactory.h"

// The generator catalogue's rows; each generator class adds its own here.
void addGeneratorFactoryRows(std::map<int, ShaderMaker> &rows) {}
