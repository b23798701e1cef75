/*
 * Turns captured buffers into analysis results on the audio thread and carries them to the main
 * thread. processSoundBuffer offers a buffer to the tap, follows its sample rate and gates
 * silence; a louder one goes as mono through analyzeFrame, which extracts features, waveform and
 * beats frame by frame and then publishes. These steps write to working without a lock, while
 * published is touched only under snapshotMutex. syncAnalysis also carries the release and scale
 * settings the other way, so they take effect only once it runs.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

// Members initialise in the order of their declaration: analysis comes before the three settings,
// so its parameters exist when they are read here.
AudioSource::AudioSource()
    : gist(static_cast<int>(frameSize), 44100), beatDetector(frameSize, 44100.0f), frame(frameSize, 0.0f),
      release(analysis.frequencyRelease->value), scale(analysis.frequencyScale->value),
      loudnessRelease(analysis.loudnessPulse.release->value) {}

void AudioSource::toggle() {
  if (active) teardown();
  else setup();
}

void AudioSource::setAudioCallback(const AudioCallback &callback) {
  std::lock_guard lock(callbackMutex);
  audioCallback = callback;
}

void AudioSource::clearAudioCallback() {
  std::lock_guard lock(callbackMutex);
  audioCallback = nullptr;
}

void AudioSource::processSoundBuffer(const ofSoundBuffer &buffer) {
  const auto &samples = buffer.getBuffer();
  size_t channels = std::max<size_t>(buffer.getNumChannels(), 1);
  size_t frames = samples.size() / channels;
  {
    // The tap runs under the lock, so once clearAudioCallback returns no call of it is still
    // running. The tap must not set or clear itself, as the mutex is not recursive.
    std::lock_guard lock(callbackMutex);
    if (audioCallback)
      audioCallback(samples.data(), static_cast<int>(frames), static_cast<int>(channels),
                    static_cast<float>(buffer.getSampleRate()));
  }
  if (samples.empty()) return;

  // Both the mel bands and the beat detector's hop time depend on the rate.
  auto rate = static_cast<float>(buffer.getSampleRate());
  if (rate > 0.0f && rate != beatDetector.sampleRate()) {
    // The new detector starts without the beats and tempo history of the old one.
    beatDetector = BeatDetector(frameSize, rate);
    gist.setSamplingFrequency(static_cast<int>(rate));
  }

  double level = 0.0;
  for (float s : samples) level += std::fabs(s);
  // The negated comparison also sends a NaN level down the silent path, which a plain "less than"
  // would let through.
  if (!(level / static_cast<double>(samples.size()) >= silenceThreshold)) {
    passSilence(frames);
    return;
  }

  // The analysis looks at one signal: the mean of the channels.
  mono.resize(frames);
  for (size_t f = 0; f < frames; f++) {
    float sum = 0.0f;
    for (size_t c = 0; c < channels; c++) sum += samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  analyzeFrame(mono);
  update();
}

void AudioSource::analyzeFrame(const std::vector<float> &samples) {
  if (samples.size() < frameSize) return;
  // 1200 mono samples give frames at 0 and 512; the last 176 are dropped.
  for (size_t offset = 0; offset + frameSize <= samples.size(); offset += frameSize) {
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(offset), frameSize, frame.begin());
    gist.processAudioFrame(frame);
    processFeatures();

    working.waveform.resize(frameSize / 2);
    // Each point is the mean of two neighbouring samples, so 512 samples give 256 points.
    for (size_t i = 0; i < frameSize / 2; i++) working.waveform[i] = (frame[2 * i] + frame[2 * i + 1]) * 0.5f;

    if (detectsBeats()) detectBeat(frame);
    working.frames++;
  }
  publish();
}

bool AudioSource::detectsBeats() { return analysis.beatRunning && analysis.bpmMode == BpmModeAuto; }

void AudioSource::detectBeat(const std::vector<float> &samples) {
  BeatEstimate estimate = beatDetector.processAudio(samples);
  // An estimate outside 50..200 leaves the last accepted tempo in place.
  if (estimate.bpm >= 50.0f && estimate.bpm <= 200.0f) working.detectedBpm = estimate.bpm;
  if (estimate.beat) working.lastBeatTime = std::chrono::steady_clock::now();
}

void AudioSource::passSilence(size_t samples) {
  if (samples < frameSize || !detectsBeats()) return;
  silence.resize(frameSize, 0.0f);
  for (size_t offset = 0; offset + frameSize <= samples; offset += frameSize) detectBeat(silence);
  // Only the tempo and the beat moved; the features keep their last values.
  working.frames++;
  publish();
}

void AudioSource::processFeatures() {
  int mode = analysis.smoothingMode;
  // One read per frame gives all three smoothers the same values, even if the main thread changes
  // them meanwhile.
  float r = release, s = scale;
  auto history = static_cast<size_t>(analysis.historyLength);

  working.magnitudeSpectrum = gist.getMagnitudeSpectrum();

  const auto &mel = gist.getMelFrequencySpectrum();
  working.melSpectrum.resize(mel.size());
  float largest = 0.0f;
  for (size_t i = 0; i < mel.size(); i++) {
    // Root first, then division by the largest: energies 4 and 1 become 2 and 1, then 1 and 0.5.
    working.melSpectrum[i] = std::sqrt(std::max(mel[i], 0.0f));
    largest = std::max(largest, working.melSpectrum[i]);
  }
  // A frame without energy in any band keeps its zeros rather than dividing by zero.
  if (largest > 0.0f)
    for (auto &band : working.melSpectrum) band /= largest;

  working.spectrum = spectrumSmoother.process(working.magnitudeSpectrum, mode, r, s, history, 0.0f, 1.0f);
  working.smoothedMelSpectrum = melSmoother.process(working.melSpectrum, mode, r, s, history, 0.0f, 1.0f);
  // The waveform is still the previous frame's here; the first time it is copied as it is.
  if (working.waveform.size() == waveformSmoother.values().size())
    working.smoothedWaveform = waveformSmoother.process(working.waveform, mode, r, s, history, -1.0f, 1.0f);
  else {
    // This gives the smoother an output of the new length, so the next frame of that length goes
    // through process.
    waveformSmoother.assign(working.waveform);
    working.smoothedWaveform = working.waveform;
  }

  working.loudness = analysis.loudnessPulse.update(gist.rootMeanSquare(), loudnessRelease);

  // Three consecutive groups of bands, the first (count mod 3) one longer: 5, 4, 4 of 13.
  const auto &bands = working.smoothedMelSpectrum;
  size_t count = bands.size(), base = count / 3, extra = count % 3, start = 0;
  float means[3] = {0.0f, 0.0f, 0.0f};
  for (size_t g = 0; g < 3; g++) {
    size_t length = base + (g < extra ? 1 : 0);
    float sum = 0.0f;
    for (size_t i = start; i < start + length; i++) sum += bands[i];
    means[g] = length ? sum / static_cast<float>(length) : 0.0f;
    start += length;
  }
  working.lows = means[0];
  working.mids = means[1];
  working.highs = means[2];
}

void AudioSource::publish() {
  // A copy and not a move: the next frame still reads working.waveform, and the tempo and beat
  // time must last through frames that bring no new ones.
  std::lock_guard lock(snapshotMutex);
  published = working;
}

void AudioSource::syncAnalysis() {
  // The settings go over before the early return below, so they reach the audio thread even when
  // no new frame has come.
  release = analysis.frequencyRelease->value;
  scale = analysis.frequencyScale->value;
  loudnessRelease = analysis.loudnessPulse.release->value;

  Snapshot latest;
  {
    std::lock_guard lock(snapshotMutex);
    // frames serves as a change mark: an unchanged count means this snapshot was already taken,
    // and the vectors need no copying.
    if (published.frames == syncedFrames) return;
    latest = published;
  }
  syncedFrames = latest.frames;
  analysis.melSpectrum = std::move(latest.melSpectrum);
  analysis.magnitudeSpectrum = std::move(latest.magnitudeSpectrum);
  analysis.spectrum = std::move(latest.spectrum);
  analysis.smoothedMelSpectrum = std::move(latest.smoothedMelSpectrum);
  analysis.waveform = std::move(latest.waveform);
  analysis.smoothedWaveform = std::move(latest.smoothedWaveform);
  analysis.loudnessPulse.signal->value = latest.loudness;
  analysis.lows->setValue(latest.lows);
  analysis.mids->setValue(latest.mids);
  analysis.highs->setValue(latest.highs);
  detectedBpm = latest.detectedBpm;
  lastBeatTime = latest.lastBeatTime;
}
