/*
 * Covers the editor font list, which needs neither a GL context nor a GUI. Loading scans
 * fonts/editor under the data root and fills two parallel lists, the names and the pairs of name
 * and absolute path, which fontPathForName then searches.
 */
#include "core/FontService.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The root is built from the folder's path, so the folder must be declared first. The files hold
// only a word of text, which is enough because loading lists them without reading them as fonts.
struct EditorFonts {
  TempFolder folder;
  ScopedDataRoot root{folder.path()};
  FontService service;

  explicit EditorFonts(const std::vector<std::string> &files) {
    for (const auto &file : files) folder.write("fonts/editor/" + file, "font");
    service.loadEditorFonts();
  }
};

} // namespace

TEST(FontService, EditorFontNamesAreFileNamesSortedByBytes) {
  EditorFonts fonts({"noDot", "alpha.ttf", "a.b.ttf", "Zeta.otf", "Roboto.ttf"});
  // Capitals sort before small letters in byte order, and "a.b" comes before "alpha" because a dot
  // is smaller than "l". Only the last extension is cut off, so "a.b.ttf" keeps its first dot.
  std::vector<std::string> expected = {"Roboto", "Zeta", "a.b", "alpha", "noDot"};
  EXPECT_EQ(fonts.service.editorFontNames, expected);
  ASSERT_EQ(fonts.service.editorFonts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_EQ(fonts.service.editorFonts[i].first, expected[i]);
    EXPECT_EQ(fonts.service.editorFonts[i].second.front(), '/') << "paths are absolute";
  }
  EXPECT_NE(fonts.service.editorFonts[0].second.find("/fonts/editor/Roboto.ttf"), std::string::npos);

  // Loaded again (a text made before setup loads the list early): each font once.
  fonts.service.loadEditorFonts();
  EXPECT_EQ(fonts.service.editorFontNames, expected);
  EXPECT_EQ(fonts.service.editorFonts.size(), expected.size());
}

TEST(FontService, FontPathForNameComparesExactly) {
  EditorFonts lower({"windows.ttf", "Roboto.ttf"});
  std::string path = lower.service.fontPathForName("windows");
  EXPECT_EQ(path, lower.folder.path() + "/fonts/editor/windows.ttf");
  EXPECT_EQ(lower.service.fontPathForName("windows.ttf"), "");

  EditorFonts capital({"Windows.ttf"});
  EXPECT_EQ(capital.service.fontPathForName("windows"), "");
}

TEST(FontService, MissingEditorFolderGivesEmptyLists) {
  TempFolder folder;
  ScopedDataRoot root(folder.path());
  FontService service;
  service.loadEditorFonts();
  EXPECT_TRUE(service.editorFonts.empty());
  EXPECT_TRUE(service.editorFontNames.empty());
  EXPECT_EQ(service.fontPathForName("Roboto"), "");
}
