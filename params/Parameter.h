#pragma once
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// How a Parameter is presented and driven.
using ParameterType = int;
enum : ParameterType {
  ParameterType_Float = 0,
  ParameterType_Selector = 1,
  ParameterType_Bool = 2,
  ParameterType_Color = 3,
  // An oscillator's own control; left out of the stage-mode list.
  ParameterType_Oscillator = 4,
};

// name + "-" + 8 random lower-case hex digits.
std::string makeParamId(const std::string &name);

// One named, user-visible value. Its float, int and bool forms are kept in step by the
// three setters. Values are main-thread state: a thread that wants to change one hands
// the write to the main thread (MainApp::postToMainThread), so the render never reads a
// value halfway through a write.
class Parameter : public std::enable_shared_from_this<Parameter> {
public:
  Parameter(std::string name, ParameterType type);
  Parameter(std::string name, float value, ParameterType type);
  Parameter(std::string name, float value, float min, float max, ParameterType type = ParameterType_Float);

  std::string name;
  std::string settingsName;
  std::string settingsId;
  std::string paramId;
  std::string midiDescriptor;
  float defaultValue = 0.0f;
  float value = 0.0f;
  int intValue = 0;
  bool boolValue = false;
  std::string stringValue;
  bool favorited = false;
  bool open = false;
  bool active = false;
  bool hidden = false;
  std::map<std::string, int> buttonStates;
  std::vector<std::string> options;
  std::shared_ptr<Parameter> driver;
  std::shared_ptr<Parameter> shift;
  std::shared_ptr<Parameter> scale;
  ParameterType type = ParameterType_Float;
  std::shared_ptr<std::array<float, 4>> color;
  float min = 0.0f;
  float max = 1.0f;

  void setValue(float v);
  void setIntValue(int i);
  void setBoolValue(bool b);
  // intValue, or the truncated float value when both the int and bool forms are 0.
  int asInt() const;

  // Follow an audio level; starts shift and scale afresh at 0.5 and 0.2.
  void setDriver(std::shared_ptr<Parameter> newDriver);
  void clearDriver();
  // The per-frame audio follower.
  void update();

  nlohmann::json serialize();
  void load(const nlohmann::json &j);
};
