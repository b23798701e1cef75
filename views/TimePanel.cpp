/*
 * Draws the clock's speed and offset as two float controls, each paired with its own oscillator,
 * in a bordered child that takes up the space left in the window.
 */
#include "views/TimePanel.h"

#include "ImGuiCompat.h"
#include "params/TimeService.h"
#include "params/WaveformOscillator.h"
#include "widgets/CommonViews.h"

void drawTimePanel() {
  TimeService *time = TimeService::getService();
  ImGui::BeginChildCompat("##timePanel", ImVec2(0, 0), ImGuiChildFlags_Border, ImGuiWindowFlags_NoScrollbar);
  ImGui::Dummy(ImVec2(0, 8));
  ImGui::Indent(8);
  CommonViews::Title("Time");
  CommonViews::FloatParameter(time->timeSpeed, time->timeSpeedOscillator);
  CommonViews::FloatParameter(time->timeOffset, time->timeOffsetOscillator);
  ImGui::Unindent(8);
  ImGui::Dummy(ImVec2(0, 8));
  ImGui::EndChild();
}
