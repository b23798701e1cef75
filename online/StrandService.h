#pragma once
#include "core/ServiceContext.h"
#include "online/AvailableStrand.h"
#include "core/ConfigurableService.h"
#include "observable/subject.h"
#include "ofPixels.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>


// The strands the user can browse and open: registered ones (saved from the canvas and kept
// in the configuration), the bundled templates and the files of the strands folder.
class Connectable;

class StrandService : public ConfigurableService, public ContextService<StrandService> {
public:
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  void setup();
  void loadStrands();
  void loadStrandsFromDirectory(std::map<std::string, std::shared_ptr<AvailableStrand>> &target, const std::string &folder);
  std::shared_ptr<AvailableStrand> availableStrandForId(const std::string &id);
  std::vector<std::shared_ptr<AvailableStrand>> availableStrands();
  std::vector<std::shared_ptr<AvailableStrand>> templateStrands();
  void subscribeToStrandUpdates(std::function<void()> callback);
  void registerStrand(std::shared_ptr<AvailableStrand> strand);
  void removeStrand(const std::string &id);
  // Renames the strand's file, and its own preview with it.
  void renameStrand(const std::string &id, const std::string &name);
  // Whether the strand's preview is the picture saved beside its file: the one that is renamed
  // and deleted with it, never a picture it only points to elsewhere.
  static bool isOwnPreview(const AvailableStrand &strand);
  // Empty when the name is not one plain file name.
  std::string previewPath(const std::string &name);
  // The frame of the chain's end below the node, read now; empty when there is none.
  static ofPixels readPreview(std::shared_ptr<Connectable> node);
  // Writes the picture to path as PNG; returns the path, or "" when nothing was written.
  std::string savePreview(const std::string &path, const ofPixels &pixels);

  std::map<std::string, std::shared_ptr<AvailableStrand>> registeredStrands;
  std::map<std::string, std::shared_ptr<AvailableStrand>> templates;
  std::map<std::string, std::shared_ptr<AvailableStrand>> folderStrands;
  std::set<std::string> folderStrandNames;
  observable::subject<void()> strandsSubject;
  bool ready = false;
  std::shared_ptr<AvailableStrand> demoStrand;

private:
  friend class ServiceContext;
  StrandService() = default;
  // After a rename: the own preview takes the strand's new name beside its file.
  void movePreview(AvailableStrand &strand);
};
