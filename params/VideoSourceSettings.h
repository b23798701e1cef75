#pragma once
#include "params/Settings.h"

// The settings of every video source: its size and the played span of a movie.
class VideoSourceSettings : public Settings {
public:
  // The id is not kept; the settings of every source are named "None".
  VideoSourceSettings(std::string sourceId, nlohmann::json j);

  std::shared_ptr<Parameter> width;
  std::shared_ptr<Parameter> height;
  std::shared_ptr<Parameter> start;
  std::shared_ptr<Parameter> end;
  // Outside the list: never registered or saved.
  std::shared_ptr<Parameter> selector;
};
