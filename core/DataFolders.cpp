/*
 * Builds the per-user folder tree from the top down once the data root is set; folders already
 * there are left alone.
 */
#include "core/DataFolders.h"

#include "core/ConfigService.h"
#include "ofFileUtils.h"
#include "ofUtils.h"

namespace {
void createIfMissing(const std::string &path) {
  // Creation is not recursive here, so parents must come first: "/shaders" before the preset
  // folders.
  if (!ofDirectory::doesDirectoryExist(path, true)) ofDirectory::createDirectory(path, true, false);
}
} // namespace

void initializeDataFolders() {
  ofSetDataPathRoot("../Resources/data/");
  ConfigService *configService = ConfigService::getService();
  std::string appFolder = configService->appDataBase() + "/vestrel";
  createIfMissing(appFolder);
  for (const char *sub : {"/sentry", "/shaders", "/videos", "/strands", "/exports"}) createIfMissing(appFolder + sub);
  for (const std::string &folder : configService->shaderPresetFolders()) createIfMissing(folder);
}
