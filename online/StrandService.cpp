/*
 * Keeps strands in three maps keyed by id and merges the registered and folder ones for listing
 * and lookup. setup fills the template and folder maps from disk, while loadConfig restores the
 * registered map from the JSON that config produced. Registering, removing and renaming end in
 * strandsSubject.notify, which saves the configuration once setup has finished. A rename moves the
 * JSON file first, then the preview picture beside it, and then corrects the preview path inside
 * the file.
 */
#include "online/StrandService.h"

#include "AtomicFile.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/FileNames.h"
#include "core/Formatting.h"
#include "core/Uuid.h"
#include "graph/Connectable.h"
#include "graph/Connection.h"
#include "graph/Strand.h"
#include "ofFbo.h"
#include "ofFileUtils.h"
#include "ofImage.h"

#include <filesystem>
#include <iostream>
#include <set>

void StrandService::setup() {
  strandsSubject.subscribe([this] {
    // The scan below notifies for each strand it adds; ready is still false then, so start-up does
    // not save the configuration once per file.
    if (ready) ConfigService::getService()->saveConfig();
  });
  loadStrands();
  ready = true;
}

void StrandService::loadStrands() {
  // Templates go first: both scans share folderStrandNames, so a file in the strands folder with
  // the name of a template is skipped.
  loadStrandsFromDirectory(templates, ConfigService::getService()->builtInTemplatesFolder());
  loadStrandsFromDirectory(folderStrands, ConfigService::getService()->strandsFolder());
}

// A repeated scan adds only strands whose names are not yet in folderStrandNames; those found
// earlier keep their entries and ids.
void StrandService::loadStrandsFromDirectory(std::map<std::string, std::shared_ptr<AvailableStrand>> &target,
                                             const std::string &folder) {
  ofDirectory directory(folder);
  try {
    directory.listDir();
    directory.sort();
  } catch (const std::exception &) {
    logMessage("Couldn't read Strands directory");
  }
  for (const ofFile &file : directory.getFiles()) {
    if (file.isDirectory()) continue;
    if (file.getFileName().find(".json") == std::string::npos) continue;
    std::string path = file.getAbsolutePath();
    ConfigService::JsonFileState state;
    nlohmann::json data = ConfigService::readJsonFile(path, state);
    // Anything but an object with a matching "configType" is not a strand.
    if (!data.is_object()) continue;
    auto type = data.find("configType");
    if (type == data.end() || !type->is_string() || (*type != "strand" && *type != "full")) continue;
    std::string imagePath;
    auto preview = data.find("preview");
    if (preview != data.end() && preview->is_string()) imagePath = preview->get<std::string>();
    std::string fileName = file.getFileName();
    size_t dot = fileName.rfind('.');
    // Only the last extension is cut: "wave.v2.json" becomes "wave.v2".
    std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    // The id is new on each scan, so the id of a template or folder strand must not be stored for
    // a later run. Only registered strands get their id back, from the configuration.
    auto strand = std::make_shared<AvailableStrand>(name, path, imagePath, generateUuid());
    if (folderStrandNames.count(name)) {
      logMessage("Adding Strand %s which already exists", name.c_str());
      continue;
    }
    if (name == "vestrel_final") demoStrand = strand;
    folderStrandNames.insert(name);
    target[strand->id] = strand;
    strandsSubject.notify();
  }
}

// Registered strands are searched first. Templates are not searched at all, so the id of a
// template gives null here and cannot be renamed through renameStrand.
std::shared_ptr<AvailableStrand> StrandService::availableStrandForId(const std::string &id) {
  if (auto it = registeredStrands.find(id); it != registeredStrands.end()) return it->second;
  if (auto it = folderStrands.find(id); it != folderStrands.end()) return it->second;
  return nullptr;
}

namespace {
// One spelling per file, so a registered strand and the scan's entry of its file compare equal.
std::string samePathKey(const std::string &path) {
  std::error_code error;
  // Resolves links and dots for the part of the path that exists and accepts a missing rest, so a
  // deleted file still gets a key. If the file system reports an error, the path is tidied as text
  // alone: "/a/b/../c.json" becomes "/a/c.json".
  auto canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}
} // namespace

std::vector<std::shared_ptr<AvailableStrand>> StrandService::availableStrands() {
  std::vector<std::shared_ptr<AvailableStrand>> strands;
  std::set<std::string> registeredPaths;
  for (auto &[id, strand] : registeredStrands) {
    strands.push_back(strand);
    registeredPaths.insert(samePathKey(strand->path));
  }
  // A strand saved into the strands folder is also found by the scan: it is listed once.
  for (auto &[id, strand] : folderStrands)
    if (!registeredPaths.count(samePathKey(strand->path))) strands.push_back(strand);
  return strands;
}

std::vector<std::shared_ptr<AvailableStrand>> StrandService::templateStrands() {
  std::vector<std::shared_ptr<AvailableStrand>> strands;
  for (auto &[id, strand] : templates) strands.push_back(strand);
  return strands;
}

void StrandService::subscribeToStrandUpdates(std::function<void()> callback) {
  strandsSubject.subscribe(std::move(callback));
}

void StrandService::registerStrand(std::shared_ptr<AvailableStrand> strand) {
  if (registeredStrands.count(strand->id)) logMessage("Reregistering Strand %s", strand->id.c_str());
  // Saving over a registered strand's file replaces that entry: the file holds only the new strand.
  std::string key = samePathKey(strand->path);
  // An entry with the strand's own id is left out of the erase, because the assignment below
  // overwrites it even when its path has changed.
  std::erase_if(registeredStrands, [&](const auto &entry) {
    return entry.first != strand->id && samePathKey(entry.second->path) == key;
  });
  registeredStrands[strand->id] = strand;
  strandsSubject.notify();
}

// Forgets the entry but leaves its file on disk, so a later start can find the file again if it
// lies in a scanned folder.
void StrandService::removeStrand(const std::string &id) {
  for (auto *strands : {&registeredStrands, &folderStrands}) {
    auto it = strands->find(id);
    if (it == strands->end()) continue;
    // Keeps the strand alive until the return: id may be a reference to the strand's own id field,
    // and erasing the map's pointer could otherwise destroy it.
    auto keep = it->second;
    strands->erase(it);
    strandsSubject.notify();
    return;
  }
  logMessage("Tried to remove Strand %s, but it doesn't exist", id.c_str());
}

void StrandService::renameStrand(const std::string &id, const std::string &name) {
  auto strand = availableStrandForId(id);
  if (!strand) {
    logMessage("Tried to rename Strand %s, but it doesn't exist", id.c_str());
    return;
  }
  // The new name becomes a file name beside the old file; it must not lead anywhere else.
  if (!isPlainFileName(name)) {
    logMessage("Failed to rename Strand file: %s is not a valid strand name", name.c_str());
    return;
  }
  namespace fs = std::filesystem;
  // The folder stays the same: "/s/old.json" renamed to "wave" becomes "/s/wave.json".
  std::string newPath = (fs::path(strand->path).parent_path() / (name + ".json")).string();
  try {
    // Another strand's file is never overwritten.
    if (fs::exists(newPath) && !(fs::exists(strand->path) && fs::equivalent(strand->path, newPath))) {
      logMessage("Failed to rename Strand file: %s already exists", newPath.c_str());
      return;
    }
    // When the strand's file is missing there is nothing to move, and only the entry takes the new
    // name and path.
    if (fs::exists(strand->path)) fs::rename(strand->path, newPath);
  } catch (const fs::filesystem_error &e) {
    logMessage("Failed to rename Strand file: %s", e.what());
    return;
  }
  // The fields change only after the file has moved, so each failure above leaves the strand as it
  // was. movePreview builds the picture's path from the new name and path, so it has to come after
  // both.
  strand->name = name;
  strand->path = newPath;
  movePreview(*strand);
  strandsSubject.notify();
}

bool StrandService::isOwnPreview(const AvailableStrand &strand) {
  if (strand.imagePath.empty()) return false;
  // The folders are compared as text, without asking the disk: "/t/../s/a.png" counts as beside
  // "/s/b.json". The base names need not match.
  std::filesystem::path preview(strand.imagePath), file(strand.path);
  return preview.extension() == ".png" &&
         preview.parent_path().lexically_normal() == file.parent_path().lexically_normal();
}

void StrandService::movePreview(AvailableStrand &strand) {
  if (!isOwnPreview(strand)) return;
  namespace fs = std::filesystem;
  std::string moved = (fs::path(strand.path).parent_path() / (strand.name + ".png")).string();
  if (moved == strand.imagePath) return;
  std::error_code error;
  // A missing picture is not an error: nothing is moved, and imagePath still takes the new name
  // below.
  if (fs::exists(strand.imagePath, error)) fs::rename(strand.imagePath, moved, error);
  if (error) {
    logMessage("Failed to move the preview of Strand %s: %s", strand.name.c_str(), error.message().c_str());
    return;
  }
  strand.imagePath = moved;
  // The file names its preview too; it is read again at the next start.
  ConfigService::JsonFileState state;
  // renameStrand has already moved the JSON file, so strand.path is its new place. A file without
  // a preview entry is not given one.
  nlohmann::json data = ConfigService::readJsonFile(strand.path, state);
  if (!data.is_object() || !data.contains(ConfigKeys::Preview)) return;
  data[ConfigKeys::Preview] = moved;
  // The ignore handler drops bytes that are not valid UTF-8, where the default one would throw in
  // the middle of a rename.
  writeFileAtomically(strand.path, data.dump(4, ' ', false, nlohmann::json::error_handler_t::ignore));
}

std::string StrandService::previewPath(const std::string &name) {
  if (!isPlainFileName(name)) return "";
  // No separator is added, so the folder text has to end with one.
  return ConfigService::getService()->strandsFolder() + formatString("%s.png", name.c_str());
}

ofPixels StrandService::readPreview(std::shared_ptr<Connectable> node) {
  ofPixels pixels;
  if (!node) return pixels;
  auto frame = Strand::chainEnd(node)->frame();
  // Copies the texture back from the graphics card, so this needs the thread that owns the GL
  // context. Without an allocated frame the pixels stay unallocated, which savePreview answers
  // with "".
  if (frame && frame->isAllocated()) frame->getTexture().readToPixels(pixels);
  return pixels;
}

std::string StrandService::savePreview(const std::string &path, const ofPixels &pixels) {
  if (path.empty() || !pixels.isAllocated()) return "";
  if (!ofSaveImage(pixels, path, OF_IMAGE_QUALITY_BEST)) return "";
  return path;
}

nlohmann::json StrandService::config() {
  // With nothing registered this stays JSON null, and loadConfig then loops over no entries.
  nlohmann::json data;
  // Keyed by id: two strands of the same name are both kept.
  for (auto &[id, strand] : registeredStrands) data[id] = strand->serialize();
  return data;
}

void StrandService::loadConfig(nlohmann::json data) {
  // Older files keyed the entries by name; each entry carries its own id either way.
  for (auto &entry : data) {
    try {
      // at and get throw on a missing key or a wrong type. The fields are read before
      // registerStrand, so a broken entry is never half registered.
      std::string path = entry.at("path").get<std::string>();
      std::string id = entry.at("id").get<std::string>();
      std::string imagePath = entry.at("imagePath").get<std::string>();
      // A strand whose file is gone is passed over without noting a load problem. As it is not
      // registered, the next config call leaves it out.
      if (!ofFile::doesFileExist(path)) {
        logMessage("Strand file %s does not exist", path.c_str());
        continue;
      }
      std::string name = entry.at("name").get<std::string>();
      registerStrand(std::make_shared<AvailableStrand>(name, path, imagePath, id));
    } catch (const std::exception &e) {
      // One bad entry is skipped; the others still load.
      std::cerr << "Error loading Strands config: " << e.what() << std::endl;
      ConfigService::getService()->noteLoadProblem();
    }
  }
}
