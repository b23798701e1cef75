#pragma once
#include <cstddef>
#include <vector>

// Generated test signals, mono unless said otherwise.
std::vector<float> sineWave(double frequency, double sampleRate, size_t count, float amplitude = 1.0f);
// A click (a 10 ms decaying 1.5 kHz burst) on every beat at the tempo.
std::vector<float> clickTrack(double bpm, double sampleRate, double seconds);
