#pragma once
#include "ofTrueTypeFont.h"
#include "sources/TextOutline.h"
#include "sources/VideoSource.h"
#include "sources/TextEditorView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class DisplayText;

// Renders the text of its DisplayText in the chosen editor font into a multisampled frame and
// passes it through the outline pass for the optional outline; a frame whose look has not changed
// is kept as it is. The typewriter and scrolling kinds reuse everything here but the per-frame
// drawing.
class TextSource : public VideoSource {
public:
  // Seconds since the application started.
  using Clock = std::function<double()>;

  TextSource(std::string id, std::string sourceName, std::shared_ptr<DisplayText> displayText);

  void drawSettings() override;
  std::vector<std::shared_ptr<Settings>> registeredSettings() override;
  // The outline's buffers, the font's glyphs and the editor's font previews go with the frames.
  void releaseFrames() override;
  // Reallocates the frames at the output resolution and loads the font and the outline programs.
  void setup() override;
  void saveFrame() override;
  nlohmann::json serialize() override;
  // Applies the keys present; the font itself is loaded by the next setup or frame.
  void load(nlohmann::json j) override;

  TextEditorView editorView;
  ofTrueTypeFont font;
  std::string loadedFontPath;
  std::shared_ptr<DisplayText> displayText;
  std::string lastText;
  TextOutline outline;
  // The plain text before the outline pass.
  std::shared_ptr<ofFbo> textFrame;
  float textX = 0, textY = 0;
  // Where the glyphs drawn into textFrame since it was last cleared lie.
  ofRectangle textBounds;
  float lastAntialiasing = 8;
  // The elapsed time the typing and scrolling kinds follow; tests set their own.
  Clock clock;

  static constexpr int MinFontSize = 1;
  static constexpr int MaxFontSize = 300;

protected:
  // The samples of textFrame from "Text Antialiasing": its integer part, at least 4.
  int sampleCount() const;
  // Loads the font at the chosen path and size; a failed choice is not tried again until the
  // path or the size changes.
  void loadFont();
  void reloadFontIfChanged();
  // Starts drawing into textFrame, cleared to transparent black.
  void beginTextFrame();
  // Draws text with the font in "Color", its first baseline at (x, y).
  void drawText(const std::string &text, float x, float y);
  // Copies textFrame into fbo: through the outline pass with "Stroke" on, or, when
  // strokeOffThroughProgram is set, through its last program without an outline.
  void composeFrame(bool strokeOffThroughProgram);
  // The JSON of this source under the given kind.
  nlohmann::json textJson(VideoSourceType kind);
  // The text editor of the DisplayText, with the panel's paddings.
  void drawEditor();

private:
  // Everything the plain text frame is drawn from.
  struct Look {
    std::string text, fontPath;
    int fontSize = 0;
    float x = 0, y = 0, weight = 0, softness = 0;
    bool stroke = false;
    std::array<float, 4> color{}, strokeColor{};
    bool operator==(const Look &) const = default;
  };
  Look currentLook() const;

  int loadedFontSize = 0;
  Look drawnLook;
  // fbo's draw count when the frame of drawnLook was finished.
  uint64_t drawCountAfterLook = UINT64_MAX;
};
