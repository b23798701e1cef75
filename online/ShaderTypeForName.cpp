/*
 * Looks up the number for a display name in a static table that inverts shaderTypeName, with 0 as
 * the answer for an unknown name.
 */
#include "online/ShaderTypeForName.h"

#include "graph/ShaderChainerService.h"
#include "core/ShaderType.h"

#include <map>

int shaderTypeForName(const std::string &name) {
  // Built once, on the first call from any thread, and only read afterwards.
  static const std::map<std::string, int> table = [] {
    std::map<std::string, int> names;
    for (const auto *list : {&ShaderChainerService::BasicTypes, &ShaderChainerService::MixTypes,
                             &ShaderChainerService::TransformTypes, &ShaderChainerService::FilterTypes,
                             &ShaderChainerService::MaskTypes, &ShaderChainerService::GlitchTypes})
      for (int type : *list) names[shaderTypeName(type)] = type;
    // Runs after the lists and upwards, and each write replaces the last: if 5 and 9 share a name,
    // 9 stays.
    for (int type = 0; type <= 137; type++) names[shaderTypeName(type)] = type;
    return names;
  }();
  auto found = table.find(name);
  return found == table.end() ? 0 : found->second;
}
