/*
 * Holds process-wide state for time, random numbers and resource paths and offers free functions
 * over it, next to stateless noise, mapping and string helpers. Elapsed time is the distance from
 * a resettable start point, read through a replaceable clock, while the frame number and last
 * frame time change only through ofAdvanceFrame. Relative resource paths go through the data root,
 * which in turn hangs off the executable's folder. The shared state has no locks, so calls that
 * change it must not overlap with its use on other threads.
 */
#include "ofUtils.h"
#include "ofElapsedTimeClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// While this is empty, now() falls back to the steady clock.
std::function<Clock::time_point()> elapsedClock;
Clock::time_point now() { return elapsedClock ? elapsedClock() : Clock::now(); }
// Read from the steady clock at static initialisation; after installing a clock with another
// origin, ofResetElapsedTimeCounter makes elapsed time count from zero again.
Clock::time_point startTime = Clock::now();
uint64_t frameNumber = 0;
double lastFrameSeconds = 0.0;

std::mt19937 &randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// Bundle layout: bin/<exe> reads its resources from ../Resources/data/; tests and
// benchmarks sit one folder below the build root too, so the same default serves them.
std::string dataPathRoot = "../Resources/data/";

// Integer hash giving each lattice point a repeatable pseudo-random value.
uint32_t hashLattice(int32_t x, int32_t y) {
  // The multipliers differ so that swapping x and y gives another hash; unsigned arithmetic wraps,
  // so negative coordinates are well defined.
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Gradient in [-1, 1] at a lattice point.
float gradient1(int32_t i, int32_t salt) { return float(hashLattice(i, salt) & 0xffff) / 32767.5f - 1.0f; }

// Maps 0, 0.5 and 1 to themselves with zero slope and curvature at both ends, so neighbouring
// noise cells join smoothly.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// One-dimensional gradient noise in [-0.5, 0.5].
float gradientNoise(float x, int32_t salt) {
  float fl = std::floor(x);
  auto i = int32_t(fl);
  float f = x - fl;
  // Each term is zero at its own lattice point, so the noise is 0 at whole x and ofNoise(x) is 0.5
  // there.
  float a = gradient1(i, salt) * f;
  float b = gradient1(i + 1, salt) * (f - 1.0f);
  return a + (b - a) * fade(f);
}

// Two-dimensional gradient (Perlin) noise, roughly in [-0.5, 0.5]: a path through it curves in
// both directions, where a blend of 1-D rows would run in straight segments.
float gradientNoise2(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = int32_t(fx), iy = int32_t(fy);
  float u = x - fx, v = y - fy;
  auto corner = [&](int32_t cx, int32_t cy, float dx, float dy) {
    float angle = float(hashLattice(cx, cy) & 0xffff) * (6.2831853f / 65536.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
  };
  float a = corner(ix, iy, u, v), b = corner(ix + 1, iy, u - 1, v);
  float c = corner(ix, iy + 1, u, v - 1), d = corner(ix + 1, iy + 1, u - 1, v - 1);
  float su = fade(u), sv = fade(v);
  float top = a + (b - a) * su, bottom = c + (d - c) * su;
  // Unit gradients reach at most sqrt(1/2); scaled to the 1-D noise's range.
  return (top + (bottom - top) * sv) * 0.7071f;
}
} // namespace

uint64_t ofGetFrameNum() { return frameNumber; }

// Float steps grow with the value: past 16384 seconds they are about 2 ms, so long runs get finer
// readings from ofGetElapsedTimeMillis.
float ofGetElapsedTimef() { return std::chrono::duration<float>(now() - startTime).count(); }

uint64_t ofGetElapsedTimeMillis() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now() - startTime).count());
}

double ofGetLastFrameTime() { return lastFrameSeconds; }

void ofResetElapsedTimeCounter() { startTime = now(); }

void ofSetElapsedTimeClock(std::function<Clock::time_point()> clock) { elapsedClock = std::move(clock); }

// Lets other code, such as the video player, measure against the same replaceable clock.
Clock::time_point ofElapsedTimeClockNow() { return now(); }

void ofAdvanceFrame(double frameSeconds) {
  ++frameNumber;
  lastFrameSeconds = frameSeconds;
}

float ofRandom(float max) { return ofRandom(0.0f, max); }

float ofRandom(float min, float max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  float value = std::uniform_real_distribution<float>(min, max)(randomEngine());
  // Rounding in the distribution can yield max itself; the cap is the nearest float below it,
  // which keeps max excluded.
  return std::min(value, std::nextafter(max, min));
}

void ofSeedRandom(unsigned int seed) { randomEngine().seed(seed); }

float ofNoise(float x) { return std::clamp(gradientNoise(x, 0) + 0.5f, 0.0f, 1.0f); }

float ofNoise(float x, float y) { return std::clamp(gradientNoise2(x, y) + 0.5f, 0.0f, 1.0f); }

float ofMap(float value, float inMin, float inMax, float outMin, float outMax, bool clamp) {
  if (std::fabs(inMin - inMax) < 1e-12f) return outMin;
  float out = (value - inMin) / (inMax - inMin) * (outMax - outMin) + outMin;
  // std::clamp needs its low bound first, so a falling output range swaps them: 15 mapped from
  // 0..10 to 100..0 gives -50, clamped to 0.
  if (clamp) out = outMax < outMin ? std::clamp(out, outMax, outMin) : std::clamp(out, outMin, outMax);
  return out;
}

float ofClamp(float value, float min, float max) { return min < max ? std::clamp(value, min, max) : std::clamp(value, max, min); }

void ofSetDataPathRoot(const std::string &root) { dataPathRoot = root; }

std::string ofGetDataPathRoot() {
  fs::path root(dataPathRoot);
  if (root.is_relative()) root = fs::path(ofGetExecutableDir()) / root;
  std::string result = root.lexically_normal().string();
  // The closing slash lets callers append a file name directly.
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

std::string ofToDataPath(const std::string &path, bool /*absolute*/) {
  // The root hangs off the executable's folder, not the working folder, so resolved
  // paths are always absolute.
  if (!path.empty() && path.front() == '/') return path;
  // Dots are resolved in the text alone, without touching the disk: with the executable in
  // /app/bin and the default root, "a.png" becomes /app/Resources/data/a.png.
  return (fs::path(ofGetDataPathRoot()) / path).lexically_normal().string();
}

std::string ofGetExecutableDir() {
  // Found once and kept, so later changes of the working folder have no effect, even where that
  // folder was the fallback.
  static const std::string dir = [] {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
  }();
  return dir;
}

std::string ofGetTimestampString(const std::string &format) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);

  // %i (milliseconds, three digits) is ours; everything else goes to strftime.
  std::string expanded;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'i') {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%03d", int(millis));
      expanded += digits;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size()) {
      // Copying the pair whole keeps an escaped percent sign intact: in "%%i" the first two
      // characters go together and the i stays plain text.
      expanded += format.substr(i, 2);
      ++i;
    } else {
      expanded += format[i];
    }
  }
  if (expanded.empty()) return "";
  std::string out(expanded.size() * 4 + 64, '\0');
  size_t written = std::strftime(out.data(), out.size(), expanded.c_str(), &local);
  // strftime reports 0 when the text does not fit, so such a result comes back empty.
  out.resize(written);
  return out;
}

std::string ofToLower(const std::string &text) {
  std::string out = text;
  // Taking the byte as unsigned matters because tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Case matters, and an empty needle is found in any haystack.
bool ofIsStringInString(const std::string &haystack, const std::string &needle) {
  return haystack.find(needle) != std::string::npos;
}
