/*
 * Creates the dialog's texts, layout values and floating switch, fills in starting texts for a
 * node that has none saved, and passes everything to the base. Only scale and the two positions
 * have oscillators.
 */
#include "shaders/effects/WindowsSettings.h"

WindowsSettings::WindowsSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Windows"),
      windowTitle(std::make_shared<Parameter>("Window Title", 0.0f, ParameterType_Float)),
      buttonText(std::make_shared<Parameter>("Button Text", 0.0f, ParameterType_Float)),
      buttonText2(std::make_shared<Parameter>("Button Text 2", 0.0f, ParameterType_Float)),
      buttonText3(std::make_shared<Parameter>("Button Text 3", 0.0f, ParameterType_Float)),
      contentScale(std::make_shared<Parameter>("Content Scale", 0.8f, 0.5f, 1.0f)),
      floating(std::make_shared<Parameter>("Floating", 0.0f, ParameterType_Bool)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.1f, 2.0f)),
      xPosition(std::make_shared<Parameter>("X Position", 0.5f, 0.0f, 1.0f)),
      yPosition(std::make_shared<Parameter>("Y Position", 0.5f, 0.0f, 1.0f)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      xPositionOscillator(std::make_shared<WaveformOscillator>(xPosition)),
      yPositionOscillator(std::make_shared<WaveformOscillator>(yPosition)) {
  // A saved text is written only when not empty: a saved node without one had it cleared.
  if (!holdsParameter(j, "Window Title"))
    windowTitle->stringValue = "About Vestrel";
  // The test is for the saved parameter, not for its text. If j holds "Button Text" without a
  // string, "OK" is not put back, the text stays empty and shade leaves that button out.
  if (!holdsParameter(j, "Button Text"))
    buttonText->stringValue = "OK";
  // Comes after the default texts, so they cannot overwrite anything this call takes from j.
  listParameters({windowTitle, buttonText, buttonText2, buttonText3, contentScale, floating, scale, xPosition, yPosition},
                 {scaleOscillator, xPositionOscillator, yPositionOscillator}, j);
}
