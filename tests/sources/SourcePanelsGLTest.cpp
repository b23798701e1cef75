/*
 * Clicks through the settings panel of a movie source and checks that each click reaches the
 * source and its player. A small movie is written to a temporary folder, and the GUI driver finds
 * buttons by their ImGui ids.
 */
#include "params/VideoSourceSettings.h"
#include "sources/FileSource.h"
#include "sources/VideoSourceService.h"
#include "support/GraphGLTest.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "support/TestMovie.h"

#include <gtest/gtest.h>

class SourcePanels : public GraphGLTest {};

TEST_F(SourcePanels, MovieButtonsMuteAndPauseAndTheRangeWaitsForApply) {
  TempFolder folder;
  std::string movie = folder.path() + "/clip.mp4";
  ASSERT_TRUE(writeTestMovie(movie, 32, 24, 30, 30));
  auto source = std::static_pointer_cast<FileSource>(
      VideoSourceService::getService()->makeFileVideoSource("clip", movie, "movie", 0, 0, 0));
  VideoSourceService::getService()->addVideoSource(source, "movie", 0);

  GuiDriver gui;
  auto draw = [&] { source->drawSettings(); };
  gui.frames(2, draw);
  // The button's id contains its picture's name, so it changes with the state: mute.png while
  // sound is on, unmute.png once muted. The second click therefore needs a new lookup.
  ImVec2 mute = gui.locate(gui.idOf("##" + source->mute->paramId + "mute.png"), draw);
  gui.click(mute, draw);
  EXPECT_TRUE(source->muted());
  EXPECT_EQ(source->player.getVolume(), 0.0f);
  gui.click(gui.locate(gui.idOf("##" + source->mute->paramId + "unmute.png"), draw), draw);
  EXPECT_FALSE(source->muted());
  // Unmuting goes back to the value of the volume parameter.
  EXPECT_FLOAT_EQ(source->player.getVolume(), source->volume->value);

  gui.click(gui.locate(gui.idOf("####filePlayPause"), draw), draw);
  EXPECT_FALSE(source->playing);
  EXPECT_TRUE(source->player.isPaused());

  // A range edited in the settings changes nothing until "Apply Ranges".
  source->settings->end->setValue(0.5f);
  gui.frame(draw);
  // The parameter already holds 0.5 here, while the source still plays to its old end.
  EXPECT_FLOAT_EQ(source->rangeEnd, 1.0f);
  gui.click(gui.locate(gui.idOf("Apply Ranges"), draw), draw);
  EXPECT_FLOAT_EQ(source->rangeEnd, 0.5f);
}
