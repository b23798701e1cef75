#pragma once
#include <string>

// A movie in any encoder and container FFmpeg offers (the container from the file's
// extension): frame i is one flat grey of codecMovieLevel(i). fpsNum / fpsDen frames a second.
// Returns whether the file was written.
bool writeCodecMovie(const std::string &path, const std::string &encoder, int width, int height, int fpsNum,
                     int fpsDen, int frames);
int codecMovieLevel(int frame);
