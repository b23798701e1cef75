/*
 * Fills the type-to-maker table on the first call and returns that same table afterwards; a row
 * added later for a type replaces the earlier one.
 */
#include "graph/ShaderFactory.h"

#include "graph/FeedbackShader.h"

const std::map<int, ShaderMaker> &shaderFactoryRows() {
  static const std::map<int, ShaderMaker> rows = [] {
    std::map<int, ShaderMaker> table;
    addEffectFactoryRows(table);
    addGeneratorFactoryRows(table);
    table[ShaderTypeFeedback] = makeShaderOfType<ShaderTypeFeedback, FeedbackSettings, FeedbackShader>;
    return table;
  }();
  return rows;
}
