/*
 * Checks that text lookup matches keys exactly, case included, and that the bundled strings cover
 * the keys the tutorial asks for.
 */
#include "core/UIStrings.h"
#include "editor/TutorialView.h"
#include "ofUtils.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

TEST(UIStrings, LooksUpKeysExactlyWithUndefinedForMissingOnes) {
  UIStrings::strings = nlohmann::json::parse(R"({"welcome_title": "Hello", "empty": ""})");
  EXPECT_EQ(UIStrings::text("welcome_title"), "Hello");
  // The key exists, so its empty text comes back rather than "Undefined".
  EXPECT_EQ(UIStrings::text("empty"), "");
  EXPECT_EQ(UIStrings::text("Welcome_Title"), "Undefined");
  EXPECT_EQ(UIStrings::text("missing"), "Undefined");
}

TEST(UIStrings, BundledFileHasEveryKeyTheTutorialUses) {
  ofSetDataPathRoot(sourceDir() + "/data/");
  UIStrings::load();
  for (const std::string &key : TutorialView::textKeys())
    EXPECT_NE(UIStrings::text(key), "Undefined") << key;
}
