#pragma once
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"

#include <nlohmann/json.hpp>

#include <memory>

// Short names for the services the graph and source tests reach into.
inline ShaderChainerService *graph() { return ShaderChainerService::getService(); }
inline VideoSourceService *sources() { return VideoSourceService::getService(); }
inline FeedbackSourceService *rings() { return FeedbackSourceService::getService(); }

// An effect of the given type made by the graph service from a saved configuration, with its
// frames allocated; null when the type makes no T.
template <class T = Shader> std::shared_ptr<T> makeEffect(ShaderType type, nlohmann::json config = 0) {
  auto shader = std::dynamic_pointer_cast<T>(graph()->shaderForType(type, "effect", config));
  if (shader) shader->allocateFrames();
  return shader;
}
