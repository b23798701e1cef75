#include "params/Parameter.h"

#include "core/Uuid.h"
#include "JsonReader.h"

#include <algorithm>

std::string makeParamId(const std::string &name) { return name + "-" + randomHexString(4); }

namespace {
// v held to the Parameter's range, or to the option indices of a choice that has options,
// whatever range it was made with; min wins when min > max, as in the follower.
float bounded(const Parameter &p, float v) {
  // A colour's value is its colour array; its number forms drive nothing and keep what was saved.
  if (p.type == ParameterType_Color) return v;
  float lower = p.min, upper = p.max;
  if (p.type == ParameterType_Selector && !p.options.empty()) {
    lower = 0;
    upper = static_cast<float>(p.options.size() - 1);
  }
  return std::max(std::min(v, upper), lower);
}
} // namespace

Parameter::Parameter(std::string name, ParameterType type)
    : name(std::move(name)), type(type), color(std::make_shared<std::array<float, 4>>(std::array<float, 4>{0, 0, 0, 1})) {
  paramId = makeParamId(this->name);
}

Parameter::Parameter(std::string name, float value, ParameterType type) : Parameter(std::move(name), type) {
  defaultValue = value;
  this->value = value;
  intValue = static_cast<int>(value);
  boolValue = static_cast<double>(value) > 0.0001;
}

Parameter::Parameter(std::string name, float value, float min, float max, ParameterType type)
    : Parameter(std::move(name), type) {
  defaultValue = value;
  this->value = value;
  intValue = static_cast<int>(value);
  // Unlike the form without a range, any non-zero start (negative too) counts as on.
  boolValue = value != 0.0f;
  this->min = min;
  this->max = max;
}

void Parameter::setValue(float v) {
  value = v;
  intValue = static_cast<int>(v);
  boolValue = static_cast<double>(v) > 0.0001;
}

void Parameter::setIntValue(int i) {
  intValue = i;
  value = static_cast<float>(i);
  boolValue = static_cast<double>(value) > 0.0001;
}

void Parameter::setBoolValue(bool b) {
  boolValue = b;
  value = b ? 1.0f : 0.0f;
  intValue = b ? 1 : 0;
}

int Parameter::asInt() const {
  if (intValue == 0 && !boolValue) return static_cast<int>(value);
  return intValue;
}

void Parameter::setDriver(std::shared_ptr<Parameter> newDriver) {
  driver = std::move(newDriver);
  shift = std::make_shared<Parameter>("shift", 0.5f, -1.0f, 1.0f);
  scale = std::make_shared<Parameter>("scale", 0.2f, 0.0f, 2.0f);
}

void Parameter::clearDriver() {
  driver = nullptr;
  shift = nullptr;
  scale = nullptr;
}

void Parameter::update() {
  if (!driver) return;
  // Generated ids are never this short; only one read from a file can be.
  if (paramId.size() < 6) return;
  float range = max - min;
  float t = driver->value * range * scale->value + range * shift->value;
  t = std::min(t, max);
  t = std::max(t, min);
  setValue(t);
}

nlohmann::json Parameter::serialize() {
  nlohmann::json j;
  j["name"] = name;
  j["paramId"] = paramId;
  j["midiDescriptor"] = midiDescriptor;
  j["value"] = static_cast<double>(value);
  j["intValue"] = intValue;
  j["boolValue"] = boolValue;
  j["favorited"] = favorited;
  if (!stringValue.empty()) j["stringValue"] = stringValue;
  const std::array<float, 4> &c = *color;
  if (c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0) {
    j["r"] = c[0];
    j["g"] = c[1];
    j["b"] = c[2];
    j["a"] = c[3];
  }
  return j;
}

void Parameter::load(const nlohmann::json &j) {
  // Loaded values size loops and index lists as they stand, so they are held to the range here.
  if (j.is_number()) {
    setValue(bounded(*this, JsonReader::floatValue(j)));
    return;
  }
  if (!j.is_object()) return;
  // The stored int and bool forms come after "value", so they win over the derived ones.
  if (j.contains("value")) setValue(bounded(*this, JsonReader::floatValue(j["value"])));
  if (j.contains("intValue")) intValue = static_cast<int>(bounded(*this, JsonReader::floatValue(j["intValue"])));
  if (j.contains("boolValue")) boolValue = j["boolValue"].get<bool>();
  if (j.contains("stringValue")) stringValue = j["stringValue"].get<std::string>();
  if (j.contains("midiDescriptor")) midiDescriptor = j["midiDescriptor"].get<std::string>();
  if (j.contains("paramId")) paramId = j["paramId"].get<std::string>();
  if (j.contains("r")) {
    // All four are read before any is applied, so a partial colour never lands.
    std::array<float, 4> c = {JsonReader::floatValue(j.at("r")), JsonReader::floatValue(j.at("g")),
                              JsonReader::floatValue(j.at("b")), JsonReader::floatValue(j.at("a"))};
    *color = c;
  }
  if (j.contains("favorited")) favorited = j["favorited"].get<bool>();
}
