#include "widgets/ConfirmationDialog.h"

#include "core/Formatting.h"
#include "widgets/CommonViews.h"

#include <imgui.h>

// The shown question is answered: the next one, if any, opens in the next frame.
ConfirmationDialog::Question ConfirmationDialog::answer() {
  Question answered = std::move(questions().front());
  questions().pop_front();
  return answered;
}

void ConfirmationDialog::ask(const std::string &title, const std::string &message, const std::string &confirmLabel,
                             std::function<void()> onConfirm) {
  // The same question twice (Ctrl+N pressed again while it shows) is asked once.
  for (const Question &q : questions())
    if (q.title == title && q.message == message) return;
  questions().push_back(Question{title, message, confirmLabel, std::move(onConfirm)});
}

void ConfirmationDialog::confirm() {
  if (questions().empty()) return;
  // Taken out first: the action may ask a new question.
  std::function<void()> action = answer().onConfirm;
  if (action) action();
}

void ConfirmationDialog::cancel() {
  if (!questions().empty()) answer();
}

bool ConfirmationDialog::isOpen() { return !questions().empty(); }

const std::string &ConfirmationDialog::title() {
  static const std::string none;
  return questions().empty() ? none : questions().front().title;
}

void ConfirmationDialog::draw() {
  if (questions().empty()) return;
  Question &q = questions().front();
  std::string id = q.title + "##confirmation";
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
  if (confirmed)
    confirm();
  else if (cancelled)
    cancel();
}
