#include "graph/OptionalShaders.h"

#include "graph/Shader.h"
#include "ofFbo.h"
#include "ofGraphics.h"

void OptionalShaders::apply(const std::vector<std::shared_ptr<Shader>> &effects, std::shared_ptr<ofFbo> frame,
                            std::shared_ptr<ofFbo> scratch) {
  for (auto &effect : effects) {
    if (!effect || !effect->enabled) continue;
    scratch->begin();
    ofClear(0, 0, 0, 0);
    scratch->end();
    effect->shade(frame, scratch);
    frame->begin();
    ofClear(0, 0, 0, 0);
    scratch->draw(0, 0, frame->getWidth(), frame->getHeight());
    frame->end();
  }
}
