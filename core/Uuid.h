#pragma once
#include <string>

// 2 * count lower-case hexadecimal digits.
std::string randomHexString(int count);
// 36 characters: groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by "-".
std::string generateUuid();
