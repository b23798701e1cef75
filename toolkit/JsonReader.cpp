/*
 * Builds the library's JSON tree while counting open containers, and turns JSON numbers into C++
 * types with a range check. Both parse functions feed the library's event parser a
 * DepthLimitedBuilder, which hands the events on to the library's own builder and throws once
 * nesting goes too deep. The conversions share checkedNumber, which goes through double so that a
 * value is compared with the target's limits before it is cast.
 */
#include "JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
using json = nlohmann::json;

// The library's own tree builder, refusing to open a container past the depth limit.
class DepthLimitedBuilder {
public:
  explicit DepthLimitedBuilder(json &result) : builder(result) {}

  bool null() { return builder.null(); }
  bool boolean(bool value) { return builder.boolean(value); }
  bool number_integer(json::number_integer_t value) { return builder.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return builder.number_unsigned(value); }
  bool number_float(json::number_float_t value, const json::string_t &text) { return builder.number_float(value, text); }
  bool string(json::string_t &value) { return builder.string(value); }
  bool binary(json::binary_t &value) { return builder.binary(value); }
  bool start_object(std::size_t size) { return enter() && builder.start_object(size); }
  bool key(json::string_t &value) { return builder.key(value); }
  bool end_object() {
    depth--;
    return builder.end_object();
  }
  bool start_array(std::size_t size) { return enter() && builder.start_array(size); }
  bool end_array() {
    depth--;
    return builder.end_array();
  }
  // The exception keeps its own type on the way through, so out_of_range for a number too large
  // stays apart from parse_error. The library's builder throws it, which is why the callers can
  // ignore sax_parse's result.
  template <typename Exception> bool parse_error(std::size_t position, const std::string &token, const Exception &error) {
    return builder.parse_error(position, token, error);
  }

private:
  bool enter() {
    // The 512th open container still passes; the 513th throws before the library's builder adds
    // it. Siblings do not add up, since each closing bracket takes one off.
    if (++depth > JsonReader::MaxJsonDepth)
      throw json::parse_error::create(
          113, 0, "nesting deeper than " + std::to_string(JsonReader::MaxJsonDepth) + " levels", nullptr);
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> builder;
  int depth = 0;
};
} // namespace

nlohmann::json JsonReader::readValue(std::istream &in) {
  json result;
  DepthLimitedBuilder builder(result);
  json::sax_parse(in, &builder, json::input_format_t::json, false);
  return result;
}

nlohmann::json JsonReader::parse(const std::string &text) {
  json result;
  DepthLimitedBuilder builder(result);
  json::sax_parse(text, &builder, json::input_format_t::json, true);
  return result;
}

namespace {
// The value as a double when it is a number (booleans count as 0 and 1, as the library reads them).
double numberOf(const json &value) {
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (!value.is_number())
    throw json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(), &value);
  return value.get<double>();
}

// Fractions are cut toward zero for the integer types, as get<int>() does.
template <typename T> T checkedNumber(const json &value) {
  double number = numberOf(value);
  // NaN fails isfinite. The fraction still counts here, before the cut: as int, 2.9 passes and
  // gives 2, while 2147483647.5 is refused.
  bool fits = std::isfinite(number) && number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              number <= static_cast<double>(std::numeric_limits<T>::max());
  if (!fits)
    throw json::out_of_range::create(406, "number " + value.dump() + " is out of range", &value);
  return static_cast<T>(number);
}
} // namespace

float JsonReader::floatValue(const nlohmann::json &value) { return checkedNumber<float>(value); }

int JsonReader::intValue(const nlohmann::json &value) { return checkedNumber<int>(value); }

uint32_t JsonReader::unsignedField(const nlohmann::json &object, const char *key) {
  // at() throws out_of_range for an absent key and type_error when object is not a JSON object.
  return checkedNumber<uint32_t>(object.at(key));
}
