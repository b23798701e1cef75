#pragma once
#include "graph/Strand.h"
#include "ofFbo.h"
#include "ofPixels.h"
#include "ofTexture.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class AudioSource;
class AVFRecorderWrapper;

// The "Share Strand" dialog: the user captures a preview of the strand's output (a still, or a
// movie of up to 15 seconds with the selected audio source's sound), gives a title and shares
// it through the online service, which answers with the strand's web address.
class ShareStrandView {
public:
  enum State { Idle = 0, Recording = 1, Captured = 2, Uploading = 3, Shared = 4 };

  ShareStrandView();
  ~ShareStrandView();
  ShareStrandView(const ShareStrandView &) = delete;
  ShareStrandView &operator=(const ShareStrandView &) = delete;

  // Takes the strand and resets the dialog (a running recording is stopped).
  void open(const Strand &strand);
  void draw(bool *open);
  // Per frame while the dialog is open: hands recorded frames to the recorder.
  void update();

  void captureScreenshot();
  void startVideoRecording();
  void stopVideoRecording();
  void resetCapture();
  // At quit: stops a recording (the program waits for the finishes of stopped recordings) and
  // deletes the preview movie, a recorded one at once, one being finished once it is.
  void discardPreview();
  // At start: deletes the preview movies (and their unfinished parts) a run that crashed left,
  // not those of another instance that still runs; those of this process's id are an earlier
  // run's.
  static void removeLeftPreviews();
  // The frame buffer at the end of the strand's first chain; empty when there is none.
  std::shared_ptr<ofFbo> outputFrame();
  void loadRecordedVideo();
  // On the audio source's thread.
  void onAudioBuffer(const float *samples, int frameCount, int channelCount, float sampleRate);
  static nlohmann::json strandToJson(const Strand &strand);
  // The "Share" button's action.
  void share();
  // The share result, on the main thread.
  void shareFinished(bool success, const std::string &url, const std::string &error);
  // The end of a recording, on the main thread.
  void recordingFinished(bool success);

  char title[128] = {};
  char description[2048] = {};
  char author[128] = {};
  int state = Idle;
  std::string errorMessage;
  std::string shareUrl;
  Strand strand;
  bool visible = false;
  bool isVideo = false;
  ofTexture previewTexture;
  std::string previewPng;
  std::string videoBytes;
  std::string videoPath;
  float videoSizeMB = 0;
  // The recorder of the current recording, a new one for each (made by makeRecorder when set:
  // a test drives the dialog with a stand-in).
  std::shared_ptr<AVFRecorderWrapper> recorder;
  std::function<std::shared_ptr<AVFRecorderWrapper>()> makeRecorder;
  ofPixels capturePixels;
  std::chrono::steady_clock::time_point lastFrameTime;
  bool includeAudio = false;
  std::shared_ptr<AudioSource> audioSource;
  int recordingAudioChannels = 1;
  float uploadAnimationTime = 0;
  float linkCopiedTimer = 0;

  const ImVec4 accentColor{0.30f, 0.69f, 0.71f, 1.0f};
  const ImVec4 accentHoverColor{0.35f, 0.74f, 0.76f, 1.0f};
  const ImVec4 successColor{0.30f, 0.78f, 0.47f, 1.0f};
  const ImVec4 recordingColor{0.90f, 0.30f, 0.30f, 1.0f};
  const ImVec4 recordingDarkColor{0.70f, 0.25f, 0.25f, 1.0f};
  const ImVec4 buttonColor{0.22f, 0.22f, 0.24f, 1.0f};
  const ImVec4 buttonHoverColor{0.28f, 0.28f, 0.30f, 1.0f};
  const ImVec4 fieldColor{0.14f, 0.14f, 0.16f, 1.0f};

private:
  void DrawPreviewColumn(float width, float height);
  void DrawFormColumn(float width);
  bool StyledButton(const char *label, bool enabled, ImVec2 size, ImVec4 color, ImVec4 hoverColor);
  void DrawRecordingProgress(float width);
  void DrawUploadingIndicator(float width);
  void copyToClipboard(const std::string &text);
  // Reads the output into pixels, shows them as the preview and keeps their PNG bytes.
  bool capturePreview(const std::shared_ptr<ofFbo> &frame);
  void releaseAudioSource();
  // Lets go of the preview movie: deleted now, or once its writer has put it in place.
  void deleteVideoFile();

  // Results that arrive after the view is gone, or after the capture they belong to was
  // replaced, are dropped.
  std::shared_ptr<int> generation = std::make_shared<int>(0);
  float configuredSampleRate = 0;
  // The movie at videoPath, shared with the end of its recording on the writer's thread.
  struct PreviewMovie;
  std::shared_ptr<PreviewMovie> preview;
};
