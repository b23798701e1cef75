#include "params/PulseOscillator.h"

namespace {
float pulseCounter = 0.0f;
constexpr int HistoryLength = 600;
} // namespace

PulseOscillator::PulseOscillator(std::shared_ptr<Parameter> parameter) : Oscillator(parameter) {
  xRange = {0.0f, static_cast<float>(HistoryLength)};
  history.reserve(HistoryLength);
}

void PulseOscillator::tick() {
  if (!pulse) return;
  pulseCounter += 1.0f;
  int before = history.size();
  history.push_back(ImVec2(pulseCounter, parameter->value));
  if (before == HistoryLength) {
    pulseCounter = 0.0f;
    history.clear();
  }
}
