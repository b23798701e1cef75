/*
 * Builds the set of audio sources, tracks which one is selected and derives a decaying beat pulse
 * from its tempo. setup loads the tracks before the sources, because the file source takes
 * defaultSampleTrack when it is made. Each update first syncs the sources, then settles the tempo,
 * finds the position within the beat and writes the pulse. The position comes from the Link
 * session in Link mode, otherwise from the time since beatAnchorMs. config and loadConfig save and
 * restore the selection and the settings of the selected source.
 */
#include "audio/AudioSourceService.h"

#include "JsonReader.h"
#include "core/Formatting.h"
#include "audio/FileAudioSource.h"
#include "audio/MicrophoneAudioSource.h"
#include "audio/SystemAudioSource.h"
#include "ofUtils.h"

#include <ableton/Link.hpp>
#include <cmath>
#include <future>

namespace {
int64_t millisecondsOf(std::chrono::steady_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
} // namespace

AudioSourceService::AudioSourceService() = default;
AudioSourceService::~AudioSourceService() = default;

namespace {
// Filled by beginListingDevices and emptied by setup.
std::future<std::vector<ofSoundDevice>> listedDevices;
}

void AudioSourceService::beginListingDevices() {
  listedDevices = std::async(std::launch::async, [] { return ofSoundStream().getDeviceList(); });
}

void AudioSourceService::setup() {
  loadSampleTracks();
  // get waits for a listing still under way and leaves the future invalid, so a later setup lists
  // the devices itself on the calling thread.
  populateAudioSources(listedDevices.valid() ? listedDevices.get() : ofSoundStream().getDeviceList());
}

void AudioSourceService::loadSampleTracks() {
  sampleTracks = AudioTrack::catalogue(ofToDataPath("audio/"));
  defaultSampleTrack = sampleTracks.empty() ? nullptr : sampleTracks.front();
  selectedTrack = defaultSampleTrack;
  if (!selectedTrack) logMessage("No sample tracks found in %s", ofToDataPath("audio/").c_str());
}

void AudioSourceService::populateAudioSources(const std::vector<ofSoundDevice> &devices) {
  for (const ofSoundDevice &device : devices) {
    // Output-only devices give no source.
    if (device.inputChannels == 0) continue;
    auto source = std::make_shared<MicrophoneAudioSource>();
    source->device = device;
    source->deviceIdText = formatString("%d", device.deviceID);
    source->name = device.name;
    source->id = formatString("mic-%s", source->deviceIdText.c_str());
    sources[source->id] = source;
    // With several devices marked as default input, the last one listed is selected.
    if (device.isDefaultInput) selectedAudioSource = source;
  }

  auto file = std::make_shared<FileAudioSource>();
  file->id = FileAudioSourceId;
  file->name = "Sample Track";
  file->track = defaultSampleTrack;
  if (file->track && file->track->bpm > 0) file->analysis.bpm->setValue(static_cast<float>(file->track->bpm));
  sources[file->id] = file;

  auto system = std::make_shared<SystemAudioSource>();
  system->id = SystemAudioSourceId;
  system->name = "System Audio";
  sources[system->id] = system;

  // Without an input device the sample track is chosen, but nothing starts here.
  if (!selectedAudioSource) selectedAudioSource = file;
}

void AudioSourceService::enableLink() {
  if (link) return;
  link = std::make_shared<ableton::Link>(120.0);
  link->enable(true);
}

std::shared_ptr<FileAudioSource> AudioSourceService::fileAudioSource() {
  auto it = sources.find(FileAudioSourceId);
  return it == sources.end() ? nullptr : std::dynamic_pointer_cast<FileAudioSource>(it->second);
}

void AudioSourceService::selectSampleTrack() {
  int index = sampleTrackParameter->intValue;
  // An index outside the catalogue changes nothing.
  if (index < 0 || index >= static_cast<int>(sampleTracks.size())) return;
  selectedTrack = sampleTracks[static_cast<size_t>(index)];
  // While another kind of source is selected, the choice only goes into selectedTrack.
  if (!selectedAudioSource || selectedAudioSource->type() != AudioSourceTypeFile) return;
  AudioAnalysis &analysis = selectedAudioSource->analysis;
  // A locked tempo survives the change of track.
  if (!analysis.bpmLocked->boolValue && selectedTrack->bpm > 0)
    analysis.bpm->setValue(static_cast<float>(selectedTrack->bpm));
  if (auto file = std::dynamic_pointer_cast<FileAudioSource>(selectedAudioSource)) file->setTrack(selectedTrack);
}

std::vector<std::shared_ptr<AudioSource>> AudioSourceService::audioSources() {
  std::vector<std::shared_ptr<AudioSource>> list;
  for (const auto &[id, source] : sources) list.push_back(source);
  return list;
}

void AudioSourceService::selectAudioSource(std::shared_ptr<AudioSource> source) {
  // The teardown comes first even when source is the current selection, which is thereby
  // restarted. A null source leaves nothing selected.
  if (selectedAudioSource) selectedAudioSource->teardown();
  selectedAudioSource = std::move(source);
  if (selectedAudioSource) selectedAudioSource->setup();
}

void AudioSourceService::update() {
  // Unselected sources are synced too, so their settings and last results are up to date when they
  // get selected.
  for (const auto &[id, source] : sources) source->syncAnalysis();
  if (!selectedAudioSource) return;
  AudioSource &source = *selectedAudioSource;
  AudioAnalysis &analysis = source.analysis;
  // Without a running source or beat the pulse keeps its last value.
  if (!source.active || !analysis.beatRunning) return;

  auto now = clock();
  int mode = analysis.bpmMode;
  // Link mode without a session falls back to the local beat count below, at the present bpm.
  bool linked = mode == BpmModeLink && link;
  std::unique_ptr<ableton::Link::SessionState> session;
  // Tempo and beat are read from this one captured state, so they agree within a frame.
  if (linked) session = std::make_unique<ableton::Link::SessionState>(link->captureAppSessionState());

  // A sample track's tempo comes from its name; the detector only re-aligns its beats.
  bool tempoFromTrack = source.type() == AudioSourceTypeFile;
  // The lock holds only the bpm value: in Link mode the beat position still follows the session.
  if (!analysis.bpmLocked->boolValue) {
    if (linked) analysis.bpm->setValue(static_cast<float>(session->tempo()));
    else if (mode == BpmModeAuto && !tempoFromTrack) analysis.bpm->setValue(source.detectedBpm);
  }

  // A beat detected less than 100 ms ago becomes the new zero of the beat count. Older ones leave
  // the anchor alone, and the beats run on from it at the current bpm.
  if (mode == BpmModeAuto && now - source.lastBeatTime <= std::chrono::nanoseconds(99'999'999))
    analysis.beatAnchorMs = millisecondsOf(source.lastBeatTime);

  float p;
  if (linked) {
    double beat = session->beatAtTime(link->clock().micros(), 4.0);
    // Only the fraction of the beat matters; floor keeps it in 0..1 for negative beats as well.
    p = static_cast<float>(beat - std::floor(beat));
  } else {
    // At 120 bpm the period is 0.5 s; 1.2 s after the anchor, 0.2 s of the current beat have
    // passed and p is 0.4.
    float period = 60.0f / analysis.bpm->value;
    float elapsed = static_cast<float>(static_cast<uint64_t>(millisecondsOf(now) - analysis.beatAnchorMs)) / 1000.0f;
    float unsnapped = std::fmod(elapsed, period) / period;
    p = unsnapped;
    // The limit here is a share of the period, 8.5 ms at 120 bpm, while the one below is in
    // milliseconds. A position that is not finite counts as the beat itself.
    if (!std::isfinite(p) || p < 0.017f) p = 0.0f;
    // The next beat less than a frame away counts as the beat.
    if (period * (1.0f - unsnapped) * 1000.0f < 17.0f) p = 1.0f;
  }
  p += analysis.bpmNudge->value;
  // Wraps the nudged position: 0.9 with a nudge of 0.25 becomes 0.15, and a p snapped to 1 becomes
  // 0, where the pulse peaks.
  p -= std::floor(p);
  // The pulse is 1 on the beat, about 0.08 halfway and under 0.01 just before the next.
  analysis.beatPulse->value = std::exp(-5.0f * p);
}

nlohmann::json AudioSourceService::config() {
  nlohmann::json data = nlohmann::json::object();
  // Without a selection the object stays empty, which loadConfig accepts as no change.
  if (!selectedAudioSource) return data;
  AudioAnalysis &analysis = selectedAudioSource->analysis;
  data["selectedAudioSourceId"] = selectedAudioSource->id;
  data["active"] = selectedAudioSource->active.load();
  data["frequencyRelease"] = analysis.frequencyRelease->value;
  data["frequencyScale"] = analysis.frequencyScale->value;
  data["bpmNudge"] = analysis.bpmNudge->value;
  data["bpmLocked"] = analysis.bpmLocked->boolValue;
  data["smoothingMode"] = analysis.smoothingMode.load();
  data["loudnessRelease"] = analysis.loudnessPulse.release->value;
  return data;
}

void AudioSourceService::loadConfig(nlohmann::json data) {
  if (!data.is_object()) return;
  // The selection comes first because every later key applies to the selected source. An unknown
  // id keeps the current one, and a missing key leaves its setting as it is.
  if (data.contains("selectedAudioSourceId")) {
    auto found = sources.find(data["selectedAudioSourceId"].get<std::string>());
    if (found != sources.end() && found->second != selectedAudioSource) {
      // The old source stops before the new one is chosen: two would otherwise play or capture.
      if (selectedAudioSource && selectedAudioSource->active) selectedAudioSource->teardown();
      // This only chooses the source; it starts below if "active" is true.
      selectedAudioSource = found->second;
    }
  }
  if (!selectedAudioSource) return;
  AudioSource &source = *selectedAudioSource;
  AudioAnalysis &analysis = source.analysis;
  // A running source keeps running; false stops nothing.
  if (data.contains("active") && data["active"].get<bool>() && !source.active) source.setup();
  if (data.contains("frequencyRelease")) analysis.frequencyRelease->setValue(JsonReader::floatValue(data["frequencyRelease"]));
  if (data.contains("frequencyScale")) analysis.frequencyScale->setValue(JsonReader::floatValue(data["frequencyScale"]));
  if (data.contains("bpmNudge")) analysis.bpmNudge->setValue(JsonReader::floatValue(data["bpmNudge"]));
  if (data.contains("bpmLocked")) analysis.bpmLocked->setValue(data["bpmLocked"].get<bool>() ? 1.0f : 0.0f);
  if (data.contains("smoothingMode"))
    analysis.smoothingMode = JsonReader::intValue(data["smoothingMode"]);
  if (data.contains("loudnessRelease"))
    analysis.loudnessPulse.release->setValue(JsonReader::floatValue(data["loudnessRelease"]));
}
