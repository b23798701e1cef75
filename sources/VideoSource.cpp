#include "sources/VideoSource.h"

#include "ofFbo.h"
#include "params/VideoSourceSettings.h"

VideoSource::VideoSource(std::string id, std::string sourceName, VideoSourceType type)
    : sourceId(std::move(id)), sourceName(std::move(sourceName)),
      settings(std::make_shared<VideoSourceSettings>(sourceId, 0)), type(type), fbo(std::make_shared<ofFbo>()),
      scratch(std::make_shared<ofFbo>()) {}

std::shared_ptr<Settings> VideoSource::settingsRef() { return settings; }

void VideoSource::drawPreviewSized(ImVec2 size) { drawFrameRounded(fbo, size); }

void VideoSource::applyOptionalShaders() { optionalShaders.apply(fbo, scratch); }
