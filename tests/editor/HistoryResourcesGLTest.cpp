#include "core/LayoutStateService.h"
#include "graph/OptionalShaders.h"
#include "ofFbo.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"
#include "sources/ImageSource.h"
#include "sources/ShaderSourceTypes.h"
#include "sources/TextSource.h"
#include "sources/VideoSourceService.h"
#include "support/CommandGLTest.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace {
// The names of every texture, frame buffer, render buffer and buffer object of the context.
// Names are handed out counting up, so none lies far beyond a fresh one.
std::set<std::pair<int, GLuint>> liveGLObjects() {
  GLuint probes[3] = {0, 0, 0};
  glGenTextures(1, &probes[0]);
  glGenFramebuffers(1, &probes[1]);
  glGenRenderbuffers(1, &probes[2]);
  GLuint highest = *std::max_element(probes, probes + 3) + 4096;
  glDeleteTextures(1, &probes[0]);
  glDeleteFramebuffers(1, &probes[1]);
  glDeleteRenderbuffers(1, &probes[2]);
  std::set<std::pair<int, GLuint>> live;
  for (GLuint name = 1; name < highest; ++name) {
    if (glIsTexture(name)) live.emplace(0, name);
    if (glIsFramebuffer(name)) live.emplace(1, name);
    if (glIsRenderbuffer(name)) live.emplace(2, name);
    if (glIsBuffer(name)) live.emplace(3, name);
  }
  return live;
}

std::vector<uint8_t> picture(Connectable &node) {
  ofPixels pixels;
  auto frame = node.frame();
  if (frame && frame->isAllocated()) frame->readToPixels(pixels);
  return std::vector<uint8_t>(pixels.getData(), pixels.getData() + pixels.size());
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

// Deleted nodes wait in the undo history for as long as the set lasts: a node held only there
// keeps its settings but none of the GPU buffers, textures and decoded pictures its next frames
// would make again, and undo brings back the same picture.
class HistoryResourcesGL : public CommandGLTest {
protected:
  TempFolder folder;
  std::string picturePath = folder.path() + "/picture.png";

  void SetUp() override {
    CommandGLTest::SetUp();
    LayoutStateService::getService()->resolutionSize = ImVec2(320, 180);
    writePicture(picturePath, 40, 30, [](int x, int y) { return ofColor(x * 6, y * 8, 200); });
  }
};

TEST_F(HistoryResourcesGL, ADeletedNodeHoldsNoGPUObjectAndUndoBringsBackItsPicture) {
  struct Case {
    std::string name;
    // Adds the node through the history; an effect is fed by the pattern.
    std::function<std::shared_ptr<Connectable>()> add;
  };
  auto effect = [&](ShaderType type) {
    return [this, type]() -> std::shared_ptr<Connectable> {
      auto shader = executor()->addShader(type);
      link(VideoSourceService::getService()->videoSourceForId("pattern"), shader);
      return shader;
    };
  };
  auto text = [&] {
    auto source = std::static_pointer_cast<TextSource>(executor()->addTextVideoSource("Text"));
    source->displayText->fontSize = 40;
    source->displayText->displayX->value = 0.1f;
    source->displayText->displayY->value = 0.5f;
    source->displayText->strokeEnabled->setBoolValue(true);
    source->displayText->strokeWeight->setValue(6);
    return std::shared_ptr<Connectable>(source);
  };
  auto imageWithBlur = [&] {
    auto source = executor()->addImageVideoSource("Picture", picturePath);
    for (auto &builtIn : source->optionalShaders.shaders)
      if (builtIn->type() == ShaderTypeDoubleBlur) builtIn->enabled = true;
    return std::shared_ptr<Connectable>(source);
  };
  const Case cases[] = {
      {"Vertex", [&] { return executor()->addShaderVideoSource(shaderSourceTypeForGenerator(ShaderTypeVertex)); }},
      {"Paint", effect(ShaderTypePaint)},
      {"VHS", effect(ShaderTypeVHS)},
      {"DoubleBlur", effect(ShaderTypeDoubleBlur)},
      {"Blend", effect(ShaderTypeBlend)},
      {"Image", [&] { return executor()->addImageVideoSource("Picture", picturePath); }},
      {"Image with its built-in Double Blur", imageWithBlur},
      {"Text with an outline", text},
  };
  auto remove = [&](const std::shared_ptr<Connectable> &node) {
    if (node->connectableType() == ConnectableTypeShader)
      executor()->removeShader(std::static_pointer_cast<Shader>(node));
    else
      executor()->removeVideoSource(std::static_pointer_cast<VideoSource>(node));
  };
  for (const Case &kind : cases) {
    SCOPED_TRACE(kind.name);
    ShaderChainerService::getService()->clear();
    VideoSourceService::getService()->clear();
    executor()->clear();
    addPatternSource();
    // A first node of the kind makes what all of them share (programs, catalogue pictures).
    auto first = kind.add();
    renderFrame();
    remove(first);
    executor()->clear();
    renderFrame();
    const auto before = liveGLObjects();

    auto node = kind.add();
    renderFrame();
    renderFrame();
    const auto shown = picture(*node);
    ASSERT_FALSE(shown.empty());
    remove(node);
    renderFrame();
    std::vector<std::pair<int, GLuint>> kept;
    for (auto &object : liveGLObjects())
      if (!before.count(object)) kept.push_back(object);
    EXPECT_TRUE(kept.empty()) << kept.size() << " GL objects kept by the deleted node, the first of kind "
                              << kept.front().first << " (texture, frame buffer, render buffer, buffer)";
    if (auto image = std::dynamic_pointer_cast<ImageSource>(node))
      EXPECT_FALSE(image->image.isAllocated()) << "the decoded picture";

    executor()->undo();
    renderFrame();
    renderFrame();
    EXPECT_EQ(picture(*node), shown) << "the same picture after undo";
  }
}

// The buffers a deleted node gives back reach the system again, though the history keeps the
// node's small objects between them: an evening of adding and deleting nodes at full output size
// leaves memory where it was.
TEST_F(HistoryResourcesGL, NodesAddedAndDeletedAtFullSizeLeaveNoMemoryBehind) {
  LayoutStateService::getService()->resolutionSize = ImVec2(1920, 1080);
  addPatternSource();
  auto pattern = VideoSourceService::getService()->videoSourceForId("pattern");
  auto vertexAndBlend = [&] {
    auto source = executor()->addShaderVideoSource(shaderSourceTypeForGenerator(ShaderTypeVertex));
    auto blend = executor()->addShader(ShaderTypeBlend);
    link(pattern, blend);
    link(source, blend, 0, 1);
    renderFrame();
    executor()->removeShader(blend);
    executor()->removeVideoSource(source);
  };
  // The software GL's threads keep a varying few frames' worth (up to about 100 MB) for a while,
  // more when the machine is busy, but that does not add up from round to round as buffers kept
  // by deleted nodes do (about 40 MB a round). So memory is read as the least of a few frames, over
  // rounds enough that a leak stands far above what the GL holds.
  auto settledMegabytes = [&] {
    double least = residentMegabytes();
    for (int i = 0; i < 3; ++i) {
      renderFrame();
      least = std::min(least, residentMegabytes());
    }
    return least;
  };
  // The first ones make what all of them share (programs, the pattern's buffers).
  for (int i = 0; i < 2; ++i) vertexAndBlend();
  const double start = settledMegabytes();
  for (int i = 0; i < 12; ++i) vertexAndBlend();
  // The heap is trimmed beside the frames: memory is read until it has come down.
  double grown = 0;
  EXPECT_TRUE(waitUntil([&] { return (grown = settledMegabytes() - start) < 200.0; }))
      << grown << " resident megabytes more after the rounds";
}
