#pragma once
#include <memory>
#include <vector>

class FavoriteParameter;
class Parameter;
class Shader;
class VideoSource;
class Connectable;

// The performance view drawn in place of the node canvas while stage mode is on: a grid of
// parameter cards (every Parameter this frame's render used, or the favourites) beside the live
// output with the action bar over it.
class StageModeView {
public:
  void setup() {}
  // Takes this frame's favourites and rendered Parameters (without oscillator controls).
  void update();
  void draw();
  void drawAllParameters(int lastColumn);
  void drawFavoriteParameters(int lastColumn);
  void drawParameter(const std::shared_ptr<Parameter> &parameter);
  void drawShaderOutput(const std::shared_ptr<Shader> &shader);
  void drawVideoSourceOutput(const std::shared_ptr<VideoSource> &source);

  // Cards a row for a stage this wide: half of it, less 20, over 200-pixel cards; at least 2.
  static int columnCount(float stageWidth);
  // The height, padding included, of the card rows that fit whole into this height (one at
  // least): the cards' child gets no row cut at its lower edge. Rows are as tall as given, and
  // CardSize past the last one given.
  static float wholeRows(float height, const std::vector<float> &rows = {});
  // CardSize square, taller by the mini oscillator a float card shows while its oscillator runs.
  static float cardHeight(const std::shared_ptr<Parameter> &parameter);
  static constexpr float CardSize = 200;

  std::vector<std::shared_ptr<FavoriteParameter>> favoriteParameters;
  std::vector<std::shared_ptr<Parameter>> stageParameters;

private:
  // The cards of each view, in the order drawn.
  std::vector<std::shared_ptr<Parameter>> allCards() const;
  std::vector<std::shared_ptr<Parameter>> favoriteCards() const;
  // The height of each row of cards the current view draws: its tallest card.
  std::vector<float> rowHeights(int lastColumn) const;
  void drawOutputs();
  void drawFrame(const std::shared_ptr<Connectable> &node);
};
