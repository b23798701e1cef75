/*
 * Holds the nine settings of the Warp generator and restores them from JSON. Eight have an
 * oscillator; the colormap choice does not. The constructor builds each parameter first, then the
 * oscillators that take them, and last hands both lists to the base together with the JSON.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class WarpSettings : public ShaderSettings {
public:
  // The caller chooses the name, which is moved on to the base along with the id; j is kept
  // because listParameters needs it at the end.
  WarpSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 2.0f)),
        noiseScale(std::make_shared<Parameter>("Noise Scale", 1.0f, 0.1f, 10.0f)),
        warpSpeed(std::make_shared<Parameter>("Warp Speed", 1.0f, 0.0f, 5.0f)),
        colorOffset(std::make_shared<Parameter>("Color Offset", 0.0f, -1.0f, 1.0f)),
        complexity(std::make_shared<Parameter>("Complexity", 3.0f, 1.0f, 6.0f)),
        directionX(std::make_shared<Parameter>("Direction X", 0.0f, -1.0f, 1.0f)),
        directionY(std::make_shared<Parameter>("Direction Y", 0.0f, -1.0f, 1.0f)),
        colormapType(std::make_shared<Parameter>("Colormap Type", 0.0f, 0.0f, 3.0f, ParameterType_Selector)),
        edgeSoftness(std::make_shared<Parameter>("Edge Softness", 1.0f, 0.1f, 5.0f)),
        amountOscillator(std::make_shared<WaveformOscillator>(amount)),
        noiseScaleOscillator(std::make_shared<WaveformOscillator>(noiseScale)),
        warpSpeedOscillator(std::make_shared<WaveformOscillator>(warpSpeed)),
        colorOffsetOscillator(std::make_shared<WaveformOscillator>(colorOffset)),
        complexityOscillator(std::make_shared<WaveformOscillator>(complexity)),
        directionXOscillator(std::make_shared<WaveformOscillator>(directionX)),
        directionYOscillator(std::make_shared<WaveformOscillator>(directionY)),
        edgeSoftnessOscillator(std::make_shared<WaveformOscillator>(edgeSoftness)) {
    // A parameter added to this class has to appear in the first list, and its oscillator, if it
    // has one, in the second. The second list skips colormapType, so from there on the positions
    // differ: edgeSoftness is ninth among the parameters but its oscillator is eighth.
    listParameters({amount, noiseScale, warpSpeed, colorOffset, complexity, directionX, directionY, colormapType,
                    edgeSoftness},
                   {amountOscillator, noiseScaleOscillator, warpSpeedOscillator, colorOffsetOscillator,
                    complexityOscillator, directionXOscillator, directionYOscillator, edgeSoftnessOscillator},
                   j);
  }

  std::shared_ptr<Parameter> amount;
  // The range starts at 0.1, so the slider cannot bring the scale to 0.
  std::shared_ptr<Parameter> noiseScale;
  std::shared_ptr<Parameter> warpSpeed;
  std::shared_ptr<Parameter> colorOffset;
  // A float shown as an int row: the number of noise octaves.
  std::shared_ptr<Parameter> complexity;
  // Both directions default to 0, the middle of their -1..1 ranges, so a new node starts with no
  // direction set.
  std::shared_ptr<Parameter> directionX;
  std::shared_ptr<Parameter> directionY;
  // An index into the colormaps: "Default", "Rainbow", "Gray", "Fire".
  std::shared_ptr<Parameter> colormapType;
  // Like the noise scale, kept off 0 by a range that starts at 0.1.
  std::shared_ptr<Parameter> edgeSoftness;
  // The oscillators follow the parameters because members are built in declaration order, whatever
  // the order of the initialiser list. Moving one above its parameter would pass it a pointer not
  // yet constructed.
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> noiseScaleOscillator;
  std::shared_ptr<WaveformOscillator> warpSpeedOscillator;
  std::shared_ptr<WaveformOscillator> colorOffsetOscillator;
  std::shared_ptr<WaveformOscillator> complexityOscillator;
  std::shared_ptr<WaveformOscillator> directionXOscillator;
  std::shared_ptr<WaveformOscillator> directionYOscillator;
  std::shared_ptr<WaveformOscillator> edgeSoftnessOscillator;
};
