/*
 * Exercises the directory, path and file helpers on real files in a temporary folder: listing
 * order and filters, folder creation, path splitting, copying and whole-file reads. Failures are
 * provoked on purpose, and where a log line is expected, stderr is captured around the call.
 */
#include "ofFileUtils.h"

#include "support/InjectedFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Directory, ListsSortedAndFilteredByExtension) {
  TempFolder folder;
  for (const char *name : {"b.png", "10.jpg", "9.png", "a.PNG", "notes.txt", "B.png"}) folder.write(name, "x");
  fs::create_directory(folder.path() + "/sub");

  ofDirectory all(folder.path());
  // Six files and the folder "sub": without a filter, folders count too.
  EXPECT_EQ(all.listDir(), 7u);

  ofDirectory images;
  images.allowExt("png");
  images.allowExt("jpg");
  // The extension filter ignores case, so "a.PNG" stays; "notes.txt" and "sub" drop out.
  ASSERT_EQ(images.listDir(folder.path()), 5u);
  std::vector<std::string> names;
  for (size_t i = 0; i < images.size(); ++i) names.push_back(images.getName(i));
  // Whole-number names by value, the rest by bytes (capitals first).
  EXPECT_EQ(names, (std::vector<std::string>{"9.png", "10.jpg", "B.png", "a.PNG", "b.png"}));
  EXPECT_EQ(images.getPath(0), folder.path() + "/9.png");

  ofDirectory missing(folder.path() + "/nope");
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.listDir(), 0u);
}

TEST(Directory, CreatesFoldersAndLogsWhenCreationFails) {
  TempFolder folder;
  std::string nested = folder.path() + "/a/b/c";
  EXPECT_FALSE(ofDirectory::createDirectory(nested, true, false));  // parents missing
  EXPECT_TRUE(ofDirectory::createDirectory(nested, true, true));
  EXPECT_TRUE(ofDirectory::doesDirectoryExist(nested, true));
  EXPECT_TRUE(ofDirectory::createDirectory(nested, true, false));  // already there

  // A plain file stands where a parent folder is needed, so creation fails even with parents
  // allowed.
  std::string blocker = folder.write("file", "x");
  testing::internal::CaptureStderr();
  bool created = ofDirectory::createDirectory(blocker + "/child", true, true);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(created);
  EXPECT_NE(log.find("[error] ofDirectory"), std::string::npos) << log;
  EXPECT_NE(log.find(blocker + "/child"), std::string::npos) << log;

  if (geteuid() != 0) {  // root ignores folder permissions
    fs::create_directory(folder.path() + "/locked");
    // Read and enter but no write, so nothing can be created inside.
    chmod((folder.path() + "/locked").c_str(), 0500);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ofDirectory::createDirectory(folder.path() + "/locked/x", true, false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("couldn't create"), std::string::npos);
    // Write permission comes back so that the folder is ordinary again when TempFolder removes it.
    chmod((folder.path() + "/locked").c_str(), 0700);
  }
}

TEST(FilePath, HomeComesFromEnvironment) {
  TempHome home;
  EXPECT_EQ(ofFilePath::getUserHomeDir(), home.path());
}

TEST(FilePath, SplitsAndJoinsPaths) {
  EXPECT_EQ(ofFilePath::getFileName("/x/y/clip.final.mov"), "clip.final.mov");
  // Just the last extension is dropped.
  EXPECT_EQ(ofFilePath::getBaseName("/x/y/clip.final.mov"), "clip.final");
  EXPECT_EQ(ofFilePath::getFileExt("/x/y/clip.final.mov"), "mov");
  // A leading dot marks a hidden file, not an extension.
  EXPECT_EQ(ofFilePath::getFileExt("/x/.hidden"), "");
  EXPECT_EQ(ofFilePath::getEnclosingDirectory("/x/y/clip.mov"), "/x/y/");
  EXPECT_EQ(ofFilePath::join("/videos", "a.mp4"), "/videos/a.mp4");
  EXPECT_EQ(ofFilePath::join("/videos/", "a.mp4"), "/videos/a.mp4");
}

TEST(File, ReadsWholeFileAndReportsMissingAsEmpty) {
  TempFolder folder;
  // The length is given because the text holds a zero byte, where a plain C string would end: 9 +
  // 8 + 1 + 6 = 24.
  std::string text("line one\nline two\0binary", 24);
  std::string path = folder.write("t.txt", text);
  EXPECT_EQ(ofBufferFromFile(path).getText(), text);
  EXPECT_EQ(ofBufferFromFile(folder.path() + "/missing.txt").size(), 0u);

  ofFile file(path);
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.getSize(), 24u);
  EXPECT_TRUE(ofFile::copyFromTo(path, folder.path() + "/copy.txt", false));
  // The last argument forbids overwriting, and the copy from the line above is already there.
  EXPECT_FALSE(ofFile::copyFromTo(path, folder.path() + "/copy.txt", false, false));
  EXPECT_TRUE(ofFile::removeFile(folder.path() + "/copy.txt", false));
  EXPECT_FALSE(ofFile::doesFileExist(folder.path() + "/copy.txt", false));
}

// A read that failed part way ended the stream's copy there: what came before it passed for the
// whole file (a shader's source cut short, a strings table half read), and nothing was logged.
TEST(File, AFileWhoseReadFailsReadsAsEmptyAndIsLogged) {
  TempFolder folder;
  // Large enough to take more than one read, so the second can fail after the first has delivered
  // data.
  std::string path = folder.write("large.txt", std::string(200000, 'x'));
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    testing::internal::CaptureStderr();
    {
      // Scoped so that the faults are gone before the final check reads the file whole.
      InjectedFaults faults;
      faults.failRead(path, nth);
      EXPECT_EQ(ofBufferFromFile(path).size(), 0u);
      // Shows that the failing read was reached, so the empty result comes from it.
      EXPECT_GE(faults.reads(), nth);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cannot read " + path + ": Input/output error"), std::string::npos) << log;
  }
  EXPECT_EQ(ofBufferFromFile(path).size(), 200000u);
}
