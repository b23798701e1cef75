#pragma once
#include "core/ServiceContext.h"

#include <deque>
#include <functional>
#include <string>

// A modal question asked before anything that throws user work away (a new workspace, a reset,
// deleting saved data). Any view may ask; the main stage view draws the question once a frame
// at the top of its window, so it shows over every panel. The questions wait in the current
// context.
class ConfirmationDialog : public ContextService<ConfirmationDialog> {
public:
  // Asked after the questions not yet answered, in turn; one already waiting is not asked again.
  static void ask(const std::string &title, const std::string &message, const std::string &confirmLabel,
                  std::function<void()> onConfirm);
  static void draw();
  // Answer the shown question as its buttons do.
  static void confirm();
  static void cancel();
  static bool isOpen();
  static const std::string &title();

private:
  friend class ServiceContext;
  ConfirmationDialog() = default;
  struct Question {
    std::string title, message, confirmLabel;
    std::function<void()> onConfirm;
    bool popupPending = true;
  };
  // The front one is shown; the others wait their turn.
  static std::deque<Question> &questions() { return getService()->waiting; }
  static Question answer();
  std::deque<Question> waiting;
};
