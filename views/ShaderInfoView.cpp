/*
 * Draws the selected node's output above its settings, in nested ImGui child regions. draw() holds
 * its own shared pointer to the selection, so the node outlives the pass even if a control drawn
 * here clears the selection. drawPreview() looks the selection up again, so it makes its own null
 * check.
 */
#include "views/ShaderInfoView.h"

#include "ImGuiCompat.h"
#include "graph/Connectable.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"
#include "views/SavedConfigsView.h"

void ShaderInfoView::draw() {
  std::shared_ptr<Connectable> selected = ShaderChainerService::getService()->selectedConnectable;
  if (!selected) return;
  ImVec2 avail = ImGui::GetContentRegionAvail();
  ImGui::BeginChildCompat("ShaderInfoView", ImVec2(avail.x - 20, avail.y - 40), ImGuiChildFlags_None);
  CommonViews::LargeTitle("Preview", false);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 10);
  drawPreview();
  CommonViews::LargeTitle(selected->name() + " Settings");
  float width = ImGui::GetContentRegionAvail().x;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::InnerChildBackgroundColor);
  ImGui::BeginChildCompat("ShaderInfoSettingsView", ImVec2(width, 0), ImGuiChildFlags_None);
  // The 10-unit offset and the child made 20 narrower leave equal side margins inside the coloured
  // background.
  ImGui::SetCursorPos(ImVec2(ImGui::GetCursorPosX() + 10, ImGui::GetCursorPosY() + 10));
  ImGui::BeginChildCompat("ShaderInfoSettingsViewPadding", ImVec2(width - 20, 0), ImGuiChildFlags_None);
  selected->drawSettings();
  selected->drawOptionalSettings();
  if (auto shader = std::dynamic_pointer_cast<Shader>(selected)) SavedConfigsView::draw(shader);
  ImGui::EndChild();
  ImGui::EndChild();
  ImGui::PopStyleColor();
  ImGui::EndChild();
}

void ShaderInfoView::drawPreview() {
  std::shared_ptr<Connectable> selected = ShaderChainerService::getService()->selectedConnectable;
  std::shared_ptr<ofFbo> frame = selected ? selected->frame() : nullptr;
  // The width check also protects the division below from a zero divisor.
  if (!frame || !frame->isAllocated() || frame->getWidth() <= 0) return;
  float width = ImGui::GetContentRegionAvail().x - 10;
  // Keeps the frame's proportions: a 1920x1080 frame drawn 320 wide becomes 180 high.
  float height = width * (frame->getHeight() / frame->getWidth());
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(frame->getTexture().getId())), ImVec2(width, height));
}
