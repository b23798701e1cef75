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

int StageModeView::columnCount(float stageWidth) {
  int columns = static_cast<int>((double(stageWidth) * 0.5 - 20.0) / 200.0);
  return columns < 2 ? 2 : columns;
}

float StageModeView::wholeRows(float height) {
  float gap = ImGui::GetStyle().ItemSpacing.y;
  float padding = ImGui::GetStyle().WindowPadding.y;
  int rows = std::max(1, static_cast<int>((height - 2 * padding + gap) / (CardSize + gap)));
  // The child clips at its own edge, not inside its padding: it ends half a spacing under the
  // last whole row, where the next row has not begun.
  return padding + rows * (CardSize + gap) - gap / 2;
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

  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 10));
  ImGui::BeginChildCompat("stage_mode_child", stage, ImGuiChildFlags_Border,
                          ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                              ImGuiWindowFlags_NoScrollWithMouse);
  bool help = layout->helpEnabled;
  ImGui::BeginChildCompat("stage_mode_parameters", ImVec2(stage.x * 0.5f, wholeRows(help ? stage.y * 0.5f : stage.y)),
                          ImGuiChildFlags_Border, ImGuiWindowFlags_AlwaysUseWindowPadding);
  int lastColumn = columnCount(stage.x) - 1;
  if (layout->allParametersInStageMode)
    drawAllParameters(lastColumn);
  else
    drawFavoriteParameters(lastColumn);
  ImGui::EndChild();
  if (help) TutorialView::getService()->drawStageModeHelp();

  // The output starts 20 past the middle, so it is narrower than half by that and the padding:
  // half the stage wide it would run past the stage's right edge and lose its border.
  ImGui::SetCursorPos(ImVec2(stage.x * 0.5f + 20, outputTop));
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
  // Each Parameter once, in the registry's order (by effect, then label), so that one effect's
  // cards stand together under one colour; an order by object address would scatter them.
  std::set<Parameter *> seen;
  std::vector<std::shared_ptr<Parameter>> unique;
  for (auto &parameter : stageParameters)
    if (seen.insert(parameter.get()).second) unique.push_back(parameter);
  int colorIndex = -1;
  int column = 0;
  const std::string *previousSettings = nullptr;
  for (auto &parameter : unique) {
    if (!previousSettings || *previousSettings != parameter->settingsId) colorIndex++;
    previousSettings = &parameter->settingsId;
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
  std::vector<std::shared_ptr<Parameter>> cards;
  for (auto &favorite : favoriteParameters)
    if (favorite && favorite->parameter) cards.push_back(favorite->parameter);
  if (cards.empty()) {
    emptyText("Parameters you select with a heart appear here.");
    return;
  }
  for (size_t k = 0; k < cards.size(); ++k) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, cardColor(k));
    drawParameter(cards[k]);
    ImGui::PopStyleColor();
    size_t i = k + 1;
    if (i % size_t(lastColumn) != 0 && i != cards.size()) ImGui::SameLine();
  }
}

void StageModeView::drawParameter(const std::shared_ptr<Parameter> &parameter) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 5));
  auto card = [&](const std::function<void()> &content) {
    ImGui::BeginChildCompat(parameter->paramId.c_str(), ImVec2(CardSize, CardSize), ImGuiChildFlags_None, CardFlags);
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
      missing.push_back(id);
    }
  }
  for (const std::string &id : missing) parameters->removeStageShader(id);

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
