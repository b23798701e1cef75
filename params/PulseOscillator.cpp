/*
 * Records the Parameter's value as one plot point per tick while pulse is set, and starts over
 * once the history is full.
 */
#include "params/PulseOscillator.h"

namespace {
constexpr int HistoryLength = 600;
} // namespace

PulseOscillator::PulseOscillator(std::shared_ptr<Parameter> parameter) : Oscillator(parameter) {
  xRange = {0.0f, static_cast<float>(HistoryLength)};
  history.reserve(HistoryLength);
}

void PulseOscillator::tick() {
  if (!pulse) return;
  counter += 1.0f;
  int before = history.size();
  history.push_back(ImVec2(counter, parameter->value));
  // before is the size ahead of the append: the tick that finds 600 points clears them along with
  // its own, and the next point is at x = 1.
  if (before == HistoryLength) {
    counter = 0.0f;
    history.clear();
  }
}
