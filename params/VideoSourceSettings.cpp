/*
 * Creates a video source's Parameters with their defaults and ranges, then applies the saved JSON.
 */
#include "params/VideoSourceSettings.h"

VideoSourceSettings::VideoSourceSettings(std::string, nlohmann::json j)
    : Settings("None"), width(std::make_shared<Parameter>("width", 720.0f, 100.0f, 2000.0f)),
      height(std::make_shared<Parameter>("height", 480.0f, 100.0f, 2000.0f)),
      start(std::make_shared<Parameter>("start", 0.0f, 0.0f, 1.0f)),
      end(std::make_shared<Parameter>("end", 1.0f, 0.0f, 1.0f)),
      selector(std::make_shared<Parameter>("Selector", 0.0f, 0.0f, 1.0f, ParameterType_Selector)) {
  parameters = {width, height, start, end};
  // Must follow the list: load() reaches only listed Parameters, so j cannot change selector.
  load(j);
}
