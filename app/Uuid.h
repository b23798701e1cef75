#pragma once
#include <string>

// One byte 0..255 from a generator freshly seeded from the system random device.
int randomByte();
// 2 * count lower-case hexadecimal digits.
std::string randomHexString(int count);
// 36 characters: groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by "-".
std::string generateUuid();
