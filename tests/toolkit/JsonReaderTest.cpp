/*
 * Feeds JsonReader malformed, too deeply nested and out-of-range input and expects JSON
 * exceptions, not a crash or a silently altered number. The first test covers reading text and
 * streams, the second covers converting parsed values to float, int and unsigned.
 */
#include "JsonReader.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {
std::string nested(int depth, const std::string &inner = "0") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}
} // namespace

TEST(JsonReader, RefusesDeepNestingAndNumbersOutOfRangeAsJsonErrors) {
  using json = nlohmann::json;
  // The depth limit itself is still accepted. A compact dump has one character per bracket plus
  // the 0, so depth 2 would give `[[0]]`, 2 * 2 + 1 = 5 characters.
  EXPECT_EQ(JsonReader::parse(nested(JsonReader::MaxJsonDepth)).dump().size(), 2u * JsonReader::MaxJsonDepth + 1);
  const std::string refused[] = {
      nested(JsonReader::MaxJsonDepth + 1),
      // 600 KB of brackets: the library's recursive copy would overflow the stack.
      R"({"shaders": )" + nested(300000) + "}",
      R"({"layout": {"resolution": 1e999}})",
      "-1e400",
      "{oops",
      "",
  };
  for (const std::string &text : refused) {
    EXPECT_THROW(JsonReader::parse(text), json::exception) << text.substr(0, 40);
    // A fresh stream is needed for each text, because the reader consumes what it reads.
    std::istringstream stream(text);
    EXPECT_THROW(JsonReader::readValue(stream), json::exception) << text.substr(0, 40);
  }

  // The stream reader stops after the value, so what follows can be examined.
  std::istringstream stream(R"({"a": [1, 2]} trailing)");
  EXPECT_EQ(JsonReader::readValue(stream), (json{{"a", {1, 2}}}));
  std::string rest;
  stream >> rest;
  EXPECT_EQ(rest, "trailing");
  EXPECT_THROW(JsonReader::parse(R"({"a": 1} trailing)"), json::parse_error);
}

TEST(JsonReader, CheckedNumbersRefuseValuesOutsideTheirType) {
  using json = nlohmann::json;
  EXPECT_EQ(JsonReader::floatValue(json(0.5)), 0.5f);
  EXPECT_EQ(JsonReader::floatValue(json(true)), 1.0f);
  // Fractions are cut toward zero: -3.7 gives -3, where rounding down would give -4.
  EXPECT_EQ(JsonReader::intValue(json(-3.7)), -3);
  EXPECT_EQ(JsonReader::unsignedField(json{{"type", 4294967295u}}, "type"), 4294967295u);
  EXPECT_THROW(JsonReader::floatValue(json(1e300)), json::out_of_range);
  EXPECT_THROW(JsonReader::floatValue(json("1")), json::type_error);
  EXPECT_THROW(JsonReader::intValue(json(3e9)), json::out_of_range);
  EXPECT_THROW(JsonReader::unsignedField(json{{"type", -1}}, "type"), json::out_of_range);
  EXPECT_THROW(JsonReader::unsignedField(json{{"type", 1e20}}, "type"), json::out_of_range);
  // A missing field counts as out of range, while a value that is not an object is a type error.
  EXPECT_THROW(JsonReader::unsignedField(json::object(), "type"), json::out_of_range);
  EXPECT_THROW(JsonReader::unsignedField(json::array(), "type"), json::type_error);
}
