#pragma once
#include "ofShader.h"
#include "ofTrueTypeFont.h"
#include "sources/VideoSource.h"
#include "views/TextEditorView.h"

#include <functional>
#include <memory>
#include <string>

class DisplayText;

// Renders the text of its DisplayText in the chosen editor font into a multisampled frame and
// passes it through "shaders/Stroke" for the optional outline. The typewriter and scrolling
// kinds reuse everything here but the per-frame drawing.
class TextSource : public VideoSource {
public:
  // Seconds since the application started.
  using Clock = std::function<double()>;

  TextSource(std::string id, std::string sourceName, std::shared_ptr<DisplayText> displayText);

  void drawSettings() override;
  std::vector<std::shared_ptr<Settings>> registeredSettings() override;
  void releaseFrames() override;
  // Reallocates the frames at the output resolution and loads the font and the outline program.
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
  ofShader strokeShader;
  // The plain text before the outline pass.
  std::shared_ptr<ofFbo> textFrame;
  float textX = 0, textY = 0;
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
  // Copies textFrame into fbo: through the outline program with "Stroke" on, or, when
  // strokeOffThroughProgram is set, through it with a see-through stroke.
  void composeFrame(bool strokeOffThroughProgram);
  // The JSON of this source under the given kind.
  nlohmann::json textJson(VideoSourceType kind);
  // The text editor of the DisplayText, with the panel's paddings.
  void drawEditor();

private:
  int loadedFontSize = 0;
};
