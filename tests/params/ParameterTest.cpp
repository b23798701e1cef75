/*
 * Checks that a parameter's float, integer and boolean forms agree after construction, setters,
 * audio following and loading, and pins down the places where they may differ. Setters accept
 * values outside the range, while the follower and loading hold them to it. Following scales a
 * driver's value into the parameter's range each time update() runs. Loading applies JSON members
 * in order, so a failure part way keeps what came before it. The link service at the end copies
 * the float alone, which is the case asInt() has to cope with.
 */
#include "params/Parameter.h"
#include "params/ParameterLinkService.h"

#include <gtest/gtest.h>

namespace {

// The three views of one value, compared together so that a change to one cannot leave another
// behind unnoticed.
struct Forms {
  float value;
  int intValue;
  bool boolValue;
};

void expectForms(const Parameter &p, Forms f, const std::string &label) {
  EXPECT_FLOAT_EQ(p.value, f.value) << label;
  EXPECT_EQ(p.intValue, f.intValue) << label;
  EXPECT_EQ(p.boolValue, f.boolValue) << label;
}

} // namespace

TEST(Parameter, ConstructorsDeriveIntAndBoolForms) {
  // The constructors disagree on the boolean form: -0.5 is false when given with a type but true
  // when given with a range. With a type, 0.0001 is still false. Integers are cut toward zero, so
  // 2.7 gives 2 and -0.5 gives 0. Without an explicit range it is 0 to 1.
  struct Case {
    std::string label;
    std::shared_ptr<Parameter> p;
    Forms forms;
    float min, max;
  } cases[] = {
      {"type only", std::make_shared<Parameter>("a", ParameterType_Bool), {0, 0, false}, 0, 1},
      {"value, type: -0.5", std::make_shared<Parameter>("a", -0.5f, ParameterType_Float), {-0.5f, 0, false}, 0, 1},
      {"value, type: 0.0001", std::make_shared<Parameter>("a", 0.0001f, ParameterType_Float), {0.0001f, 0, false}, 0, 1},
      {"range: -0.5", std::make_shared<Parameter>("a", -0.5f, -1.0f, 1.0f), {-0.5f, 0, true}, -1, 1},
      {"range: 2.7", std::make_shared<Parameter>("a", 2.7f, 0.0f, 10.0f), {2.7f, 2, true}, 0, 10},
      {"range: 0", std::make_shared<Parameter>("a", 0.0f, 0.0f, 10.0f), {0, 0, false}, 0, 10},
      {"range from ints", std::make_shared<Parameter>("a", 3, 1, 8), {3, 3, true}, 1, 8},
  };
  for (auto &c : cases) {
    expectForms(*c.p, c.forms, c.label);
    EXPECT_FLOAT_EQ(c.p->defaultValue, c.forms.value) << c.label;
    EXPECT_EQ(c.p->min, c.min) << c.label;
    EXPECT_EQ(c.p->max, c.max) << c.label;
    EXPECT_EQ(*c.p->color, (std::array<float, 4>{0, 0, 0, 1})) << c.label;
  }
  auto p = std::make_shared<Parameter>("Blur Radius", 1.0f, 0.0f, 2.0f);
  // The id is the name, a dash and eight lowercase hex digits. "Blur Radius-" is 12 characters
  // long, so the digits start at index 12.
  ASSERT_EQ(p->paramId.size(), std::string("Blur Radius-").size() + 8);
  EXPECT_EQ(p->paramId.rfind("Blur Radius-", 0), 0u);
  EXPECT_EQ(p->paramId.find_first_not_of("0123456789abcdef", 12), std::string::npos);
  EXPECT_NE(p->paramId, std::make_shared<Parameter>("Blur Radius", 1.0f, 0.0f, 2.0f)->paramId);
}

TEST(Parameter, SettersKeepTheThreeFormsTogether) {
  // After a setter the boolean is true only above 0.0001, so 0.0001 itself and negative numbers
  // are false. Nothing is clamped: 50 is kept although the range ends at 10.
  struct Case {
    std::string label;
    std::function<void(Parameter &)> set;
    Forms forms;
  } cases[] = {
      {"setValue 0.0001", [](Parameter &p) { p.setValue(0.0001f); }, {0.0001f, 0, false}},
      {"setValue 0.00011", [](Parameter &p) { p.setValue(0.00011f); }, {0.00011f, 0, true}},
      {"setValue 2.7", [](Parameter &p) { p.setValue(2.7f); }, {2.7f, 2, true}},
      {"setValue -2.7", [](Parameter &p) { p.setValue(-2.7f); }, {-2.7f, -2, false}},
      {"setValue beyond max", [](Parameter &p) { p.setValue(50.0f); }, {50.0f, 50, true}},
      {"setIntValue 3", [](Parameter &p) { p.setIntValue(3); }, {3, 3, true}},
      {"setIntValue -1", [](Parameter &p) { p.setIntValue(-1); }, {-1, -1, false}},
      {"setBoolValue true", [](Parameter &p) { p.setBoolValue(true); }, {1, 1, true}},
      {"setBoolValue false", [](Parameter &p) { p.setBoolValue(false); }, {0, 0, false}},
  };
  for (auto &c : cases) {
    Parameter p("x", 0.5f, 0.0f, 10.0f);
    c.set(p);
    expectForms(p, c.forms, c.label);
    // The default keeps the constructed value, whatever is set later.
    EXPECT_FLOAT_EQ(p.defaultValue, 0.5f) << c.label;
  }
}

TEST(Parameter, AsIntFallsBackToTheTruncatedValue) {
  Parameter p("Mode", 0.0f, 0.0f, 4.0f);
  p.setIntValue(3);
  EXPECT_EQ(p.asInt(), 3);
  // Only the float written (as by a link): the int and bool forms are still 0.
  p.setIntValue(0);
  p.value = 2.9f;
  // The integer form is 0, so the answer comes from the float, 2.9 cut to 2.
  EXPECT_EQ(p.asInt(), 2);
  p.setBoolValue(true);
  // Setting the boolean rewrites all three forms, so the earlier 2.9 is gone.
  EXPECT_EQ(p.asInt(), 1);
}

TEST(Parameter, AudioFollowerScalesShiftsAndClamps) {
  // The result is (driver * scale + shift) * (max - min), then clamped. For 0 to 10: (0.5 * 0.2 +
  // 0.5) * 10 = 6. For 5 to 10 the same 0.6 gives 3, which is raised to 5, because min is a limit
  // and is not added as an offset. With min 10 and max 0 it gives -6, and the lower limit wins
  // with 10.
  struct Case {
    std::string label;
    float min, max, driverValue, shift, scale, expected;
  } cases[] = {
      {"range 0..10, defaults", 0, 10, 0.5f, 0.5f, 0.2f, 6.0f},
      {"range 5..10 clamps up to min", 5, 10, 0.5f, 0.5f, 0.2f, 5.0f},
      {"clamps down to max", 0, 10, 1.0f, 1.0f, 2.0f, 10.0f},
      {"min above max: min wins", 10, 0, 0.5f, 0.5f, 0.2f, 10.0f},
      {"negative shift", -1, 1, 0.0f, -0.25f, 0.2f, -0.5f},
  };
  for (auto &c : cases) {
    auto driver = std::make_shared<Parameter>("Loudness", c.driverValue, 0.0f, 1.0f);
    Parameter p("Amount", 0.0f, c.min, c.max);
    p.setDriver(driver);
    // Shift and scale have to be set after setDriver(), which puts both back to their defaults.
    p.shift->setValue(c.shift);
    p.scale->setValue(c.scale);
    p.update();
    expectForms(p, {c.expected, static_cast<int>(c.expected), c.expected > 0.0001f}, c.label);
  }
}

TEST(Parameter, FollowerStartsAfreshAndCanBeCleared) {
  auto driver = std::make_shared<Parameter>("Loudness", 0.5f, 0.0f, 1.0f);
  Parameter p("Amount", 1.0f, 0.0f, 10.0f);
  p.update(); // no driver: untouched
  EXPECT_FLOAT_EQ(p.value, 1.0f);
  p.setDriver(driver);
  p.shift->setValue(-1.0f);
  p.scale->setValue(2.0f);
  // Setting the same driver again still resets the follower to shift 0.5 and scale 0.2.
  p.setDriver(driver);
  EXPECT_FLOAT_EQ(p.shift->value, 0.5f);
  EXPECT_FLOAT_EQ(p.scale->value, 0.2f);

  // An id read from a file that is too short to be generated is never followed.
  p.paramId = "abc";
  p.update();
  // With this driver and the default settings a working follower would have written 6.
  EXPECT_FLOAT_EQ(p.value, 1.0f);

  p.clearDriver();
  EXPECT_FALSE(p.driver);
  p.update();
  EXPECT_FLOAT_EQ(p.value, 1.0f);
}

TEST(Parameter, JsonRoundTrip) {
  Parameter source("Hue", 0.2f, 0.0f, 1.0f, ParameterType_Color);
  source.setValue(0.75f);
  // A value of 0.75 would give an integer form of 0, so finding 7 in the copy proves that the
  // stored form was read.
  source.intValue = 7; // stored forms win over the derived ones
  source.stringValue = "hello";
  source.midiDescriptor = "0:Port:176:1:7:$";
  source.favorited = true;
  *source.color = {0.1f, 0.2f, 0.3f, 0.4f};
  nlohmann::json j = source.serialize();
  EXPECT_EQ(j["name"], "Hue");
  // The JSON number types matter: the value is stored as a float and the integer form as an
  // integer.
  EXPECT_TRUE(j["value"].is_number_float());
  EXPECT_TRUE(j["intValue"].is_number_integer());

  // Built the same way but with an id of its own, so the matching id below can only come from
  // load().
  Parameter copy("Hue", 0.2f, 0.0f, 1.0f, ParameterType_Color);
  copy.load(j);
  EXPECT_EQ(copy.paramId, source.paramId);
  EXPECT_EQ(copy.midiDescriptor, source.midiDescriptor);
  expectForms(copy, {0.75f, 7, true}, "copy");
  EXPECT_EQ(copy.stringValue, "hello");
  EXPECT_TRUE(copy.favorited);
  EXPECT_EQ(*copy.color, *source.color);
}

TEST(Parameter, JsonOmitsEmptyTextAndZeroColour) {
  Parameter p("x", 0.5f, 0.0f, 1.0f);
  nlohmann::json fresh = p.serialize();
  EXPECT_FALSE(fresh.contains("stringValue"));
  // Colour is left out only when all four components are 0. The default black has alpha 1, so it
  // is written.
  EXPECT_EQ(fresh["r"], 0.0);
  EXPECT_EQ(fresh["a"], 1.0);
  for (auto key : {"name", "paramId", "midiDescriptor", "value", "intValue", "boolValue", "favorited"})
    EXPECT_TRUE(fresh.contains(key)) << key;

  *p.color = {0, 0, 0, 0};
  nlohmann::json clear = p.serialize();
  EXPECT_FALSE(clear.contains("r"));
  Parameter other("x", 0.5f, 0.0f, 1.0f);
  *other.color = {1, 0.5f, 0.25f, 1};
  // Colour is absent from this JSON, and absence means keep what is there, not reset it to zero.
  other.load(clear);
  EXPECT_EQ(*other.color, (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
}

TEST(Parameter, LoadReadsBareNumbersAndPartialObjects) {
  Parameter p("x", 0.5f, 0.0f, 10.0f);
  std::string id = p.paramId;
  // A bare number sets the value and its derived forms but leaves the id alone.
  p.load(3);
  expectForms(p, {3, 3, true}, "bare number");
  EXPECT_EQ(p.paramId, id);

  p.load(nlohmann::json{{"value", 1}, {"intValue", 7}});
  // The value is applied first and derives 1 for the integer form, then the stored 7 replaces it.
  // The float stays at 1.
  expectForms(p, {1, 7, true}, "value then intValue");

  p.load(nlohmann::json{{"value", true}});
  // Here the integer form falls from 7 back to 1, since a value without an intValue derives it
  // afresh.
  expectForms(p, {1, 1, true}, "boolean as number");

  p.load("text");
  p.load(nlohmann::json::array({1, 2}));
  expectForms(p, {1, 1, true}, "neither number nor object");
}

TEST(Parameter, LoadHoldsEveryValueFormToTheRange) {
  // Made from a type alone, which gives a range of 0 to 1. Loading goes by the options instead:
  // four of them allow 0 to 3, so 2 is kept and 9 becomes 3.
  auto choice = std::make_shared<Parameter>("Mode", 0.0f, ParameterType_Selector);
  choice->options = {"a", "b", "c", "d"};
  // Numbers are limited before they become integers. 1e12 does not fit an int, and converting it
  // first would have no defined result, so it has to be cut to 100 beforehand. The boolean follows
  // the limited value: -1000 becomes -360, which is false.
  struct Case {
    std::string label;
    std::shared_ptr<Parameter> p;
    nlohmann::json j;
    Forms forms;
  } cases[] = {
      {"bare number above", std::make_shared<Parameter>("Bar Count", 10.0f, 1.0f, 100.0f), 1e9, {100, 100, true}},
      {"value far above", std::make_shared<Parameter>("Length", 120.0f, 10.0f, 300.0f), {{"value", 1e12}}, {300, 300, true}},
      {"value below", std::make_shared<Parameter>("Length", 120.0f, 10.0f, 300.0f), {{"value", -5}}, {10, 10, true}},
      {"int form past INT_MAX",
       std::make_shared<Parameter>("Bar Count", 10.0f, 1.0f, 100.0f),
       {{"value", 1e9}, {"intValue", 1e12}},
       {100, 100, true}},
      {"negative range", std::make_shared<Parameter>("Rotate", 0.0f, -360.0f, 360.0f), {{"value", -1000}}, {-360, -360, false}},
      {"inside stays", std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f), {{"value", 2.5}}, {2.5f, 2, true}},
      {"selector by its options", choice, {{"value", 9}, {"intValue", 9}}, {3, 3, true}},
      {"selector inside its options", choice, {{"value", 2}, {"intValue", 2}}, {2, 2, true}},
  };
  for (auto &c : cases) {
    c.p->load(c.j);
    expectForms(*c.p, c.forms, c.label);
  }
}

TEST(Parameter, LoadStopsAtAMemberOfTheWrongType) {
  Parameter p("x", 0.5f, 0.0f, 10.0f);
  // The boolean form must be a real JSON boolean, and the number 1 is refused. The value is more
  // lenient and accepts true as 1.
  EXPECT_THROW(p.load(nlohmann::json{{"value", 2}, {"boolValue", 1}}), nlohmann::json::exception);
  EXPECT_FLOAT_EQ(p.value, 2.0f); // applied before the failing member

  EXPECT_THROW(p.load(nlohmann::json{{"value", "high"}}), nlohmann::json::exception);
  // A value of the wrong type throws before anything is written, so the 2 from the previous load
  // remains.
  EXPECT_FLOAT_EQ(p.value, 2.0f);

  // A colour without all four components is refused whole.
  EXPECT_THROW(p.load(nlohmann::json{{"r", 1}, {"g", 1}}), nlohmann::json::exception);
  EXPECT_EQ(*p.color, (std::array<float, 4>{0, 0, 0, 1}));
}

TEST(ParameterLinkService, CopiesTheSourceValueAlone) {
  auto target = std::make_shared<Parameter>("target", 0.0f, 0.0f, 10.0f);
  auto source = std::make_shared<Parameter>("source", 4.5f, 0.0f, 10.0f);
  auto service = ParameterLinkService::getService();
  EXPECT_EQ(service, ParameterLinkService::getService());
  // The first of the pair is written and the second is read.
  service->links["link"] = {target, source};
  service->update();
  // The integer and boolean forms stay at their old 0 and false although the float is now 4.5.
  // Readers that need a whole number from a linked parameter should use asInt().
  expectForms(*target, {4.5f, 0, false}, "linked");
  // The service is shared, so a link left here would keep both parameters alive and be applied
  // again on the next update().
  service->links.clear();
}
