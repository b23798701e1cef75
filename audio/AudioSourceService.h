#pragma once
#include "core/ConfigurableService.h"
#include "audio/AudioSource.h"
#include "audio/AudioTrack.h"
#include "audio/BPM.h"
#include "core/ServiceContext.h"
#include "ofSoundStream.h"
#include "params/Parameter.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ableton {
class Link;
}
class FileAudioSource;

// Owns every audio source, keeps the selected one, and turns its tempo into the beat pulse
// once per frame. Its section of the configuration is "audio".
class AudioSourceService : public ConfigurableService, public ContextService<AudioSourceService, ServiceStart::SetUp> {
public:
  // Public for tests, which build services of their own on a chosen device list.
  AudioSourceService();
  ~AudioSourceService();

  // Lists the default audio API's devices on another thread, for setup to take: main starts it
  // before the window opens, which takes longer than the listing.
  static void beginListingDevices();
  // The catalogue, then the sources of the default audio API's devices.
  void setup();
  void loadSampleTracks();
  void populateAudioSources(const std::vector<ofSoundDevice> &devices);
  // Joins (and starts) a Link session at 120 bpm; later calls do nothing.
  void enableLink();
  // The track at `sampleTrackParameter`'s index; the sample-track source restarts with it.
  void selectSampleTrack();
  std::vector<std::shared_ptr<AudioSource>> audioSources();
  // Tears down the current selection, then sets up the new one.
  void selectAudioSource(std::shared_ptr<AudioSource> source);
  std::shared_ptr<FileAudioSource> fileAudioSource();
  // Per frame, main thread: the sources' analysis, the tempo and the beat pulse.
  void update();

  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  std::map<std::string, std::shared_ptr<AudioSource>> sources;
  std::shared_ptr<AudioSource> selectedAudioSource;
  std::shared_ptr<AudioTrack> selectedTrack;
  // The first catalogue entry: what a sample-track source plays until a track is chosen.
  std::shared_ptr<AudioTrack> defaultSampleTrack;
  std::shared_ptr<Parameter> sampleTrackParameter = std::make_shared<Parameter>("Sample Track", 0.0f, ParameterType_Selector);
  std::shared_ptr<ableton::Link> link;
  BPM tapTempo;
  std::vector<std::shared_ptr<AudioTrack>> sampleTracks;
  // The beat pulse's clock; tests set their own.
  std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };

  static constexpr const char *FileAudioSourceId = "file-audio-source";
  static constexpr const char *SystemAudioSourceId = "system-audio-source";
};
