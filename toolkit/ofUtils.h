#pragma once
#include <cstdint>
#include <string>

// Frame clock, advanced by the run loop (or by tests through ofAdvanceFrame).
uint64_t ofGetFrameNum();
float ofGetElapsedTimef();
uint64_t ofGetElapsedTimeMillis();
double ofGetLastFrameTime();
void ofResetElapsedTimeCounter();
void ofAdvanceFrame(double frameSeconds);

// Uniform random numbers.
float ofRandom(float max);
float ofRandom(float min, float max);
void ofSeedRandom(unsigned int seed);

// Smooth noise in [0, 1], one- and two-dimensional.
float ofNoise(float x);
float ofNoise(float x, float y);
float ofMap(float value, float inMin, float inMax, float outMin, float outMax, bool clamp = false);
float ofClamp(float value, float min, float max);

// Resource paths: relative paths resolve against the data-path root, which itself
// is relative to the folder of the running executable. Resolved paths are absolute;
// an absolute path is returned unchanged.
void ofSetDataPathRoot(const std::string &root);
std::string ofGetDataPathRoot();
std::string ofToDataPath(const std::string &path, bool absolute = false);
std::string ofGetExecutableDir();

// Local time through strftime; "%i" stands for the milliseconds (three digits).
std::string ofGetTimestampString(const std::string &format = "%Y-%m-%d-%H-%M-%S-%i");
std::string ofToLower(const std::string &text);
bool ofIsStringInString(const std::string &haystack, const std::string &needle);
