/*
 * Runs AudioSourceService on made-up device lists, on a source that merely counts its calls and,
 * in the beat tests, on a clock the test sets. The beat tests select a source, mark it active,
 * call `update()` and read tempo, anchor and pulse back from the source's `analysis`. The
 * configuration test carries the JSON of one service into another. The Link tests use real
 * sessions that other programs can join, so they wait, retry or skip instead of relying on fixed
 * timing.
 */
#include "audio/AudioSourceService.h"
#include "audio/FileAudioSource.h"
#include "audio/MicrophoneAudioSource.h"
#include "support/WaitUntil.h"

#include <ableton/Link.hpp>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// A source that only counts its starts and stops.
class FakeSource : public AudioSource {
public:
  AudioSourceType type() override { return AudioSourceTypeMicrophone; }
  // The flag and the counter change together here, but a test may also set `active` by hand to
  // pose as a running source while `setups` stays 0.
  void setup() override {
    setups++;
    active = true;
  }
  void teardown() override {
    teardowns++;
    active = false;
  }
  int setups = 0;
  int teardowns = 0;
};

// Every device gets two outputs, so one made with 0 inputs stands for an output-only device.
ofSoundDevice device(int id, const std::string &name, unsigned inputs, bool isDefaultInput = false) {
  ofSoundDevice d;
  d.deviceID = id;
  d.name = name;
  d.inputChannels = inputs;
  d.outputChannels = 2;
  d.isDefaultInput = isDefaultInput;
  return d;
}

// Puts the fake straight into the service's map without selecting or starting it. The map key and
// the source's own id have to match, and a second fake with the same id would replace the first.
std::shared_ptr<FakeSource> addFake(AudioSourceService &service, const std::string &id) {
  auto source = std::make_shared<FakeSource>();
  source->id = id;
  service.sources[id] = source;
  return source;
}

TEST(AudioSourceService, OneMicrophonePerInputDeviceAndTheDefaultInputIsSelected) {
  AudioSourceService service;
  // Two devices share a name, so the ids must come from the device number: 3 gives "mic-3" and 5
  // gives "mic-5". The device with 0 inputs gets no source.
  service.populateAudioSources({device(3, "USB Mic", 1), device(5, "USB Mic", 2, true), device(7, "HDMI", 0)});
  std::vector<std::string> ids;
  for (const auto &source : service.audioSources()) ids.push_back(source->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"file-audio-source", "mic-3", "mic-5", "system-audio-source"}));
  EXPECT_EQ(service.selectedAudioSource, service.sources["mic-5"]);
  EXPECT_EQ(service.sources["mic-3"]->name, "USB Mic");
  EXPECT_EQ(std::dynamic_pointer_cast<MicrophoneAudioSource>(service.sources["mic-3"])->device.inputChannels, 1u);
}

TEST(AudioSourceService, StartsWithoutAnyDeviceOnTheSampleTrackNotYetPlaying) {
  AudioSourceService service;
  service.loadSampleTracks();
  service.populateAudioSources({});
  ASSERT_EQ(service.selectedAudioSource, service.sources["file-audio-source"]);
  EXPECT_FALSE(service.selectedAudioSource->active);
  // An update must not start the selected source by itself, so the saved state still says
  // inactive.
  service.update();
  EXPECT_EQ(service.config()["selectedAudioSourceId"], "file-audio-source");
  EXPECT_EQ(service.config()["active"], false);

  // Without a call to `populateAudioSources` nothing is selected. The last two calls have no
  // expectation after them: the test passes if they get by without a source and do not throw.
  AudioSourceService empty;
  empty.update();
  EXPECT_EQ(empty.config(), nlohmann::json::object()) << "nothing selected, nothing to save";
  empty.loadConfig({{"bpmNudge", 0.5}, {"active", true}});
  empty.selectSampleTrack();
}

// The own beat clock, read at chosen times after the anchor.
TEST(AudioSourceService, BeatPulseFollowsTheOwnClock) {
  AudioSourceService service;
  auto source = addFake(service, "fake");
  service.selectedAudioSource = source;
  source->active = true;
  AudioAnalysis &analysis = source->analysis;
  analysis.bpmMode = BpmModeManual;
  // Any fixed moment will do, since the pulse depends only on the time passed since the anchor.
  // 1000 s becomes an anchor of 1000000 ms.
  auto anchor = steady_clock::time_point(seconds(1000));
  analysis.beatAnchorMs = duration_cast<milliseconds>(anchor.time_since_epoch()).count();

  // The expected pulse is exp(-5 * phase), where the phase is the fractional part of elapsed beats
  // plus nudge: 1 on the beat, then falling until the next one.
  struct Case {
    int elapsedMs;
    float bpm;
    float nudge;
    float pulse;
  };
  // At 120 bpm a beat lasts 500 ms. 1125 ms is 2.25 beats, so the phase is 0.25 and the pulse
  // exp(-1.25). 250 ms with nudge 0.75 gives 0.5 + 0.75 = 1.25, again phase 0.25. Without
  // snapping, 490 ms would give exp(-4.9), about 0.007, instead of 1.
  for (Case c : {
           Case{0, 120, 0, 1.0f},
           Case{5, 120, 0, 1.0f},                       // under 1.7 % into the beat: snapped to it
           Case{250, 120, 0, std::exp(-2.5f)},          // half a beat
           Case{490, 120, 0, 1.0f},                     // the next beat 10 ms away
           Case{1125, 120, 0, std::exp(-1.25f)},        // two beats on, a quarter in
           Case{0, 120, 0.25f, std::exp(-1.25f)},       // nudged a quarter ahead
           Case{250, 120, 0.75f, std::exp(-1.25f)},     // wraps past 1
           Case{400, 0, 0, 1.0f},                       // no tempo: a constant pulse
       }) {
    analysis.bpm->setValue(c.bpm);
    analysis.bpmNudge->setValue(c.nudge);
    service.clock = [&] { return anchor + milliseconds(c.elapsedMs); };
    service.update();
    EXPECT_NEAR(analysis.beatPulse->value, c.pulse, 1e-4) << c.elapsedMs << " ms at " << c.bpm << " nudge " << c.nudge;
  }

  source->analysis.beatRunning = false;
  analysis.beatPulse->value = 0.5f;
  service.update();
  EXPECT_EQ(analysis.beatPulse->value, 0.5f) << "a stopped beat leaves the pulse alone";
}

TEST(AudioSourceService, AutoModeTakesTheDetectedTempoAndRealignsOnFreshBeats) {
  AudioSourceService service;
  auto source = addFake(service, "fake");
  service.selectedAudioSource = source;
  source->active = true;
  // Time stands still at `now`, so the ages of the beats below are exact. `bpmMode` is left alone,
  // so the test relies on a new analysis starting in auto mode.
  auto now = steady_clock::now();
  service.clock = [&] { return now; };
  source->detectedBpm = 98.0f;

  // A beat 40 ms old is fresh enough to move the anchor, and the anchor takes the beat's own time,
  // not the time of the update.
  source->lastBeatTime = now - milliseconds(40);
  service.update();
  EXPECT_FLOAT_EQ(source->analysis.bpm->value, 98.0f);
  EXPECT_EQ(source->analysis.beatAnchorMs, duration_cast<milliseconds>(source->lastBeatTime.time_since_epoch()).count());

  int64_t anchor = source->analysis.beatAnchorMs;
  source->lastBeatTime = now - milliseconds(150);
  service.update();
  EXPECT_EQ(source->analysis.beatAnchorMs, anchor) << "a beat 150 ms old does not move the clock";

  source->analysis.bpmLocked->setValue(1.0f);
  source->analysis.bpm->setValue(140.0f);
  source->detectedBpm = 90.0f;
  service.update();
  EXPECT_FLOAT_EQ(source->analysis.bpm->value, 140.0f) << "a locked tempo stays";
}

TEST(AudioSourceService, TheSampleTracksTempoHoldsInAutoMode) {
  AudioSourceService service;
  // The file does not exist and need not: only the track's stated tempo of 90 matters, and
  // `active` is set by hand further down instead of starting playback.
  service.sampleTracks = {std::make_shared<AudioTrack>(AudioTrack{"Slow", "/nonexistent/090Slow.wav", 90})};
  service.populateAudioSources({});
  auto file = service.fileAudioSource();
  service.selectSampleTrack();
  EXPECT_FLOAT_EQ(file->analysis.bpm->value, 90.0f);
  file->active = true;
  // The detector's 133 must lose to the tempo that came with the chosen track.
  file->detectedBpm = 133.0f;
  service.update();
  EXPECT_FLOAT_EQ(file->analysis.bpm->value, 90.0f);
  file->active = false;
}

TEST(AudioSourceService, LinkModeWritesTheSessionTempo) {
  AudioSourceService service;
  auto source = addFake(service, "fake");
  service.selectedAudioSource = source;
  source->active = true;
  source->analysis.bpmMode = BpmModeLink;
  service.enableLink();
  auto link = service.link;
  service.enableLink();
  EXPECT_EQ(service.link, link) << "one session";

  // Link hands out a copy of the session state, so the new tempo takes effect only with the
  // commit.
  auto state = link->captureAppSessionState();
  state.setTempo(128.0, link->clock().micros());
  link->commitAppSessionState(state);
  // Test programs side by side on this machine join one session, and a loaded machine may
  // pause anywhere: the source is checked on an update during which the session's tempo held
  // and no beat began. Its pulse then lies between the pulses of the phases read around it.
  bool checked = false;
  for (int pass = 0; pass < 100 && !checked; ++pass) {
    auto before = link->captureAppSessionState();
    double first = before.beatAtTime(link->clock().micros(), 4.0);
    service.update();
    auto after = link->captureAppSessionState();
    double last = after.beatAtTime(link->clock().micros(), 4.0);
    // A beat starting between the two readings would turn the bounds round: from 7.98 to 8.01 the
    // pulse jumps from about 0.007 to 0.95. Such a pass proves nothing and is tried again.
    if (before.tempo() != after.tempo() || std::floor(first) != std::floor(last)) continue;
    checked = true;
    EXPECT_FLOAT_EQ(source->analysis.bpm->value, static_cast<float>(after.tempo()));
    auto pulse = [](double beat) { return std::exp(-5.0f * static_cast<float>(beat - std::floor(beat))); };
    // Within one beat the pulse only falls, so the earlier reading gives the upper bound and the
    // later one the lower. The 1e-4 allows for rounding.
    EXPECT_LE(source->analysis.beatPulse->value, pulse(first) + 1e-4f);
    EXPECT_GE(source->analysis.beatPulse->value, pulse(last) - 1e-4f);
  }
  EXPECT_TRUE(checked) << "the session never held still for one update";
}

TEST(AudioSourceService, TwoLinkSessionsAgreeOnTheTempo) {
  // Both start at 120, so the second can reach 97 only through the shared session.
  ableton::Link first(120.0), second(120.0);
  first.enable(true);
  second.enable(true);
  if (!waitUntil([&] { return first.numPeers() > 0; }, 10))
    GTEST_SKIP() << "Link peers cannot see each other on this machine's network";
  auto state = first.captureAppSessionState();
  state.setTempo(97.0, first.clock().micros());
  first.commitAppSessionState(state);
  // The result of the wait is dropped: if time runs out, the next line fails and shows the tempo
  // reached.
  waitUntil([&] { return std::abs(second.captureAppSessionState().tempo() - 97.0) <= 0.01; });
  EXPECT_NEAR(second.captureAppSessionState().tempo(), 97.0, 0.01);
}

TEST(AudioSourceService, ConfigRoundTripAndTypeErrors) {
  AudioSourceService saved;
  auto source = addFake(saved, "fake");
  saved.selectedAudioSource = source;
  source->active = true;
  AudioAnalysis &a = source->analysis;
  a.frequencyRelease->setValue(0.4f);
  a.frequencyScale->setValue(2.5f);
  a.bpmNudge->setValue(0.25f);
  a.bpmLocked->setValue(1.0f);
  a.smoothingMode = SmoothingModePeakHold;
  a.loudnessPulse.release->setValue(0.3f);
  nlohmann::json data = saved.config();

  AudioSourceService loaded;
  // The old source is already running and selected, so loading has to tear it down as well as set
  // up the saved one. `target` carries the same id as the source in the saved data.
  auto old = addFake(loaded, "old");
  old->active = true;
  loaded.selectedAudioSource = old;
  auto target = addFake(loaded, "fake");
  loaded.loadConfig(data);
  EXPECT_EQ(loaded.selectedAudioSource, target);
  EXPECT_EQ(old->teardowns, 1) << "the old source stops before the switch";
  EXPECT_EQ(target->setups, 1);
  EXPECT_EQ(loaded.config(), data);

  // An id that matches no source keeps the current selection.
  loaded.loadConfig({{"active", false}, {"selectedAudioSourceId", "nothing"}});
  EXPECT_TRUE(target->active) << "\"active\": false stops nothing";
  EXPECT_EQ(loaded.selectedAudioSource, target);
  // The JSON library converts a fractional number to an integer by cutting it off, so 1.9 becomes
  // 1.
  loaded.loadConfig({{"smoothingMode", 1.9}});
  EXPECT_EQ(target->analysis.smoothingMode, 1);

  // A string cannot become a number, so loading throws midway. Nothing is rolled back, and the
  // nudge of 0.1 remains.
  EXPECT_THROW(loaded.loadConfig({{"bpmNudge", 0.1}, {"smoothingMode", "fast"}}), nlohmann::json::type_error);
  EXPECT_FLOAT_EQ(target->analysis.bpmNudge->value, 0.1f) << "keys before the bad one stay applied";
  // Numbers outside the field's type are refused, not narrowed.
  for (const char *key : {"frequencyRelease", "frequencyScale", "bpmNudge", "loudnessRelease", "smoothingMode"})
    EXPECT_THROW(loaded.loadConfig({{key, 1e300}}), nlohmann::json::out_of_range) << key;
}

} // namespace
