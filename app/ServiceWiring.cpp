/*
 * Builds the services in one fixed order, then gives the lower ones functions that reach into the
 * higher ones. Each configuration section joins a key to one function that collects a service's
 * state and another that loads it back. The functions look their service up when they are called,
 * so they hold no pointer from the time of wiring. The new context is made current before the
 * first getService call here.
 */
#include "app/ServiceWiring.h"

#include "audio/AudioSourceService.h"
#include "core/BookmarkService.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/IconService.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "core/PreviewQueue.h"
#include "core/TextureService.h"
#include "editor/CommandExecutor.h"
#include "editor/GraphFileService.h"
#include "editor/NodeLayoutView.h"
#include "editor/TutorialView.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "online/LibraryService.h"
#include "online/StrandService.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/ParameterLinkService.h"
#include "params/ParameterService.h"
#include "params/TimeService.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

namespace {
// The section of a service that saves and loads it whole.
template <class Service> ConfigService::Section sectionOf(const std::string &key, const char *errorMessage) {
  // The last field is the step for a file that lacks the section. Null means that the service then
  // keeps the state it has, unlike the graph sections below.
  return {key, errorMessage, [] { return Service::getService()->config(); },
          [](const nlohmann::json &section) { Service::getService()->loadConfig(section); }, nullptr};
}

// A part of the graph: emptied before it loads, and when the file has none.
template <class Service> ConfigService::Section graphSectionOf(const std::string &key, const char *errorMessage) {
  return {key, errorMessage, [] { return Service::getService()->config(); },
          [](const nlohmann::json &section) {
            // Clearing comes first so that nodes of the previous graph do not remain among those
            // being loaded.
            Service::getService()->clear();
            Service::getService()->loadConfig(section);
          },
          [] { Service::getService()->clear(); }};
}
} // namespace

std::unique_ptr<ServiceContext> wireServices() {
  auto services = std::make_unique<ServiceContext>();
  // Destroyed in the reverse order: the canvas and the history first, the foundation last, so
  // what a service holds lets go of the services below it while they still exist.
  services->keepInOrder<ConfigService>();
  services->keepInOrder<BookmarkService>();
  services->keepInOrder<PreviewQueue>();
  services->keepInOrder<LayoutStateService>();
  services->keepInOrder<TextureService>();
  services->keepInOrder<ImageService>();
  services->keepInOrder<IconService>();
  // Stands before the oscillation, link, time and MIDI services, so it is destroyed after all four
  // of them.
  services->keepInOrder<ParameterService>();
  services->keepInOrder<OscillationService>();
  services->keepInOrder<ParameterLinkService>();
  services->keepInOrder<TimeService>();
  services->keepInOrder<MidiService>();
  services->keepInOrder<AudioSourceService>();
  services->keepInOrder<FeedbackSourceService>();
  services->keepInOrder<ShaderChainerService>();
  services->keepInOrder<LibraryService>();
  services->keepInOrder<StrandService>();
  services->keepInOrder<VideoSourceService>();
  services->keepInOrder<GraphFileService>();
  services->keepInOrder<CommandExecutor>();
  services->keepInOrder<TutorialView>();
  services->keepInOrder<NodeLayoutView>();
  // Only a raw pointer is passed and ownership stays with the unique_ptr. Returning that pointer
  // later moves the ownership but not the context, so the address remains valid.
  ServiceContext::makeCurrent(services.get());

  ConfigService *config = ConfigService::getService();
  config->registerSection(sectionOf<LayoutStateService>(ConfigKeys::Layout, "Error loading Layout config: "));
  config->registerSection(sectionOf<MidiService>(ConfigKeys::Midi, "Error loading MIDI config: "));
  // The nodes, then the connections between them.
  config->registerSection(graphSectionOf<VideoSourceService>(ConfigKeys::Sources, "Error loading Sources config: "));
  config->registerSection(graphSectionOf<ShaderChainerService>(ConfigKeys::Shaders, "Error loading Shaders config: "));
  // Connections live in the same service as the shaders, so they need their own pair of functions.
  // Using graphSectionOf here would clear that service and lose the shaders loaded by the section
  // before.
  config->registerSection({ConfigKeys::Connections, "Error loading Connections config: ",
                           [] { return ShaderChainerService::getService()->connectionsConfig(); },
                           [](const nlohmann::json &section) { ShaderChainerService::getService()->loadConnections(section); },
                           nullptr});
  // Oscillators and parameter values find their parameters among the nodes loaded above.
  config->registerSection(sectionOf<OscillationService>(ConfigKeys::Osc, "Error loading OSC config: "));
  config->registerSection(sectionOf<StrandService>(ConfigKeys::Strands, "Error loading Strands config: "));
  config->registerSection(sectionOf<ParameterService>(ConfigKeys::Parameters, "Error loading Parameters config: "));
  config->registerSection(sectionOf<AudioSourceService>(ConfigKeys::Audio, "Error loading Audio config: "));
  // The configuration service was added first and is destroyed last, so it outlives the graph file
  // service it is given here.
  config->setGraphFiles(GraphFileService::getService());
  // Set on the class rather than on an object, so it is not destroyed with the context; wiring
  // again replaces it.
  ShaderChainerService::sourceNodes = [] { return VideoSourceService::getService(); };

  LayoutStateService *layout = LayoutStateService::getService();
  layout->nodeSelected = [] { return ShaderChainerService::getService()->selectedConnectable != nullptr; };
  layout->selectedAudioSourceActive = [] {
    // The local copy makes both tests look at the same source; with none selected the answer is
    // false.
    auto source = AudioSourceService::getService()->selectedAudioSource;
    return source && source->active;
  };
  LibraryService::populateVideoSources = [] {
    VideoSourceService::getService()->populateAvailableVideoSources();
  };
  // An empty optional means that no audio source is selected, which a caller can tell apart from a
  // source with an empty list. Otherwise the list is returned as a copy whose shared pointers keep
  // the parameters alive, even if the selection changes meanwhile.
  CommonViews::followableAudioParameters = []() -> std::optional<std::vector<std::shared_ptr<Parameter>>> {
    auto source = AudioSourceService::getService()->selectedAudioSource;
    if (!source) return std::nullopt;
    return source->analysis.audioParameters;
  };
  // The caller must keep this pointer, because dropping it destroys the services at once.
  return services;
}
