/*
 * Builds the state of a text source: parameters with their defaults and ranges, oscillators on the
 * two position parameters, and a font chosen from the font service. The font is held as an index
 * in fontSelector and as a name and path copied here, so changing the index alone does not change
 * the other two.
 */
#include "sources/DisplayText.h"

#include "core/FontService.h"
#include "core/Uuid.h"
#include "params/Parameter.h"
#include "params/WaveformOscillator.h"

#include <algorithm>

namespace {
std::shared_ptr<Parameter> colorParameter(const std::string &name, std::array<float, 4> rgba) {
  auto parameter = std::make_shared<Parameter>(name, 0.0f, 0.0f, 1.0f, ParameterType_Color);
  *parameter->color = rgba;
  return parameter;
}
} // namespace

// Members are initialised in the order the class declares them, so displayX and displayY must stay
// declared ahead of the oscillators built on them.
DisplayText::DisplayText()
    : Settings("None"), positionPadId(generateUuid()), color(colorParameter("Color", {1, 1, 1, 1})),
      strokeColor(colorParameter("Stroke Color", {0, 0, 0, 1})),
      strokeWeight(std::make_shared<Parameter>("Stroke Weight", 5.0f, 0.0f, 20.0f)),
      strokeEnabled(std::make_shared<Parameter>("Stroke", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      edgeSoftness(std::make_shared<Parameter>("Edge Smoothing", 0.8f, 0.0f, 2.0f)),
      textSmoothing(std::make_shared<Parameter>("Text Antialiasing", 8.0f, 0.0f, 16.0f)),
      displayX(std::make_shared<Parameter>("X", 0.1f, 0.0f, 1.0f)),
      displayY(std::make_shared<Parameter>("Y", 0.4f, 0.0f, 1.0f)),
      xOscillator(std::make_shared<WaveformOscillator>(displayX)),
      yOscillator(std::make_shared<WaveformOscillator>(displayY)),
      fontSelector(std::make_shared<Parameter>("Font", 0.0f, 0.0f, 0.0f, ParameterType_Selector)) {
  // The editor fonts, sorted by name; "Roboto" is chosen when there is one.
  FontService *fonts = FontService::getService();
  if (fonts->editorFonts.empty()) fonts->loadEditorFonts();
  const std::vector<std::string> &names = fonts->editorFontNames;
  auto roboto = std::find(names.begin(), names.end(), "Roboto");
  int selected = roboto == names.end() ? 0 : int(roboto - names.begin());
  fontSelector->options = names;
  fontSelector->value = float(selected);
  fontSelector->intValue = selected;
  // Names and files are matched by index. With no fonts, 0 < 0 fails and name and path stay empty.
  if (selected < int(fonts->editorFonts.size())) {
    fontName = fonts->editorFonts[selected].first;
    fontPath = fonts->editorFonts[selected].second;
  }
  // Both lists are filled before registerParameters, which takes no arguments.
  parameters = {displayX, displayY, strokeEnabled, fontSelector, edgeSoftness, textSmoothing};
  oscillators = {xOscillator, yOscillator};
  registerParameters();
}
