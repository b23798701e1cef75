#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "params/Oscillator.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The registry of the waveform oscillators that drive Parameters; its section is "osc".
class OscillationService : public ConfigurableService, public ContextService<OscillationService> {
public:
  // {paramId: {"freq", "minOutput", "maxOutput"}} for every running waveform oscillator.
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  void addOscillator(std::shared_ptr<Oscillator> oscillator);
  // Advances the shared wave clock by one frame, then ticks every oscillator that is on.
  void update();
  // Selecting the selected one again closes its editor; otherwise it opens and switches on.
  void selectOscillator(std::shared_ptr<Oscillator> oscillator);
  void clear();
  std::shared_ptr<Oscillator> oscillatorForParameter(std::shared_ptr<Parameter> parameter);
  void removeOscillators(const std::vector<std::shared_ptr<Parameter>> &parameters);
  std::set<std::shared_ptr<Oscillator>> activeOscillators();

  std::shared_ptr<Oscillator> selectedOscillator;
  // Keyed by the driven Parameter's paramId at registration.
  std::unordered_map<std::string, std::shared_ptr<Oscillator>> oscillators;
};
