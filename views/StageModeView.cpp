/*
 * Draws stage mode as two panes, parameter cards on the left and the live picture with the action
 * bar on the right. update() copies the favourites and the active parameters into two lists and
 * draw() works from those copies, so update() has to run first for the cards to be current. Row
 * heights are worked out before the grid opens, by the same wrapping rules the card-drawing
 * methods follow afterwards; a change on one side must be made on the other too. The picture comes
 * from the stage shaders, else the deepest shader, else the last video source.
 */
#include "views/StageModeView.h"

#include "ImGuiCompat.h"
#include "core/ConfigKeys.h"
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "editor/TutorialView.h"
#include "graph/Shader.h"
#include "ofFbo.h"
#include "graph/ShaderChainerService.h"
#include "params/FavoriteParameter.h"
#include "params/OscillationService.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"
#include "views/ActionBarView.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <set>

namespace {
// The mouse wheel over a card belongs to its slider, not to scrolling the card.
constexpr ImGuiWindowFlags CardFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollWithMouse;

// The index wraps round the palette: with 5 colours, index 7 takes colour 2. The palette must not
// be empty, as its size is the divisor. Alpha is scaled along with the channels.
ImVec4 cardColor(size_t index) {
  const std::vector<ImVec4> &palette = ConfigKeys::ShaderColorPalette;
  ImVec4 c = palette[index % palette.size()];
  return ImVec4(c.x * 0.7f, c.y * 0.7f, c.z * 0.7f, c.w * 0.7f);
}

void emptyText(const char *text) {
  ImGui::SetCursorPos(ImVec2(ImGui::GetCursorPosX() + 5, ImGui::GetCursorPosY() + 5));
  ImGui::PushFont(FontService::getService()->font(&FontSet::medium20));
  ImGui::TextUnformatted(text);
  ImGui::PopFont();
}
} // namespace

// A stage 1280 wide gives (640 - 20) / 200 = 3.1, cut to 3; one 700 wide gives 1.65, cut to 1 and
// raised to 2. The floor matters beyond looks: draw() passes this count less one as lastColumn,
// and the favourites divide by it.
int StageModeView::columnCount(float stageWidth) {
  int columns = static_cast<int>((double(stageWidth) * 0.5 - 20.0) / 200.0);
  return columns < 2 ? 2 : columns;
}

// Adds rows downwards until the next would cross the lower padding. With padding 10, spacing 8 and
// 200-pixel rows, a height of 700 moves next through 10, 218, 426 and 634; a fourth row would
// reach 834, past 690, so the result is 634 - 4 = 630. Spacing and padding are read from the
// current style, so the caller must push its own first.
float StageModeView::wholeRows(float height, const std::vector<float> &rows) {
  float gap = ImGui::GetStyle().ItemSpacing.y;
  float padding = ImGui::GetStyle().WindowPadding.y;
  // Where the next row would begin.
  float next = padding;
  for (size_t k = 0;; ++k) {
    float row = k < rows.size() ? rows[k] : CardSize;
    if (k > 0 && next + row > height - padding) break;
    next += row + gap;
  }
  // The child clips at its own edge, not inside its padding: it ends half a spacing under the
  // last whole row, where the next row has not begun.
  return next - gap / 2;
}

// rowHeights() and drawParameter() both take the height from here, so the room reserved for a row
// and the cards drawn in it agree.
float StageModeView::cardHeight(const std::shared_ptr<Parameter> &parameter) {
  if (parameter->type != ParameterType_Float) return CardSize;
  return CardSize + CommonViews::StageOscillatorHeight(OscillationService::getService()->oscillatorForParameter(parameter));
}

std::vector<std::shared_ptr<Parameter>> StageModeView::allCards() const {
  // Each Parameter once, in the registry's order (by effect, then label), so that one effect's
  // cards stand together under one colour; an order by object address would scatter them.
  std::set<Parameter *> seen;
  std::vector<std::shared_ptr<Parameter>> unique;
  for (auto &parameter : stageParameters)
    if (seen.insert(parameter.get()).second) unique.push_back(parameter);
  return unique;
}

std::vector<std::shared_ptr<Parameter>> StageModeView::favoriteCards() const {
  std::vector<std::shared_ptr<Parameter>> cards;
  for (auto &favorite : favoriteParameters)
    if (favorite && favorite->parameter) cards.push_back(favorite->parameter);
  return cards;
}

// With lastColumn 2, seven cards make three rows in the all-parameters view (3 + 3 + 1) and four
// among the favourites (2 + 2 + 2 + 1). Card 0 opens a row, so rows.back() has something to refer
// to. lastColumn must be at least 1, or the favourites would divide by zero.
std::vector<float> StageModeView::rowHeights(int lastColumn) const {
  bool all = LayoutStateService::getService()->allParametersInStageMode;
  std::vector<std::shared_ptr<Parameter>> cards = all ? allCards() : favoriteCards();
  // The all-parameters view starts a row after its last column, the favourites one at it.
  size_t perRow = all ? size_t(lastColumn) + 1 : size_t(lastColumn);
  std::vector<float> rows;
  for (size_t k = 0; k < cards.size(); ++k) {
    if (k % perRow == 0) rows.push_back(0);
    rows.back() = std::max(rows.back(), cardHeight(cards[k]));
  }
  return rows;
}

void StageModeView::update() {
  ParameterService *parameters = ParameterService::getService();
  favoriteParameters = parameters->favoriteParameters();
  stageParameters.clear();
  for (auto &parameter : parameters->activeParameters())
    if (parameter && parameter->type != ParameterType_Oscillator) stageParameters.push_back(parameter);
}

void StageModeView::draw() {
  LayoutStateService *layout = LayoutStateService::getService();
  ImVec2 avail = ImGui::GetContentRegionAvail();
  ImVec2 stage(avail.x, avail.y - layout->audioPanelSize() - 30);
  float outputTop = ImGui::GetCursorPosY();

  // Pushed before the child opens because ImGui reads the padding at Begin, and wholeRows() below
  // reads it as well.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 10));
  ImGui::BeginChildCompat("stage_mode_child", stage, ImGuiChildFlags_Border,
                          ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                              ImGuiWindowFlags_NoScrollWithMouse);
  bool help = layout->helpEnabled;
  int lastColumn = columnCount(stage.x) - 1;
  ImGui::BeginChildCompat("stage_mode_parameters",
                          ImVec2(stage.x * 0.5f, wholeRows(help ? stage.y * 0.5f : stage.y, rowHeights(lastColumn))),
                          ImGuiChildFlags_Border, ImGuiWindowFlags_AlwaysUseWindowPadding);
  if (layout->allParametersInStageMode)
    drawAllParameters(lastColumn);
  else
    drawFavoriteParameters(lastColumn);
  ImGui::EndChild();
  if (help) TutorialView::getService()->drawStageModeHelp();

  // The output starts 20 past the middle, so it is narrower than half by that and the padding:
  // half the stage wide it would run past the stage's right edge and lose its border.
  ImGui::SetCursorPos(ImVec2(stage.x * 0.5f + 20, outputTop));
  // On a stage 1280 wide the output begins at 660 and is 610 wide, so it ends at 1270, 10 short of
  // the edge.
  ImGui::BeginChildCompat("stage_mode_output", ImVec2(stage.x * 0.5f - 30, stage.y - 40), ImGuiChildFlags_Border,
                          ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar);
  ImGui::NewLine();
  drawOutputs();
  if (help) TutorialView::getService()->drawStageModeActions(ActionBarView::FootHeight);
  ActionBarView::draw();
  ImGui::EndChild();
  ImGui::EndChild();
  ImGui::PopStyleVar();
}

void StageModeView::drawAllParameters(int lastColumn) {
  if (stageParameters.empty()) {
    emptyText("Parameters for all effects will appear here.");
    return;
  }
  int colorIndex = -1;
  int column = 0;
  // Points into the previous Parameter, which stageParameters keeps alive through the loop. A
  // change of settingsId starts the next colour: cards with ids A, A, B get 0, 0, 1.
  const std::string *previousSettings = nullptr;
  for (auto &parameter : allCards()) {
    if (!previousSettings || *previousSettings != parameter->settingsId) colorIndex++;
    previousSettings = &parameter->settingsId;
    // column counts the cards already in the row: with lastColumn 2 the fourth card finds 3, goes
    // back to 0 and gets no SameLine, which puts it on a new row.
    if (column > lastColumn) {
      column = 0;
    } else if (column > 0) {
      ImGui::SameLine();
    }
    ImGui::PushStyleColor(ImGuiCol_ChildBg, cardColor(colorIndex));
    drawParameter(parameter);
    ImGui::PopStyleColor();
    column++;
  }
}

void StageModeView::drawFavoriteParameters(int lastColumn) {
  std::vector<std::shared_ptr<Parameter>> cards = favoriteCards();
  if (cards.empty()) {
    emptyText("Parameters you select with a heart appear here.");
    return;
  }
  for (size_t k = 0; k < cards.size(); ++k) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, cardColor(k));
    drawParameter(cards[k]);
    ImGui::PopStyleColor();
    size_t i = k + 1;
    // i is the number of cards drawn so far. No SameLine follows a full row or the last card;
    // after the last it would pull the next item onto the grid's row.
    if (i % size_t(lastColumn) != 0 && i != cards.size()) ImGui::SameLine();
  }
}

void StageModeView::drawParameter(const std::shared_ptr<Parameter> &parameter) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 5));
  auto card = [&](const std::function<void()> &content) {
    ImGui::BeginChildCompat(parameter->paramId.c_str(), ImVec2(CardSize, cardHeight(parameter)), ImGuiChildFlags_None,
                            CardFlags);
    // Names wrap inside the card (or its column) instead of being cut at its edge.
    ImGui::PushTextWrapPos(0.0f);
    content();
    ImGui::PopTextWrapPos();
    ImGui::EndChild();
  };
  switch (parameter->type) {
  case ParameterType_Float:
    card([&] {
      CommonViews::StageParameterColumns(parameter, OscillationService::getService()->oscillatorForParameter(parameter));
    });
    break;
  case ParameterType_Selector: card([&] { CommonViews::ParameterColumns(parameter); }); break;
  case ParameterType_Bool:
    card([&] {
      CommonViews::Title(parameter->name);
      CommonViews::SmallTitle(parameter->settingsName);
      ImGui::PushFont(FontService::getService()->font(&FontSet::medium20));
      bool checked = parameter->boolValue;
      if (ImGui::Checkbox(("##" + parameter->paramId).c_str(), &checked)) {
        // The value is held in three forms; written together, they can't tell different readers
        // different things.
        parameter->value = checked ? 1.0f : 0.0f;
        parameter->intValue = checked ? 1 : 0;
        parameter->boolValue = checked;
      }
      ImGui::PopFont();
    });
    break;
  case ParameterType_Color: card([&] { CommonViews::StageParameter(parameter); }); break;
  default: break;
  }
  ImGui::PopStyleVar();
}

// Draws a node's picture across the available width at 16:9, so 640 wide is 360 high, stretching a
// frame of other proportions. Without an allocated frame an empty box of the same size keeps the
// layout in place.
void StageModeView::drawFrame(const std::shared_ptr<Connectable> &node) {
  std::shared_ptr<ofFbo> frame = node ? node->frame() : nullptr;
  float width = ImGui::GetContentRegionAvail().x;
  if (!frame || !frame->isAllocated()) {
    ImGui::Dummy(ImVec2(width, width * 0.5625f));
    return;
  }
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(frame->getTexture().getId())),
               ImVec2(width, width * 0.5625f));
}

void StageModeView::drawShaderOutput(const std::shared_ptr<Shader> &shader) { drawFrame(shader); }

void StageModeView::drawVideoSourceOutput(const std::shared_ptr<VideoSource> &source) { drawFrame(source); }

void StageModeView::drawOutputs() {
  ParameterService *parameters = ParameterService::getService();
  ShaderChainerService *graph = ShaderChainerService::getService();
  bool drawn = false;
  std::vector<std::string> missing;
  for (const std::string &id : parameters->stageShaderIds) {
    if (auto shader = graph->shaderForId(id)) {
      drawShaderOutput(shader);
      drawn = true;
    } else {
      // Ids without a shader are gathered here and removed after the loop, so that stageShaderIds
      // is not changed while it is being walked.
      missing.push_back(id);
    }
  }
  for (const std::string &id : missing) parameters->removeStageShader(id);

  // Checked after the removal, so losing the last stage shader moves on to the deepest one in the
  // same frame.
  if (parameters->stageShaderIds.empty() && !graph->allShaders().empty()) {
    auto shader = parameters->deepestShaderId.empty() ? nullptr : graph->shaderForId(parameters->deepestShaderId);
    if (shader) {
      drawShaderOutput(shader);
      drawn = true;
    } else {
      parameters->deepestShaderId.clear();
      parameters->deepestShaderDepth = -1;
    }
  }
  if (drawn) return;
  auto sources = VideoSourceService::getService()->videoSources();
  if (!sources.empty()) drawVideoSourceOutput(sources.back());
}
