/*
 * Runs the share dialog as a state machine that goes from Idle, directly or through Recording, to
 * Captured, then Uploading and Shared. The draw functions choose their controls by state, while
 * update() feeds the recorder on each frame of a recording. Audio samples and the end of a
 * recording arrive on other threads, so recording results are posted to the main thread before
 * they touch the dialog. Each asynchronous result carries the generation number it started under
 * and is dropped if that number has changed or the view is gone. The movie file has its own shared
 * object, because its writer may finish after the dialog has let go of it.
 */
#include "views/ShareStrandView.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/TaskQueue.h"
#include "audio/AudioSource.h"
#include "audio/AudioSourceService.h"
#include "graph/Connectable.h"
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "ofElapsedTimeClock.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "online/LibraryService.h"
#include "sources/AVFRecorderWrapper.h"
#include "sources/VideoSource.h"
#include "UnreadableFile.h"
#include "widgets/CommonViews.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <regex>
#include <unistd.h>

namespace {
const char *Module = "ShareStrandView";
// Both the limit given to the recorder and the full length of the progress bar.
constexpr float MaxRecordingSeconds = 15.0f;
// Slightly less than 1/30 s, so two 60 Hz display frames (about 33.3333 ms) pass the test in
// update() and give the 30 frames per second named in the recorder's setup.
constexpr auto FrameInterval = std::chrono::nanoseconds(33333000);

// Zeroing first guarantees a terminator, because strncpy adds none when the text fills the space.
// Longer text is cut: a 128-byte field keeps at most 127 bytes. The capacity must be at least 1.
void copyText(char *target, size_t capacity, const std::string &text) {
  std::memset(target, 0, capacity);
  std::strncpy(target, text.c_str(), capacity - 1);
}

// Runs a result on the main thread, unless the view (or the capture it belongs to) went since.
void onMainThread(std::weak_ptr<int> generation, int expected, std::function<void()> task) {
  // The check is made when the task runs, not when it is posted, so a capture replaced in between
  // still cancels it. Tasks hold a plain pointer to the view, and the expired weak pointer is what
  // keeps them from using a destroyed one.
  auto run = [generation, expected, task] {
    auto current = generation.lock();
    if (current && *current == expected) task();
  };
  mainThreadTasks().post(run);
}

// A signal of 0 reaches a running process, or is refused because it is another user's. This
// process, at its start, records none yet: a preview of its id is an earlier run's (every run in a
// container gets the same id).
bool processRuns(pid_t pid) { return pid != getpid() && (kill(pid, 0) == 0 || errno == EPERM); }
} // namespace

// A preview movie is deleted once it has landed and is no longer wanted, whichever comes last:
// deleted before its writer has put it in place, it would appear afterwards.
struct ShareStrandView::PreviewMovie {
  explicit PreviewMovie(std::string path) : path(std::move(path)) {}
  // The end of its recording, on the writer's thread: the movie is in place, or never will be.
  void landed() {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    removeWhenDone();
  }
  void discard() {
    std::lock_guard<std::mutex> lock(mutex);
    unwanted = true;
    removeWhenDone();
  }

private:
  // Call with the mutex held. The second of landed() and discard() finds both flags set and
  // removes the file; the error code keeps a file that is already gone from throwing.
  void removeWhenDone() {
    std::error_code error;
    if (finished && unwanted) std::filesystem::remove(path, error);
  }

  // Guards both flags, as landed() runs on the writer's thread and discard() on the dialog's.
  std::mutex mutex;
  const std::string path;
  bool finished = false, unwanted = false;
};

ShareStrandView::ShareStrandView() = default;

ShareStrandView::~ShareStrandView() { discardPreview(); }

// The callback holds a plain pointer to this view, and the source can live on through other
// owners, so dropping the pointer without clearing the callback would leave it calling into the
// view.
void ShareStrandView::releaseAudioSource() {
  if (audioSource) audioSource->clearAudioCallback();
  audioSource.reset();
}

// The recording's handlers hold their own reference to the movie object, so resetting this one
// doesn't lose the discard request while the writer is still busy.
void ShareStrandView::deleteVideoFile() {
  if (preview) preview->discard();
  preview.reset();
  videoPath.clear();
}

void ShareStrandView::removeLeftPreviews() {
  // The preview names startVideoRecording gives, with the id of the process that records them
  // (earlier versions gave none), and the writer's parts of them.
  static const std::regex previewName(R"(\.?preview_[0-9]{8}_[0-9]{6}(?:_([0-9]{1,9}))?\.mp4(\.[0-9]+-[0-9]+\.part)?)");
  std::error_code error;
  std::string folder = ConfigService::getService()->appDataFolder("/temp");
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    // The first group is the process id: 4242 in a name ending in "_4242.mp4". It has at most nine
    // digits, so std::stoi cannot overflow a 32-bit int. A name without an id leaves the group
    // unmatched and is deleted with no process check.
    std::smatch match;
    if (!entry.is_regular_file(error) || !std::regex_match(name, match, previewName)) continue;
    // Another instance running now may be recording it: only a process that ended left it.
    if (match[1].matched && processRuns(std::stoi(match[1].str()))) continue;
    ofLogNotice(Module) << "Removing a preview left by an earlier run: " << entry.path().string();
    std::filesystem::remove(entry.path(), error);
  }
}

void ShareStrandView::open(const Strand &newStrand) {
  // A recording of the previous strand ends here; its result is no longer wanted.
  if (state == Recording) stopVideoRecording();
  // Must follow the stop above, which notes the old number for its result; raising it afterwards
  // makes that result stale.
  ++*generation;
  if (&newStrand != &strand) strand = newStrand;
  visible = true;
  copyText(title, sizeof title, strand.name.empty() ? "Untitled Strand" : strand.name);
  copyText(description, sizeof description, "");
  copyText(author, sizeof author, "");
  state = Idle;
  errorMessage.clear();
  shareUrl.clear();
  isVideo = false;
  // The old preview texture can stay, since the preview column shows it only from Captured on,
  // after a new capture has replaced it.
  previewPng.clear();
  deleteVideoFile();
  videoBytes.clear();
  videoSizeMB = 0;
  uploadAnimationTime = 0;
  linkCopiedTimer = 0;
  releaseAudioSource();
}

std::shared_ptr<ofFbo> ShareStrandView::outputFrame() {
  // The first non-null connectable decides: if its chain end has no frame, null is returned and
  // later ones aren't tried.
  for (const auto &start : strand.connectables)
    if (start) return Strand::chainEnd(start)->frame();
  return nullptr;
}

// Reads back from the GPU, so it has to run on the thread that owns the OpenGL context. previewPng
// changes only once the encoding has succeeded.
bool ShareStrandView::capturePreview(const std::shared_ptr<ofFbo> &frame) {
  ofPixels pixels;
  frame->getTexture().readToPixels(pixels);
  previewTexture.allocate(pixels);
  previewTexture.loadData(pixels);
  ofBuffer png;
  if (!ofSaveImage(pixels, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST)) return false;
  previewPng = png.getText();
  return true;
}

// The state moves to Captured only after the encoding worked; on either failure the dialog stays
// where it was.
void ShareStrandView::captureScreenshot() {
  auto frame = outputFrame();
  if (!frame || !frame->isAllocated()) {
    errorMessage = "No output to capture";
    return;
  }
  if (!capturePreview(frame)) {
    errorMessage = "Failed to encode screenshot";
    return;
  }
  isVideo = false;
  state = Captured;
  errorMessage.clear();
}

// The order matters. The stop copies the movie pointer into its handler, so it must come before
// deleteVideoFile() clears that pointer. The generation is raised after the stop, which makes the
// stop's own result stale.
void ShareStrandView::resetCapture() {
  if (state == Recording) stopVideoRecording();
  ++*generation;
  deleteVideoFile();
  videoBytes.clear();
  previewPng.clear();
  isVideo = false;
  errorMessage.clear();
  videoSizeMB = 0;
  state = Idle;
}

// Here the generation is raised before the stop, so the stop's result still carries the current
// number. Setting the state to Idle is what makes recordingFinished() ignore it, and in the
// destructor the expired generation pointer drops it as well.
void ShareStrandView::discardPreview() {
  ++*generation;
  stopVideoRecording();
  state = Idle;
  deleteVideoFile();
}

void ShareStrandView::startVideoRecording() {
  auto frame = outputFrame();
  if (!frame || !frame->isAllocated()) {
    errorMessage = "No output to record";
    return;
  }
  // Comes before the new path is set, because it clears videoPath.
  deleteVideoFile();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", std::localtime(&now));
  // removeLeftPreviews() recognises this name and reads the process id from it, so a change of
  // format has to be made in both places.
  videoPath = ConfigService::getService()->tempFolder() + "/preview_" + stamp + "_" + std::to_string(getpid()) + ".mp4";
  recorder = makeRecorder ? makeRecorder() : std::make_shared<AVFRecorderWrapper>();
  if (!recorder->setup(videoPath, int(frame->getWidth()), int(frame->getHeight()), "h264", 30)) {
    errorMessage = "Failed to setup video recorder";
    videoPath.clear();
    return;
  }
  recorder->setMaxDuration(MaxRecordingSeconds);
  // Set 100 ms back, well over one frame interval, so the next update() takes a frame without
  // waiting.
  lastFrameTime = ofElapsedTimeClockNow() - std::chrono::milliseconds(100);
  // A new number for each recording: a late result of an earlier one no longer matches and cannot
  // end this one.
  int expected = ++*generation;
  std::weak_ptr<int> token = generation;
  // Created only after the setup succeeded and before the handler below, which copies the pointer.
  preview = std::make_shared<PreviewMovie>(videoPath);
  // landed() is called at once on the writer's thread whatever the generation, so an unwanted
  // movie is deleted even when the view is gone. The rest waits for the main thread. It releases
  // the audio source too, because a recording that reaches its time limit doesn't pass through
  // stopVideoRecording().
  recorder->setCompletionHandler([this, token, expected, movie = preview](bool success, const std::string &) {
    movie->landed();
    onMainThread(token, expected, [this, success] {
      releaseAudioSource();
      recordingFinished(success);
    });
  });

  auto selected = AudioSourceService::getService()->selectedAudioSource;
  if (includeAudio && selected && selected->active) {
    AudioSourceType type = selected->type();
    // File and system sources are recorded in stereo, others in mono; onAudioBuffer() converts
    // buffers that arrive with the other count. Both this and the rate are set before the callback
    // is installed, because the callback reads them on the audio thread.
    recordingAudioChannels = type == AudioSourceTypeFile || type == AudioSourceTypeSystem ? 2 : 1;
    configuredSampleRate = selected->sampleRate();
    if (recorder->setupAudio(configuredSampleRate, recordingAudioChannels)) {
      audioSource = selected;
      audioSource->setAudioCallback([this](const float *samples, int frames, int channels, float rate) {
        onAudioBuffer(samples, frames, channels, rate);
      });
      ofLogNotice(Module) << "Audio recording enabled: " << configuredSampleRate << " Hz, " << recordingAudioChannels
                          << " channel(s)";
    } else {
      ofLogWarning(Module) << "Failed to setup audio, recording without audio";
    }
  }

  if (!recorder->start()) {
    errorMessage = "Failed to start recording";
    releaseAudioSource();
    preview.reset();
    videoPath.clear();
    return;
  }
  // This still fills the preview column once the movie is captured, and its PNG bytes are uploaded
  // along with the movie.
  capturePreview(frame);
  state = Recording;
  errorMessage.clear();
}

// Only asks for the end: the state stays Recording until recordingFinished() runs on the main
// thread. The audio callback is removed first, even if the recorder has already ended by itself.
void ShareStrandView::stopVideoRecording() {
  releaseAudioSource();
  // A recording that ended by itself reports through its completion handler.
  if (!recorder || !recorder->isRecording()) return;
  // The number is read but not raised, so the result of an ordinary stop is accepted. Callers that
  // don't want it raise the number themselves or change the state.
  int expected = *generation;
  std::weak_ptr<int> token = generation;
  recorder->stop([this, token, expected, movie = preview](bool success) {
    if (movie) movie->landed();
    onMainThread(token, expected, [this, success] { recordingFinished(success); });
  });
}

void ShareStrandView::recordingFinished(bool success) {
  // Both the stop and the time limit may report; the first one counts.
  if (state != Recording) return;
  if (success) {
    loadRecordedVideo();
    isVideo = true;
    state = Captured;
  } else {
    // What a failed recording kept is no preview.
    deleteVideoFile();
    errorMessage = "Video recording failed";
    state = Idle;
  }
}

void ShareStrandView::update() {
  if (state != Recording || !recorder) return;
  auto now = ofElapsedTimeClockNow();
  // Frames are skipped, never made up: on a 50 Hz display the calls come 20 ms apart, so one is
  // taken every 40 ms, 25 per second.
  if (now - lastFrameTime < FrameInterval) return;
  lastFrameTime = now;
  // These counters serve only the log line; no capture decision depends on them.
  static int framesCaptured = 0;
  static auto lastLogTime = now;
  framesCaptured++;
  if (now - lastLogTime >= std::chrono::seconds(1)) {
    ofLogNotice(Module) << "Video capture rate: " << framesCaptured << " fps";
    framesCaptured = 0;
    lastLogTime = now;
  }
  auto frame = outputFrame();
  // Losing the output in the middle of a recording ends it normally, and the frames gathered so
  // far can still become the preview.
  if (!frame || !frame->isAllocated()) {
    stopVideoRecording();
    return;
  }
  // A member buffer, so that same-sized frames can reuse its memory rather than allocate for each
  // one.
  frame->getTexture().readToPixels(capturePixels);
  recorder->addFrame(capturePixels);
}

// Without a path there is nothing to read, which is the case after deleteVideoFile(). A missing
// file only sets the message; other read errors are logged with their cause too.
void ShareStrandView::loadRecordedVideo() {
  if (videoPath.empty()) return;
  // Read whole with the error told: a stream's iterator lets the error of a failed read out.
  int error = readWholeFile(videoPath, videoBytes);
  if (error == ENOENT || error == ENOTDIR) {
    errorMessage = "Failed to load video file";
    return;
  }
  if (error) {
    ofLogError(Module) << "Cannot read " << videoPath << ": " << std::strerror(error);
    errorMessage = "Failed to read video file";
    return;
  }
  // Counted in units of 1024 * 1024 bytes: 5242880 bytes show as 5.0 MB.
  videoSizeMB = float(videoBytes.size()) / 1048576.0f;
}

void ShareStrandView::onAudioBuffer(const float *samples, int frameCount, int channelCount, float sampleRate) {
  if (!recorder || !recorder->isRecording() || !samples || frameCount <= 0) return;
  // Static, so the format is logged once per run of the program, not once per recording.
  static bool firstCallback = true;
  if (firstCallback) {
    ofLogNotice(Module) << "Audio callback: numFrames=" << frameCount << ", numChannels=" << channelCount
                        << ", callbackSampleRate=" << sampleRate << ", configuredSampleRate=" << configuredSampleRate
                        << ", recordingAudioChannels=" << recordingAudioChannels;
    firstCallback = false;
  }
  // Matching counts pass through unchanged. Mono and stereo are converted into each other, and a
  // buffer with any other mismatch, such as six channels, is dropped.
  if (channelCount == recordingAudioChannels) {
    recorder->addAudioSamples(samples, frameCount);
  } else if (channelCount == 1 && recordingAudioChannels == 2) {
    std::vector<float> stereo(size_t(frameCount) * 2);
    // Each sample is written to both sides: 0.2, 0.4 becomes 0.2, 0.2, 0.4, 0.4.
    for (int i = 0; i < frameCount; i++) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
    recorder->addAudioBuffer(stereo);
  } else if (channelCount == 2 && recordingAudioChannels == 1) {
    std::vector<float> mono(static_cast<size_t>(frameCount));
    // Averages each left and right pair, so 0.2 and 0.6 give 0.4; a plain sum could leave the
    // range of the inputs.
    for (int i = 0; i < frameCount; i++) mono[i] = (samples[2 * i] + samples[2 * i + 1]) / 2;
    recorder->addAudioBuffer(mono);
  }
}

nlohmann::json ShareStrandView::strandToJson(const Strand &strand) {
  nlohmann::json connections = nlohmann::json::array(), shaders = nlohmann::json::array(),
                 sources = nlohmann::json::array();
  for (const auto &connection : strand.connections)
    if (connection) connections.push_back(connection->serialize());
  for (const auto &connectable : strand.connectables) {
    if (!connectable) continue;
    // The casts are unchecked and rely on connectableType(): whatever isn't a shader must be a
    // VideoSource, so a new kind of node needs its own branch here.
    if (connectable->connectableType() == ConnectableTypeShader)
      shaders.push_back(std::static_pointer_cast<Shader>(connectable)->serialize());
    else
      sources.push_back(std::static_pointer_cast<VideoSource>(connectable)->serialize());
  }
  return {{"name", strand.name}, {"connections", connections}, {"shaders", shaders}, {"sources", sources}};
}

void ShareStrandView::share() {
  errorMessage.clear();
  state = Uploading;
  uploadAnimationTime = 0;
  // Compact output without indentation. With the replace handler, invalid UTF-8 in a name becomes
  // the replacement character; the default handler would throw.
  std::string strandText = strandToJson(strand).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string movie = isVideo ? videoBytes : std::string();
  // Reopening the dialog raises the number and so drops the answer. Merely closing the window
  // doesn't, so an answer that comes while it is closed is still taken.
  int expected = *generation;
  std::weak_ptr<int> token = generation;
  LibraryService::getService()->shareStrand(
      title, description, strandText, previewPng, movie, author,
      [this, token, expected](bool success, const std::string &url, const std::string &error) {
        auto current = token.lock();
        if (current && *current == expected) shareFinished(success, url, error);
      });
}

// A failure returns to Captured with the capture and the form intact, so Share can be pressed
// again. Success deletes the movie and frees its bytes, but keeps the still on show.
void ShareStrandView::shareFinished(bool success, const std::string &url, const std::string &error) {
  if (state != Uploading) return;
  if (!success) {
    errorMessage = error;
    state = Captured;
    return;
  }
  shareUrl = url;
  state = Shared;
  deleteVideoFile();
  videoBytes.clear();
  videoSizeMB = 0;
}

// --- Drawing ---

bool ShareStrandView::StyledButton(const char *label, bool enabled, ImVec2 size, ImVec4 color, ImVec4 hoverColor) {
  // Disabled is a matter of looks here: the colour is drawn at half opacity with no hover change,
  // ImGui still sees the click, and the return value discards it.
  if (!enabled) {
    color.w *= 0.5f;
    hoverColor = color;
  }
  ImGui::PushStyleColor(ImGuiCol_Button, color);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, hoverColor);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, hoverColor);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
  bool clicked = ImGui::Button(label, size);
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  return enabled && clicked;
}

void ShareStrandView::draw(bool *open) {
  if (!*open || !visible) return;
  ImVec2 preview(400, 225);
  auto frame = outputFrame();
  if (frame && frame->isAllocated() && frame->getHeight() > 0) {
    // Fits the output into 400 by 300. At 1920x1080 the height is 225 and the full width is used;
    // a square output would need 400, so it becomes 300 by 300.
    float aspect = frame->getWidth() / frame->getHeight();
    float height = 400 / aspect;
    preview = height > 300 ? ImVec2(300 * aspect, 300) : ImVec2(400, height);
  }
  // Equal minimum and maximum fix the width: a 400-wide preview, the 24 gap, the 320 form and 20
  // padding on both sides make 784. The height is left to the automatic resize.
  ImGui::SetNextWindowSizeConstraints(ImVec2(preview.x + 24 + 320 + 40, 0), ImVec2(preview.x + 24 + 320 + 40, FLT_MAX));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20, 20));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 10));
  bool shown = ImGui::Begin("Share Strand", open,
                            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                ImGuiWindowFlags_AlwaysAutoResize);
  if (shown) {
    CommonViews::LargeTitle("Share Your Strand");
    ImGui::TextWrapped("Share this strand publicly. Anyone with the link can view and import it.");
    ImGui::Spacing();
    ImGui::Separator();
    ImGui::Spacing();
    ImGui::BeginGroup();
    DrawPreviewColumn(preview.x, preview.y);
    ImGui::EndGroup();
    ImGui::SameLine(0, 24);
    ImGui::BeginGroup();
    DrawFormColumn(320);
    ImGui::EndGroup();
  }
  // ImGui requires End() even when Begin() returned false, so it stands outside the condition.
  ImGui::End();
  ImGui::PopStyleVar(2);
  // Cancel and Done clear visible during the drawing above, and this passes it on to the caller's
  // flag in the same frame. The window's own close button clears only *open.
  if (!visible) *open = false;
  // Closed while recording: the recording ends; what was recorded waits for the next open.
  if (!*open && state == Recording) stopVideoRecording();
}

void ShareStrandView::DrawPreviewColumn(float w, float h) {
  // Taken before the image moves the cursor, so the border can be drawn around it afterwards.
  ImVec2 corner = ImGui::GetCursorScreenPos();
  unsigned int texture = 0;
  // From Captured on the column shows the frozen still; before that it shows the live output.
  if (state == Captured || state == Uploading || state == Shared) {
    if (previewTexture.isAllocated()) texture = previewTexture.getId();
  } else if (auto frame = outputFrame(); frame && frame->isAllocated()) {
    texture = frame->getTexture().getId();
  }
  // With no texture, an empty item of the same size keeps the layout from jumping.
  if (texture)
    ImGui::Image(CommonViews::textureHandle(texture), ImVec2(w, h));
  else
    ImGui::Dummy(ImVec2(w, h));
  ImGui::GetWindowDrawList()->AddRect(corner, ImVec2(corner.x + w, corner.y + h), IM_COL32(60, 60, 65, 255), 4, 0, 2);
  ImGui::Spacing();

  ImVec4 grey = ImGui::GetStyle().Colors[ImGuiCol_TextDisabled];
  if (state == Idle) {
    float half = (w - 12) / 2;
    if (StyledButton("Screenshot", true, ImVec2(half, 32), accentColor, accentHoverColor)) captureScreenshot();
    ImGui::SameLine(0, 12);
    if (StyledButton("Record Video", true, ImVec2(half, 32), accentColor, accentHoverColor)) startVideoRecording();
    ImGui::Spacing();
    auto selected = AudioSourceService::getService()->selectedAudioSource;
    if (selected && selected->active) {
      ImGui::Checkbox("Include Audio", &includeAudio);
      if (includeAudio) {
        ImGui::SameLine();
        ImGui::TextColored(grey, "(%s)", selected->name.c_str());
      }
    } else {
      ImGui::TextColored(grey, "No audio source active");
      // Clears the choice when the source goes, so one that becomes active later is recorded only
      // after the user ticks the box again.
      includeAudio = false;
    }
    ImGui::Spacing();
    ImGui::TextColored(grey, "Video records up to 15 seconds");
  } else if (state == Recording) {
    DrawRecordingProgress(w);
    ImGui::Spacing();
    // Centres the 120-wide button: with a width of 400 it moves 140 to the right.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (w - 120) / 2);
    if (StyledButton("Stop Recording", true, ImVec2(120, 32), recordingColor, recordingDarkColor)) stopVideoRecording();
  } else {
    float start = ImGui::GetCursorPosX();
    if (isVideo)
      ImGui::TextColored(successColor, "Video captured (%.1f MB)", videoSizeMB);
    else
      ImGui::TextColored(successColor, "Screenshot captured");
    if (state == Captured) {
      // At the preview's right edge: SameLine's offset would count the group's indent twice.
      ImGui::SameLine();
      ImGui::SetCursorPosX(start + w - 90);
      if (StyledButton("Re-capture", true, ImVec2(90, 22), buttonColor, buttonHoverColor)) resetCapture();
    }
  }
}

void ShareStrandView::DrawFormColumn(float w) {
  ImVec4 grey = ImGui::GetStyle().Colors[ImGuiCol_TextDisabled];
  float half = (w - 12) / 2;
  // Pushes one colour and two style variables; popField must remove exactly as many, and each
  // pushField call needs its popField before the case ends.
  auto pushField = [&] {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, fieldColor);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10, 8));
  };
  auto popField = [] {
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
  };
  switch (state) {
  case Idle:
  case Recording:
    ImGui::TextColored(grey, "Capture a preview first");
    ImGui::Spacing();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
    ImGui::TextWrapped("Use Screenshot for a static image, or Record Video for an animated preview.");
    ImGui::PopTextWrapPos();
    break;
  case Captured: {
    pushField();
    ImGui::TextUnformatted("Title");
    ImGui::SetNextItemWidth(w);
    ImGui::InputText("##title", title, sizeof title);
    ImGui::Spacing();
    ImGui::TextUnformatted("Description (optional)");
    ImGui::InputTextMultiline("##description", description, sizeof description, ImVec2(w, 60));
    ImGui::Spacing();
    ImGui::TextUnformatted("Author (optional)");
    ImGui::SetNextItemWidth(w);
    ImGui::InputText("##author", author, sizeof author);
    popField();
    if (!errorMessage.empty()) {
      ImGui::Spacing();
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.3f, 0.3f, 1.0f));
      ImGui::TextWrapped("%s", errorMessage.c_str());
      ImGui::PopStyleColor();
      ImGui::PopTextWrapPos();
    }
    ImGui::Spacing();
    ImGui::Spacing();
    bool hasTitle = title[0] != 0;
    if (StyledButton("Share", hasTitle, ImVec2(half, 36), accentColor, accentHoverColor)) share();
    ImGui::SameLine(0, 12);
    if (StyledButton("Cancel", true, ImVec2(half, 36), buttonColor, buttonHoverColor)) {
      deleteVideoFile();
      videoBytes.clear();
      videoSizeMB = 0;
      visible = false;
    }
    if (!hasTitle) {
      ImGui::Spacing();
      ImGui::TextColored(grey, "Enter a title to share");
    }
    break;
  }
  case Uploading:
    ImGui::Spacing();
    DrawUploadingIndicator(w);
    ImGui::Spacing();
    ImGui::TextColored(grey, "This may take a moment...");
    break;
  case Shared: {
    ImGui::TextColored(successColor, "Shared successfully!");
    ImGui::Spacing();
    ImGui::Spacing();
    ImGui::TextUnformatted("Share URL:");
    pushField();
    // InputText wants a writable buffer even when read-only, so the address is copied in on each
    // frame. The field shows at most 511 bytes, while Copy Link uses the full string.
    char url[512];
    copyText(url, sizeof url, shareUrl);
    ImGui::SetNextItemWidth(w);
    ImGui::InputText("##url", url, sizeof url, ImGuiInputTextFlags_ReadOnly);
    popField();
    ImGui::Spacing();
    ImGui::Spacing();
    if (StyledButton("Copy Link", true, ImVec2(half, 36), accentColor, accentHoverColor)) {
      copyToClipboard(shareUrl);
      // Seconds for which the confirmation stays; the frame time is subtracted below while this
      // page is drawn.
      linkCopiedTimer = 2;
    }
    ImGui::SameLine(0, 12);
    if (StyledButton("Done", true, ImVec2(half, 36), buttonColor, buttonHoverColor)) visible = false;
    if (linkCopiedTimer > 0) {
      linkCopiedTimer -= ImGui::GetIO().DeltaTime;
      ImGui::Spacing();
      ImGui::TextColored(successColor, "Link copied!");
    }
    break;
  }
  }
}

void ShareStrandView::DrawRecordingProgress(float w) {
  float elapsed = recorder ? recorder->getRecordingDuration() : 0;
  // Maps the sine from -1..1 to 0..1, so the bar pulses between the dark and the bright red about
  // once a second. At 0.5 the red component is 0.80, midway between 0.70 and 0.90.
  float t = (std::sin(6 * ofGetElapsedTimef()) + 1) / 2;
  ImVec4 fill(recordingDarkColor.x + (recordingColor.x - recordingDarkColor.x) * t,
              recordingDarkColor.y + (recordingColor.y - recordingDarkColor.y) * t,
              recordingDarkColor.z + (recordingColor.z - recordingDarkColor.z) * t, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.1f, 0.1f, 0.1f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_PlotHistogram, fill);
  // Shows the time left while the bar shows the time used: after 4.5 s it reads 10.5s and is 30
  // percent full. The lower bound avoids a negative time if the recorder runs slightly over.
  std::string overlay = formatString("Recording... %.1fs", std::max(MaxRecordingSeconds - elapsed, 0.0f));
  ImGui::ProgressBar(elapsed / MaxRecordingSeconds, ImVec2(w, 20), overlay.c_str());
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar();
}

void ShareStrandView::DrawUploadingIndicator(float w) {
  uploadAnimationTime += ImGui::GetIO().DeltaTime;
  // Makes 0.8 passes a second, one every 1.25 s, and keeps only the fraction: after 2 s, 1.6
  // becomes 0.6.
  float p = uploadAnimationTime * 0.8f;
  p -= std::floor(p);
  ImVec2 corner = ImGui::GetCursorScreenPos();
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  drawList->AddRectFilled(corner, ImVec2(corner.x + w, corner.y + 20), IM_COL32(25, 25, 28, 255), 4);
  // The moving block reaches from 0.3 behind the position to 0.1 ahead of it, clipped to the
  // track. At 0.6 it covers 0.3 to 0.7 of the width, and at 0 only the first tenth.
  float x0 = corner.x + w * std::max(p - 0.3f, 0.0f), x1 = corner.x + w * std::min(p + 0.1f, 1.0f);
  if (x1 > x0) drawList->AddRectFilled(ImVec2(x0, corner.y + 2), ImVec2(x1, corner.y + 18), IM_COL32(77, 176, 181, 255), 3);
  const char *label = "Uploading...";
  ImVec2 size = ImGui::CalcTextSize(label);
  drawList->AddText(ImVec2(corner.x + (w - size.x) / 2, corner.y + (20 - size.y) / 2), IM_COL32_WHITE, label);
  // Drawing through the draw list doesn't move the cursor, so this reserves the bar's space for
  // the layout.
  ImGui::Dummy(ImVec2(w, 20));
}

void ShareStrandView::copyToClipboard(const std::string &text) { ImGui::SetClipboardText(text.c_str()); }
