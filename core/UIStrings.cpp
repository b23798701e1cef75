/*
 * Parses the text file once into a shared JSON object that lookups read; a parse error leaves the
 * local value null, which the object check then catches.
 */
#include "core/UIStrings.h"

#include "JsonReader.h"
#include "ofFileUtils.h"
#include "ofLog.h"

nlohmann::json UIStrings::strings;

void UIStrings::load() {
  ofBuffer buffer = ofBufferFromFile("misc/strings.json");
  nlohmann::json parsed;
  try {
    parsed = JsonReader::parse(buffer.getText());
  } catch (const nlohmann::json::exception &error) {
    ofLogError("UIStrings") << error.what();
  }
  // A missing or broken file leaves every lookup at "Undefined" rather than stopping start-up.
  if (!parsed.is_object()) {
    ofLogError("UIStrings") << "misc/strings.json is missing or not a JSON object";
    strings = nlohmann::json::object();
    return;
  }
  strings = parsed;
}

std::string UIStrings::text(const std::string &key) {
  // Before load has run, strings is null, and value would throw on it.
  if (!strings.is_object()) return "Undefined";
  return strings.value(key, std::string("Undefined"));
}
