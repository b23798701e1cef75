/*
 * Creates the feedback effect's parameters with their defaults and ranges, and gives the
 * continuous ones an oscillator. The constructor body then passes both groups to listParameters
 * together with the JSON, so a parameter has to be both built in the initialiser list and named in
 * the body to take part.
 */
#include "graph/FeedbackSettings.h"

#include <cmath>

// Each oscillator is built from the parameter it drives. Members initialise in the header's
// declaration order, so a parameter must stay declared above its oscillator, or the oscillator
// would receive a pointer that is not built yet. The JSON is copied into the base class rather
// than moved, because the body needs it again.
FeedbackSettings::FeedbackSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      lumaKeyEnabled(std::make_shared<Parameter>("Luma Key Enabled", 0.0f, 0.0f, 0.0f)),
      mainTakesPriority(std::make_shared<Parameter>("Main Takes Priority", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      blendMode(std::make_shared<Parameter>("Blend Mode", 0.0f, 0.0f, 15.0f, ParameterType_Selector)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 2.0f)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      translateX(std::make_shared<Parameter>("X", 0.0f, -1.0f, 1.0f)), translateXOscillator(std::make_shared<WaveformOscillator>(translateX)),
      translateY(std::make_shared<Parameter>("Y", 0.0f, -1.0f, 1.0f)), translateYOscillator(std::make_shared<WaveformOscillator>(translateY)),
      positionDropdown(std::make_shared<Parameter>("Position Dropdown", 0.0f, 0.0f, 1.0f)),
      mainAlpha(std::make_shared<Parameter>("Main Alpha", 1.0f, 0.0f, 1.0f)),
      mainAlphaOscillator(std::make_shared<WaveformOscillator>(mainAlpha)),
      feedbackAlpha(std::make_shared<Parameter>("Feedback Alpha", 0.5f, 0.0f, 1.0f)),
      feedbackAlphaOscillator(std::make_shared<WaveformOscillator>(feedbackAlpha)),
      feedbackMix(std::make_shared<Parameter>("Feedback Mix", 0.6f, 0.0f, 1.0f)),
      feedbackMixOscillator(std::make_shared<WaveformOscillator>(feedbackMix)),
      delayAmount(std::make_shared<Parameter>("Delay Amount", 20.0f, 0.0f, 28.0f)),
      delayAmountOscillator(std::make_shared<WaveformOscillator>(delayAmount)),
      keyValue(std::make_shared<Parameter>("Key Value", 0.5f, 0.0f, 1.0f)),
      keyValueOscillator(std::make_shared<WaveformOscillator>(keyValue)),
      keyThreshold(std::make_shared<Parameter>("Key Threshold", 0.5f, 0.0f, 1.0f)),
      keyThresholdOscillator(std::make_shared<WaveformOscillator>(keyThreshold)),
      rotation(std::make_shared<Parameter>("Rotation", 0.0f, -float(M_PI_2), float(M_PI_2))),
      rotationOscillator(std::make_shared<WaveformOscillator>(rotation)),
      source(std::make_shared<Parameter>("Source", 1.0f, 0.0f, 3.0f)),
      allowAuxillary(std::make_shared<Parameter>("Allow Auxillary", 0.0f, 0.0f, 1.0f, ParameterType_Bool)) {
  // Of the parameters built above, positionDropdown alone is left out, as it only carries the
  // pad's open flag. A new parameter has to be added here, and its oscillator to the second list.
  listParameters({mainAlpha, feedbackMix, feedbackAlpha, keyValue, keyThreshold, delayAmount, lumaKeyEnabled, translateX, translateY,
                  scale, source, blendMode, mainTakesPriority, rotation, allowAuxillary},
                 {mainAlphaOscillator, feedbackMixOscillator, feedbackAlphaOscillator, keyValueOscillator,
                  keyThresholdOscillator, delayAmountOscillator, translateXOscillator, translateYOscillator, scaleOscillator,
                  rotationOscillator},
                 j);
}
