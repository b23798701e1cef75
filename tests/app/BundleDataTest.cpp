// The bundle's data holds every resource that the code names: GLSL programs, fonts, catalogue
// textures and widget pictures. The sources are scanned, so a class added later is checked too.
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path checkout = sourceDir();
const fs::path dataDir = checkout / "data";

// Every quoted text that the pattern's first group captures, by the source file it came from.
std::set<std::pair<std::string, std::string>> namesInSources(const std::vector<std::string> &folders, const std::regex &pattern) {
  std::set<std::pair<std::string, std::string>> found;
  for (const auto &folder : folders) {
    if (!fs::is_directory(checkout / folder)) continue;
    for (const auto &entry : fs::recursive_directory_iterator(checkout / folder)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      std::string content = text.str();
      for (std::sregex_iterator it(content.begin(), content.end(), pattern), end; it != end; ++it)
        found.insert({(*it)[1].str(), fs::relative(entry.path(), checkout).string()});
    }
  }
  return found;
}

const std::vector<std::string> appFolders = {"app",    "core",   "params",   "widgets", "graph",   "sources", "audio",
                                             "shaders", "editor", "online", "browsers", "views", "platform"};

bool hasTexture(const std::string &name) {
  for (const char *extension : {".png", ".jpg", ".jpeg"})
    if (fs::is_regular_file(dataDir / "shaders" / "textures" / (name + extension))) return true;
  return false;
}

} // namespace

TEST(BundleData, EveryNamedShaderProgramExists) {
  auto programs = namesInSources(appFolders, std::regex("\"(shaders/[A-Za-z0-9_ -]+)\""));
  for (const auto &[program, source] : programs) {
    if (fs::is_directory(dataDir / program)) continue;  // a folder such as "shaders/textures"
    EXPECT_TRUE(fs::is_regular_file(dataDir / (program + ".frag"))) << program << ".frag, named in " << source;
  }
}

TEST(BundleData, EveryNamedFontExists) {
  auto fonts = namesInSources(appFolders, std::regex("\"(fonts/[^\"]+\\.(ttf|otf))\""));
  EXPECT_FALSE(fonts.empty());
  for (const auto &[font, source] : fonts) {
    // No Debian package carries it: its slot stays empty by design.
    if (font == "fonts/fontaudio.ttf") continue;
    EXPECT_TRUE(fs::is_regular_file(dataDir / font)) << font << ", named in " << source;
  }
  for (const char *editorFont : {"Roboto", "windows"})
    EXPECT_TRUE(fs::is_regular_file(dataDir / "fonts" / "editor" / (std::string(editorFont) + ".ttf"))) << editorFont;
}

TEST(BundleData, EveryNamedTextureExists) {
  auto textures = namesInSources(appFolders, std::regex("textureForName\\(\\s*\"([^\"]+)\"\\s*\\)"));
  // The defaults of the textured effects and generators, wherever their names are kept.
  for (const char *name : {"Granite", "Gravel Path", "bark1"}) textures.insert({name, "the effects' defaults"});
  for (const auto &[texture, source] : textures)
    EXPECT_TRUE(hasTexture(texture)) << "shaders/textures/" << texture << ", named in " << source;
}

TEST(BundleData, EveryNamedWidgetPictureExists) {
  auto pictures = namesInSources(appFolders, std::regex("imageForName\\(\\s*\"([^\"]+)\"\\s*\\)"));
  // The widgets name their pictures as plain file names.
  auto widgetPictures = namesInSources({"views", "widgets", "browsers", "editor"}, std::regex("\"([a-z0-9-]+\\.png)\""));
  pictures.insert(widgetPictures.begin(), widgetPictures.end());
  for (const auto &[picture, source] : pictures)
    EXPECT_TRUE(fs::is_regular_file(dataDir / "images" / "icons" / picture)) << "images/icons/" << picture
                                                                                << ", named in " << source;
}

TEST(BundleData, EveryIconHasItsPreview) {
  int icons = 0;
  for (const auto &category : fs::directory_iterator(dataDir / "images")) {
    if (!category.is_directory()) continue;
    for (const auto &icon : fs::directory_iterator(category.path())) {
      if (!icon.is_regular_file() || icon.path().extension() != ".png") continue;
      icons++;
      EXPECT_TRUE(fs::is_regular_file(category.path() / "previews" / icon.path().filename())) << icon.path();
    }
  }
  EXPECT_GT(icons, 50);
}
