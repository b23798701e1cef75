#pragma once
#include <filesystem>
#include <string>

// Puts a take's part under the take's name, or beside it as "<stem> (recovered)<extension>"
// (then "(recovered 2)" and on) when that is taken, never replacing a file. The name it got;
// empty, with the reason, when it could not move.
std::filesystem::path placeUnderName(const std::filesystem::path &part, const std::filesystem::path &take,
                                     std::string &why);
