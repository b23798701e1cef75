/*
 * Checks looking up interface texts by key, first in a two-entry table written straight into
 * `UIStrings::strings`, then in the bundled texts read from the data folder. Both tests use that
 * one shared table, so whatever the first put there is still present when the second starts, and
 * `load()` has to run before any key is looked up.
 */
#include "app/UIStrings.h"
#include "ofUtils.h"

#include <gtest/gtest.h>

TEST(UIStrings, LooksUpKeysExactlyWithUndefinedForMissingOnes) {
  UIStrings::strings = nlohmann::json::parse(R"({"welcome_title": "Hello", "empty": ""})");
  EXPECT_EQ(UIStrings::text("welcome_title"), "Hello");
  // A key with an empty text counts as found and gives back "", so callers can tell it from a
  // missing key.
  EXPECT_EQ(UIStrings::text("empty"), "");
  EXPECT_EQ(UIStrings::text("Welcome_Title"), "Undefined");
  EXPECT_EQ(UIStrings::text("missing"), "Undefined");
}

TEST(UIStrings, BundledFileHasEveryKeyTheTutorialUses) {
  // The data root has to be set before `load()`, so that the texts come from the source tree
  // wherever the test program runs.
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  UIStrings::load();
  // The list is kept by hand: a key that the tutorial starts to use is only covered once it is
  // added here.
  for (const char *key :
       {"welcome_title", "welcome_subtitle", "start_guide", "source_drag_instruction", "drop_source_instruction",
        "add_effect_title", "effect_drag_instruction", "drop_effect_title", "connect_source_effect_title",
        "connect_instruction", "complete_connection_title", "drag_to_effect_instruction", "add_second_source_title",
        "add_second_source_instruction", "webcam_video_instruction", "drop_second_source_title",
        "add_blend_effect_title", "drag_blend_effect_instruction", "drop_blend_effect_title", "wrong_effect_title",
        "connect_blend_effect_title", "combine_nodes_instruction", "complete_blend_connection_title",
        "connect_to_blend_instruction", "add_second_blend_connection_title", "second_connection_instruction",
        "complete_second_connection_title", "drop_connection_instruction", "open_shader_info_title",
        "click_blend_instruction", "change_parameters_title", "alpha_mode_instruction", "other_nodes_instruction",
        "blend_mode_instruction", "delete_blend", "blend_shortcut_1", "blend_shortcut_2", "action_buttons_title",
        "undo_instruction", "redo_instruction", "camera_view_instruction", "help_toggle_instruction",
        "clear_canvas_instruction", "scale_to_fit_instruction", "stage_mode_title", "stage_mode_subtitle",
        "stage_mode_description", "stage_mode_action_toggle", "stage_mode_action_favorite", "completion_title",
        "completion_description", "completion_description_2", "completion_description_3",
        "completion_description_4"})
    EXPECT_NE(UIStrings::text(key), "Undefined") << key;
}
