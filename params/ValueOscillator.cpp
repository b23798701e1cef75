/*
 * Appends its Parameter's current value to a plot buffer on each tick while recording.
 */
#include "params/ValueOscillator.h"

ValueOscillator::ValueOscillator(std::shared_ptr<Parameter> parameter) : Oscillator(parameter) {
  xRange = {0.0f, maxSamples};
  samples.reserve(static_cast<size_t>(maxSamples));
}

void ValueOscillator::tick() {
  if (!recording) return;
  // A full buffer is emptied, not scrolled: after 400 samples the plot restarts.
  if (static_cast<float>(samples.size()) >= maxSamples) samples.clear();
  lastValue = parameter->value;
  samples.push_back(lastValue);
}
