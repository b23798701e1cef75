#include "sources/AvailableVideoSource.h"

#include "app/Uuid.h"
#include "ofTexture.h"

AvailableVideoSource::AvailableVideoSource(std::string name, std::string category, VideoSourceType type)
    : id(generateUuid()), name(std::move(name)), category(std::move(category)), videoSourceType(type),
      preview(std::make_shared<ofTexture>()) {}
