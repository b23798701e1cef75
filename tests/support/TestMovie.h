#pragma once
#include <string>

// Small movies written by the platform movie writer: frame i is one flat grey of
// testMovieLevel(i), so a decoded picture tells which frame it is. With audio, a stereo 440 Hz
// tone at 48000 Hz runs along. Returns whether the file was written.
bool writeTestMovie(const std::string &path, int width, int height, int frames, int fps, bool withAudio = false);
int testMovieLevel(int frame);
// The frame whose level is nearest to a decoded grey value.
int testMovieFrameOfLevel(int level);
