/*
 * Builds identifiers from random bytes written as hexadecimal text. Each byte seeds its own
 * generator, so no state is shared between calls.
 */
#include "app/Uuid.h"

#include <random>

int randomByte() {
  std::random_device device("/dev/urandom");
  std::mt19937 generator(device());
  std::uniform_int_distribution<int> distribution(0, 255);
  return distribution(generator);
}

std::string randomHexString(int count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; i++) {
    int byte = randomByte();
    // High half first: byte 167 gives 167 >> 4 = 10, "a", then 167 & 15 = 7, "7".
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::string generateUuid() {
  return randomHexString(4) + "-" + randomHexString(2) + "-" + randomHexString(2) + "-" + randomHexString(2) + "-" +
         randomHexString(6);
}
