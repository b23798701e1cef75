/*
 * Runs a strand browser view over real files in a temporary folder and checks its tile lists, its
 * delete and rename actions and what these leave on disk. The strand and layout services come from
 * getService() and outlive a single test, so the fixture empties them before each one. A test
 * registers strands, calls view.setup(), then picks a tile action by position and answers either
 * the confirmation dialog or the drawn rename popup. Strands registered after setup() reach the
 * tiles without another call.
 */
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "browsers/AvailableStrandTileItem.h"
#include "browsers/StrandBrowserView.h"
#include "online/StrandService.h"
#include "support/GLTestContext.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "widgets/ConfirmationDialog.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <filesystem>

namespace fs = std::filesystem;

class StrandBrowserViewGLTest : public GLTest {
protected:
  // gtest builds the fixture's members before it calls SetUp, so view already exists when the
  // services are emptied. That is why each test calls view.setup() itself, once its first strands
  // are in.
  void SetUp() override {
    GLTest::SetUp();
    strands->registeredStrands.clear();
    strands->folderStrands.clear();
    strands->templates.clear();
    strands->ready = false;
    layout->strandSearchQuery.clear();
    layout->strandSearchChanged = false;
  }

  // Writes <name>.json and registers a strand for it; the preview key is left out when there is no
  // picture. The returned pointer is the registered object, so a test can watch its name and path
  // change. The id comes from the name, so two strands added under one name would share an id.
  std::shared_ptr<AvailableStrand> add(const std::string &name, const std::string &imagePath = "") {
    nlohmann::json file = {{"configType", "strand"}};
    if (!imagePath.empty()) file["preview"] = imagePath;
    std::string path = folder.write(name + ".json", file.dump());
    auto strand = std::make_shared<AvailableStrand>(name, path, imagePath, "id-" + name);
    strands->registerStrand(strand);
    return strand;
  }
  std::vector<std::string> names(const std::vector<std::shared_ptr<TileItem>> &tiles) {
    std::vector<std::string> result;
    for (auto &tile : tiles) result.push_back(tile->name);
    return result;
  }
  // update() acts on the changed flag and clears it, so both fields have to be set before the
  // call.
  void search(const std::string &query) {
    layout->strandSearchQuery = query;
    layout->strandSearchChanged = true;
    view.update();
  }

  // Members are initialised in this order, so the temporary home is in place before the services
  // are fetched and the view is built.
  TempHome home;
  TempFolder folder;
  StrandService *strands = StrandService::getService();
  LayoutStateService *layout = LayoutStateService::getService();
  StrandBrowserView view;
};

TEST_F(StrandBrowserViewGLTest, FollowsTheCatalogueAndSearchesNamesIgnoringCase) {
  add("Glow");
  view.setup();
  EXPECT_EQ(names(view.strandTiles), std::vector<std::string>{"Glow"});
  add("Slow Loop");
  add("Noise");
  // Slow Loop was registered before Noise yet comes last, so tiles do not simply follow the order
  // of registration.
  EXPECT_EQ(names(view.strandTiles), (std::vector<std::string>{"Glow", "Noise", "Slow Loop"}))
      << "a new strand shows at once";

  // "LO" is found in both Glow and Slow Loop; Noise has no such pair of letters.
  search("LO");
  EXPECT_EQ(names(view.resultTiles), (std::vector<std::string>{"Glow", "Slow Loop"}));
  EXPECT_FALSE(layout->strandSearchChanged);
  search("zzz");
  EXPECT_TRUE(view.resultTiles.empty());
}

TEST_F(StrandBrowserViewGLTest, DeleteAsksFirstThenRemovesTheFileItsPreviewAndTheEntry) {
  std::string preview = folder.write("Glow.png", "png");
  TempFolder elsewhere;
  std::string foreignPicture = elsewhere.write("photo.png", "png");
  auto glow = add("Glow", preview);
  auto other = add("Other", foreignPicture);
  view.setup();
  // Actions are taken by position, and the label check stops the test if the order changes, before
  // a different action runs on the files.
  auto remove = view.strandsBrowser.tileActions.at(0);
  ASSERT_EQ(remove.label, "Delete");

  remove.action(view.strandTiles[0]);
  EXPECT_TRUE(ConfirmationDialog::isOpen());
  EXPECT_TRUE(fs::exists(glow->path)) << "nothing goes before the user agrees";
  ConfirmationDialog::confirm();
  EXPECT_FALSE(fs::exists(glow->path));
  EXPECT_FALSE(fs::exists(preview));
  EXPECT_EQ(names(view.strandTiles), std::vector<std::string>{"Other"});

  // A picture the strand only points to, outside its folder, is not the strand's to delete;
  // a strand whose file is already gone still leaves the list.
  fs::remove(other->path);
  // The list has closed up after the first deletion, so index 0 is now Other.
  remove.action(view.strandTiles[0]);
  ConfirmationDialog::confirm();
  EXPECT_TRUE(fs::exists(foreignPicture));
  EXPECT_TRUE(view.strandTiles.empty());
}

TEST_F(StrandBrowserViewGLTest, RenameDialogIsPrefilledAndAnEmptyNameChangesNothing) {
  auto glow = add("Glow");
  view.setup();
  GuiDriver gui(ImVec2(600, 400));
  auto draw = [&] { view.draw(); };
  auto rename = view.strandsBrowser.tileActions.at(1);
  ASSERT_EQ(rename.label, "Rename");
  // ImGui derives a window's ID from its name and a button's ID from its label, seeded with the
  // window's ID. Changing the popup title or the button text therefore breaks this lookup.
  ImGuiID popup = ImHashStr("Rename Strand");
  ImGuiID ok = ImHashStr("OK", 0, popup);

  rename.action(view.strandTiles[0]);
  EXPECT_STREQ(view.renameBuffer, "Glow");
  gui.frames(3, draw);
  // A zero first byte makes the buffer an empty string. OK still closes the popup, but the strand
  // keeps its name.
  view.renameBuffer[0] = 0;
  gui.click(gui.locate(ok, draw), draw);
  EXPECT_EQ(glow->name, "Glow");
  EXPECT_FALSE(ImGui::IsPopupOpen("Rename Strand", ImGuiPopupFlags_AnyPopupId));

  rename.action(view.strandTiles[0]);
  gui.frames(3, draw);
  // The new name goes in after the action has run, because the action fills the buffer with the
  // current name and would overwrite it.
  std::strcpy(view.renameBuffer, "Shine");
  gui.click(gui.locate(ok, draw), draw);
  EXPECT_EQ(glow->name, "Shine");
  EXPECT_TRUE(fs::exists(folder.path() + "/Shine.json"));
  EXPECT_EQ(names(view.strandTiles), std::vector<std::string>{"Shine"});
}

TEST_F(StrandBrowserViewGLTest, ARenamedStrandTakesItsPreviewAlongSoDeletingItSparesTheNextStrandOfItsOldName) {
  auto first = add("Glow", folder.write("Glow.png", "first picture"));
  view.setup();
  GuiDriver gui(ImVec2(600, 400));
  auto draw = [&] { view.draw(); };
  view.strandsBrowser.tileActions.at(1).action(view.strandTiles[0]);
  gui.frames(3, draw);
  std::strcpy(view.renameBuffer, "Shine");
  gui.click(gui.locate(ImHashStr("OK", 0, ImHashStr("Rename Strand")), draw), draw);
  ASSERT_EQ(first->name, "Shine");
  std::string moved = folder.path() + "/Shine.png";
  EXPECT_EQ(first->imagePath, moved);
  EXPECT_EQ(folder.read("Shine.png"), "first picture");
  EXPECT_FALSE(fs::exists(folder.path() + "/Glow.png"));
  EXPECT_EQ(nlohmann::json::parse(folder.read("Shine.json"))["preview"], moved) << "read again at the next start";

  // A new strand saved under the old name, then the renamed one goes.
  strands->registerStrand(std::make_shared<AvailableStrand>("Glow", folder.write("Glow.json", R"({"configType": "strand"})"),
                                                            folder.write("Glow.png", "second picture"), "id-second"));
  // The expected order fits the ids rather than the names: the renamed strand was added as
  // id-Glow, which sorts before id-second.
  ASSERT_EQ(names(view.strandTiles), (std::vector<std::string>{"Shine", "Glow"}));
  view.strandsBrowser.tileActions.at(0).action(view.strandTiles[0]);
  ConfirmationDialog::confirm();
  EXPECT_EQ(names(view.strandTiles), std::vector<std::string>{"Glow"});
  EXPECT_FALSE(fs::exists(moved));
  // The two pictures differ in content, so this shows that the surviving file is the second
  // strand's own and not the first one left behind.
  EXPECT_EQ(folder.read("Glow.png"), "second picture");
}
