/*
 * Plays a library movie through FileSource once its file is on disk, and until then downloads it
 * and draws the progress. setup either loads the file or starts a download. The download's
 * completion step doesn't load the movie itself: it adds an update listener, and onUpdate removes
 * that listener, sets the path and runs FileSource::setup. The LibraryFile is shared with the
 * download task, and its progress, paused and failed state decide what the drawing methods show
 * while the player isn't loaded.
 */
#include "sources/LibrarySource.h"

#include "JsonReader.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "online/LibraryService.h"
#include "params/VideoSourceSettings.h"
#include "sources/VideoSourceService.h"

#include <imgui.h>
#include <imgui_internal.h>

// The base is built before the member takes the pointer by move, so the name and path can still be
// read from the argument; a null item gives empty ones.
LibrarySource::LibrarySource(std::string id, std::shared_ptr<LibraryFile> libraryFile)
    : FileSource(std::move(id), libraryFile ? libraryFile->name : "", libraryFile ? libraryFile->localFilePath() : "",
                 VideoSourceTypeLibrary),
      libraryFile(std::move(libraryFile)) {}

LibrarySource::~LibrarySource() {
  // The listener added by completion holds a raw pointer to this source, so it must not outlive
  // it.
  ofEvents().update.remove(this, OF_EVENT_ORDER_AFTER_APP);
  libraryFile.reset();
}

void LibrarySource::setup() {
  allocateFrames();
  LibraryService *library = LibraryService::getService();
  if (library->isFileDownloaded(libraryFile)) {
    library->downloadedFiles[libraryFile->id] = true;
    // load may have put a saved path here; the item's own local path replaces it before the movie
    // is set up.
    path = libraryFile->localFilePath();
    FileSource::setup();
    return;
  }
  // Setup runs again on every layout change; one download per source is enough.
  if (!libraryFile || downloadRunning->load()) return;
  startDownload();
}

void LibrarySource::startDownload() {
  LibraryService *library = LibraryService::getService();
  // Set before the task is handed over, so a setup that comes before the task has begun doesn't
  // start a second download.
  downloadRunning->store(true);
  // The task captures the item, the flag and the completion step but not this source, which may be
  // destroyed while the download runs.
  library->runAsync([library, file = libraryFile, done = completion("Download complete, setting up FileSource"),
                     running = downloadRunning] {
    library->downloadFile(file, done);
    // Cleared whenever downloadFile returns, whatever the outcome, so a later setup can try again
    // if the file is still absent.
    running->store(false);
  });
}

std::function<void()> LibrarySource::completion(const char *message) {
  // The source must already be owned by a shared_ptr; otherwise this pointer is empty and the
  // returned step does nothing.
  std::weak_ptr<Connectable> weak = weak_from_this();
  return [weak, message] {
    auto source = std::dynamic_pointer_cast<LibrarySource>(weak.lock());
    // Comparing the pointers, not just looking up the id, also turns away a source whose id now
    // belongs to another object.
    if (!source || VideoSourceService::getService()->videoSourceForId(source->id()) != source) return;
    logMessage("%s", message);
    LibrarySource *self = source.get();
    // Removing first leaves a single listener when two completions arrive before the next update.
    ofEvents().update.remove(self, OF_EVENT_ORDER_AFTER_APP);
    ofEvents().update.add(self, [self](ofEventArgs &args) { self->onUpdate(args); }, OF_EVENT_ORDER_AFTER_APP);
  };
}

void LibrarySource::onUpdate(ofEventArgs &) {
  // Removed before anything else, so the movie is set up once and not on every update.
  ofEvents().update.remove(this, OF_EVENT_ORDER_AFTER_APP);
  path = libraryFile->localFilePath();
  FileSource::setup();
}

void LibrarySource::teardown() { FileSource::teardown(); }

void LibrarySource::drawSettings() {
  if (player.isLoaded()) {
    FileSource::drawSettings();
    return;
  }
  if (libraryFile && libraryFile->failed) {
    ImGui::TextColored(ImVec4(1.0f, 0.35f, 0.35f, 1.0f), "Download failed");
    return;
  }
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ImVec4(0.2f, 0.6f, 1.0f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ImVec4(0.2f, 0.6f, 1.0f, 1.0f));
  // Progress runs from 0 to 1, so 0.25 shows as 25.0%. The slider edits this local copy, so
  // dragging it doesn't touch the download.
  float percent = libraryFile ? libraryFile->progress.load() * 100.0f : 0.0f;
  bool paused = libraryFile && libraryFile->paused;
  ImGui::SliderFloat(paused ? "Paused" : "Downloading...", &percent, 0.0f, 100.0f, "%.1f%%", ImGuiSliderFlags_NoInput);
  ImGui::PopStyleColor(2);
}

void LibrarySource::drawPreviewSized(ImVec2 size) {
  if (player.isLoaded()) {
    VideoSource::drawPreviewSized(size);
    return;
  }
  ImDrawList *draw = ImGui::GetWindowDrawList();
  ImVec2 p = ImGui::GetCursorScreenPos();
  float w = size.x, h = size.y;
  draw->AddRectFilled(p, p + size, IM_COL32(30, 30, 30, 255), 8.0f);

  // The bar takes 70% of the width, centred: a preview 200 wide gets a track of 140 starting 30
  // in, and progress 0.25 fills 35 of it.
  float track = 0.7f * w;
  float x0 = p.x + (w - track) / 2;
  float cy = p.y + h / 2;
  bool failed = libraryFile && libraryFile->failed;
  bool paused = libraryFile && libraryFile->paused;
  float progress = libraryFile ? libraryFile->progress.load() : 0.0f;
  draw->AddRectFilled(ImVec2(x0, cy - 4), ImVec2(x0 + track, cy + 4), IM_COL32(40, 40, 40, 200), 4.0f);
  if (track * progress > 0)
    draw->AddRectFilled(ImVec2(x0, cy - 4), ImVec2(x0 + track * progress, cy + 4),
                        paused || failed ? IM_COL32(120, 120, 120, 220) : IM_COL32(50, 150, 255, 220), 4.0f);

  FontService *fonts = FontService::getService();
  ImFont *large = fonts->font(&FontSet::medium24);
  ImFont *medium = fonts->font(&FontSet::medium20);
  ImGui::PushFont(large);
  std::string percent = formatString("%.1f%%", progress * 100.0f).substr(0, 31);
  ImVec2 percentSize = ImGui::CalcTextSize(percent.c_str());
  draw->AddText(ImVec2(p.x + (w - percentSize.x) / 2, cy - 4 - percentSize.y - 10), IM_COL32(255, 255, 255, 255),
                percent.c_str());
  ImGui::PopFont();

  ImGui::PushFont(medium);
  const char *status = failed ? "Download failed" : paused ? "Paused" : "Downloading...";
  ImVec2 statusSize = ImGui::CalcTextSize(status);
  // Text and button are centred as one group: a 20 wide button and a gap of 5. A status 95 wide in
  // a 200 wide preview starts at (200 - 120) / 2 = 40. A failed download has no button, so its
  // text is centred alone.
  float controlWidth = failed ? 0.0f : 20.0f + 5.0f;
  float sx = p.x + (w - (statusSize.x + controlWidth)) / 2;
  float sy = cy + 4 + 10;
  ImU32 statusColor = failed ? IM_COL32(255, 90, 90, 255) : paused ? IM_COL32(200, 200, 200, 255) : IM_COL32(180, 180, 180, 255);
  draw->AddText(ImVec2(sx, sy), statusColor, status);
  ImGui::PopFont();

  if (!failed) {
    ImVec2 box(sx + statusSize.x + 5, sy + (statusSize.y - 20) / 2);
    ImVec2 centre = box + ImVec2(10, 10);
    bool hovered = ImGui::IsMouseHoveringRect(box, box + ImVec2(20, 20));
    draw->AddCircleFilled(centre, 10, hovered ? IM_COL32(70, 70, 70, 255) : IM_COL32(50, 50, 50, 200));
    if (paused) {
      draw->AddTriangleFilled(centre + ImVec2(-3, -4), centre + ImVec2(-3, 4), centre + ImVec2(4, 0), IM_COL32_WHITE);
    } else {
      draw->AddRectFilled(centre + ImVec2(-4, -5), centre + ImVec2(-1.5f, 5), IM_COL32_WHITE);
      draw->AddRectFilled(centre + ImVec2(1.5f, -5), centre + ImVec2(4, 5), IM_COL32_WHITE);
    }
    // The shapes above are only painted and take no input; this invisible button laid over them
    // receives the click.
    ImGui::SetCursorScreenPos(box);
    if (ImGui::InvisibleButton("pauseResumeButton", ImVec2(20, 20))) {
      LibraryService *library = LibraryService::getService();
      // Resuming passes a completion step of its own, so the movie is still set up when the
      // resumed download ends.
      if (paused)
        library->resumeDownload(libraryFile, completion("Download complete after resume"));
      else
        library->pauseDownload(libraryFile);
    }
  }
  // Puts the cursor back at the preview's corner, so advancing the layout is left to the caller.
  ImGui::SetCursorScreenPos(p);
}

nlohmann::json LibrarySource::serialize() {
  nlohmann::json j = FileSource::serialize();
  j["libraryFile"] = libraryFile ? libraryFile->toJson() : nlohmann::json::object();
  j["libraryFileId"] = libraryFile ? libraryFile->id : "";
  return j;
}

// Keys that are absent leave the current values alone. Nothing is opened or downloaded here; that
// waits for setup.
void LibrarySource::load(nlohmann::json j) {
  if (!j.is_object()) {
    logMessage("Error hydrating LibrarySource from json");
    return;
  }
  // As a movie source, but the path is the library's own: no user grant to resolve.
  if (j.contains("path")) path = j["path"].get<std::string>();
  if (j.contains("sourceName")) sourceName = j["sourceName"].get<std::string>();
  if (j.contains("mute")) setMuted(j["mute"].get<bool>());
  if (j.contains("volume")) volume->setValue(JsonReader::floatValue(j["volume"]));
  if (j.contains("settings")) settings->load(j["settings"]);
  if (j.contains("boomerang")) boomerang->setBoolValue(j["boomerang"].get<bool>());
  if (j.contains("libraryFile")) {
    auto saved = std::make_shared<LibraryFile>();
    saved->loadJson(j["libraryFile"]);
    // The item the online list gave the source stays: its download state is live.
    if (!libraryFile || libraryFile->id != saved->id) libraryFile = saved;
  }
  applyPlaybackRange();
}
