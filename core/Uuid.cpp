#include "core/Uuid.h"

#include <array>
#include <random>

namespace {
// One generator per thread, seeded once from the system random device with all of the
// generator's state: a workspace load makes thousands of ids, and opening the device and
// seeding anew for every byte cost most of the load.
std::mt19937 &generator() {
  thread_local std::mt19937 engine = [] {
    std::random_device device("/dev/urandom");
    std::array<std::random_device::result_type, std::mt19937::state_size> words;
    for (auto &word : words) word = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937(seed);
  }();
  return engine;
}
} // namespace

std::string randomHexString(int count) {
  static const char digits[] = "0123456789abcdef";
  std::uniform_int_distribution<int> distribution(0, 255);
  std::string text;
  text.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; i++) {
    int byte = distribution(generator());
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::string generateUuid() {
  return randomHexString(4) + "-" + randomHexString(2) + "-" + randomHexString(2) + "-" + randomHexString(2) + "-" +
         randomHexString(6);
}
