#pragma once
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

// Reading JSON that comes from outside (files, drops, downloads) without trusting it. The JSON
// library copies and prints values recursively, so nesting deeper than MaxJsonDepth is refused
// while parsing, before anything could copy it. Every failure is a nlohmann::json::exception:
// parse_error for text that is not JSON or is nested too deep, out_of_range for a number that
// does not fit a double.
namespace JsonReader {
constexpr int MaxJsonDepth = 512;

// One JSON value from the stream; the stream is left just after it, so the caller can look
// for text that follows.
nlohmann::json readValue(std::istream &in);
// The whole text as one JSON value; text after it is an error.
nlohmann::json parse(const std::string &text);

// Checked conversions for values read from such files: the library's own get<float>() and
// get<uint32_t>() leave a value out of the target's range undefined. They throw type_error for
// a value that is not a number, out_of_range for one that does not fit.
float floatValue(const nlohmann::json &value);
int intValue(const nlohmann::json &value);
// The whole number 0 to 2^32 - 1 stored under key of an object.
uint32_t unsignedField(const nlohmann::json &object, const char *key);
} // namespace JsonReader
