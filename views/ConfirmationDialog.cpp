/*
 * Holds one pending question for the whole program and shows it as a modal popup. ask stores the
 * question, draw has to run every frame to open and show it, and confirm or cancel empties the
 * shared state again. confirm also runs the stored action.
 */
#include "views/ConfirmationDialog.h"

#include "app/Formatting.h"
#include "views/CommonViews.h"

#include <imgui.h>

namespace {
struct Question {
  std::string title, message, confirmLabel;
  std::function<void()> onConfirm;
  bool open = false;
  bool popupPending = false;
};

Question &question() {
  static Question q;
  return q;
}

std::string popupId() { return question().title + "##confirmation"; }
} // namespace

void ConfirmationDialog::ask(const std::string &title, const std::string &message, const std::string &confirmLabel,
                             std::function<void()> onConfirm) {
  Question &q = question();
  // A question still waiting is overwritten, and its action never runs.
  q = Question{title, message, confirmLabel, std::move(onConfirm), true, true};
}

void ConfirmationDialog::confirm() {
  Question &q = question();
  if (!q.open) return;
  // Taken out first: the action may ask a new question.
  std::function<void()> action = std::move(q.onConfirm);
  q = Question();
  if (action) action();
}

void ConfirmationDialog::cancel() { question() = Question(); }

bool ConfirmationDialog::isOpen() { return question().open; }

const std::string &ConfirmationDialog::title() { return question().title; }

void ConfirmationDialog::draw() {
  Question &q = question();
  if (!q.open) return;
  std::string id = popupId();
  // ImGui resolves popup ids against the current id stack, so the popup is opened here, beside
  // BeginPopupModal, rather than in ask, whose caller may be inside another window. The flag makes
  // this happen once per question.
  if (q.popupPending) {
    ImGui::OpenPopup(id.c_str());
    q.popupPending = false;
  }
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (!ImGui::BeginPopupModal(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    // Closed from outside its buttons (another modal took its place): nothing happens.
    cancel();
    return;
  }
  CommonViews::Title(q.title);
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 380);
  ImGui::TextUnformatted(q.message.c_str());
  ImGui::PopTextWrapPos();
  ImGui::Spacing();
  bool confirmed = ImGui::Button(formatString("%s##confirm", q.confirmLabel.c_str()).c_str(), ImVec2(160, 0));
  ImGui::SameLine();
  bool cancelled = ImGui::Button("Cancel##confirm", ImVec2(120, 0)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
  if (confirmed || cancelled) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  // Answered after EndPopup, so the action runs outside the popup. A question it asks opens on the
  // next draw.
  if (confirmed)
    confirm();
  else if (cancelled)
    cancel();
}
