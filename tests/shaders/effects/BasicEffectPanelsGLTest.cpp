/*
 * Draws effect settings panels in GUI frames without a window of the app and compares what they
 * show and change with fixed expectations. Drawing a slider row leaves a "reset" entry in its
 * Parameter's button states, and the helper reads those entries back as the set of rows drawn.
 * Simulated clicks then check that a control reaches the field behind it.
 */
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "graph/ShaderSettings.h"
#include "shaders/effects/MirrorSettings.h"
#include "shaders/effects/OnOffSettings.h"
#include "shaders/effects/PaintShader.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The Parameters whose slider rows (with their reset buttons) a panel drew in the last frame.
std::set<std::string> sliderRows(const std::shared_ptr<Shader> &shader) {
  std::set<std::string> names;
  // The entries outlast the frame that made them, so the answer covers all frames since the states
  // were last cleared.
  for (const auto &parameter : shader->settings->parameters)
    if (parameter->buttonStates.count("reset")) names.insert(parameter->name);
  return names;
}

std::shared_ptr<Shader> make(ShaderType type) {
  return ShaderChainerService::getService()->shaderForType(type, "panel-test", 0);
}

} // namespace

class BasicEffectPanels : public GraphGLTest {
protected:
  MainApp app{nullptr};
  GuiDriver gui;
};

TEST_F(BasicEffectPanels, EachPanelDrawsTheRowsOfItsParameters) {
  const std::pair<ShaderType, std::set<std::string>> cases[] = {
      {ShaderTypeHSB, {"Hue", "Saturation", "Brightness", "Amount"}},
      {ShaderTypeSolidColor, {"Alpha", "Mix"}},
      {ShaderTypeDoubleBlur, {"Amount", "Brightness"}},
      {ShaderTypeBlur, {"Amount"}},
      {ShaderTypePixel, {"Size"}},
      {ShaderTypeMirror, {"Offset X"}},
      {ShaderTypeSixteenBit, {"Pixel Factor"}},
      {ShaderTypePaint, {}},
      {ShaderTypeColorStepper, {"Speed", "Smoothness", "Amount"}},
      {ShaderTypeOnOff, {}},
      {ShaderTypeOutline, {"Weight", "Fineness"}},
  };
  for (const auto &[type, expected] : cases) {
    auto shader = make(type);
    ASSERT_TRUE(shader) << type;
    gui.frame([&] { shader->drawSettings(); });
    EXPECT_EQ(sliderRows(shader), expected) << shaderTypeName(type);
  }
}

TEST_F(BasicEffectPanels, MirrorShowsTheOffsetsOfItsMode) {
  auto shader = make(ShaderTypeMirror);
  auto *settings = static_cast<MirrorSettings *>(shader->settings.get());
  // Mode 7 lies past the four real modes and must draw no offset row.
  const std::pair<int, std::set<std::string>> cases[] = {
      {0, {"Offset X"}}, {1, {"Offset X", "Offset Y"}}, {2, {"Offset X"}}, {3, {"Offset Y"}}, {7, {}}};
  for (const auto &[mode, expected] : cases) {
    settings->mirrorType->setIntValue(mode);
    // Without this, mode 2 would still report the "Offset Y" left by mode 1.
    for (const auto &parameter : settings->parameters) parameter->buttonStates.clear();
    gui.frame([&] { shader->drawSettings(); });
    EXPECT_EQ(sliderRows(shader), expected) << mode;
  }
}

TEST_F(BasicEffectPanels, OnOffCheckBoxAndPaintClearButtonAct) {
  auto onOff = make(ShaderTypeOnOff);
  auto enabled = static_cast<OnOffSettings *>(onOff->settings.get())->enabled;
  auto drawOnOff = [&] { onOff->drawSettings(); };
  // The id needs the paramId after "##", which ImGui hashes but does not show.
  gui.click(gui.locate(gui.idOf("Enabled##" + enabled->paramId), drawOnOff), drawOnOff);
  EXPECT_TRUE(enabled->boolValue);
  EXPECT_EQ(enabled->intValue, 1);

  auto paint = std::static_pointer_cast<PaintShader>(make(ShaderTypePaint));
  // Reset first, so that only the click can account for the true below.
  paint->clearRequested = false;
  auto drawPaint = [&] { paint->drawSettings(); };
  gui.click(gui.locate(gui.idOf("Clear"), drawPaint), drawPaint);
  EXPECT_TRUE(paint->clearRequested);
}
