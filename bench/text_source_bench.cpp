// Frames per second of the text sources at 1280 x 720 (plain, stroked, typewriter, scrolling),
// one line per kind. Usage: text_source_bench [out.png]: with a path, the four frames are also
// written one under the other on grey, the typewriter caught mid-word and the scroll mid-course.
// Uses a hidden window; run under Xvfb where there is no display.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofUtils.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"
#include "sources/ScrollingTextSource.h"
#include "sources/TypewriterTextSource.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
struct Kind {
  const char *name;
  std::shared_ptr<TextSource> source;
  double shownAt;  // clock time of the frame kept for the picture
};
} // namespace

int main(int argc, char **argv) {
  BenchRun run;
  const int width = 1280, height = 720;
  auto window = makeBenchWindow();
  if (!window) return 1;
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  LayoutStateService::getService()->resolutionSize = ImVec2(width, height);
  ofEnableAlphaBlending();

  auto look = [](const std::string &text, int size) {
    auto display = std::make_shared<DisplayText>();
    display->text = text;
    display->fontSize = size;
    return display;
  };
  auto plain = std::make_shared<TextSource>("plain", "Text", look("Vestrel: AV To héllo ✓", 96));
  auto stroked = std::make_shared<TextSource>("stroked", "Text", look("Stroked text, 8 to 300", 110));
  stroked->displayText->strokeEnabled->setBoolValue(true);
  *stroked->displayText->strokeColor->color = {0.9f, 0.1f, 0.4f, 1};
  *stroked->displayText->color->color = {1, 0.9f, 0.2f, 1};
  stroked->displayText->strokeWeight->setValue(8);
  stroked->displayText->fontSelector->setValue(float(FontService::getService()->editorFontNames.size() > 6 ? 6 : 0));
  auto typewriter = std::make_shared<TypewriterTextSource>("typewriter", "Typewriter", look("Typing one\ncharacter at a time", 72));
  auto scrolling = std::make_shared<ScrollingTextSource>("scrolling", "Scrolling", look("Scrolling ticker →", 140));
  std::vector<Kind> kinds = {{"text", plain, 0}, {"stroked", stroked, 0}, {"typewriter", typewriter, 0.9}, {"scrolling", scrolling, 4.0}};

  double now = 0;
  for (Kind &kind : kinds) {
    kind.source->clock = [&now] { return now; };
    kind.source->setup();
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    int frames = 0;
    double elapsed = 0;
    now = 0;
    while (frames < run.amount(600, 3) && (elapsed < 2.0 || frames < 10)) {
      now = frames / 60.0;
      kind.source->saveFrame();
      glFinish();
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    run.figure("%s %dx%d N=%d fps=%.1f\n", kind.name, width, height, frames, frames / elapsed);
  }
  if (argc < 2) return 0;

  ofFbo sheet;
  sheet.allocate(width, height * int(kinds.size()));
  sheet.begin();
  ofClear(40, 40, 48, 255);
  sheet.end();
  for (size_t i = 0; i < kinds.size(); i++) {
    Kind &kind = kinds[i];
    kind.source->setup();
    // Frames at 60 a second up to the moment shown, as the app would run them.
    for (int frame = 0; frame <= int(kind.shownAt * 60); frame++) {
      now = frame / 60.0;
      kind.source->saveFrame();
    }
    sheet.begin();
    ofSetColor(255);
    kind.source->fbo->draw(0, float(i * height));
    ofSetColor(90, 90, 100);
    ofDrawRectangle(0, float((i + 1) * height - 2), width, 2);
    sheet.end();
  }
  ofPixels pixels;
  sheet.readToPixels(pixels);
  if (!ofSaveImage(pixels, argv[1])) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
