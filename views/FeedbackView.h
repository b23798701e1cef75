#pragma once
#include <string>

// The "Send Feedback" window: a comment with an optional name, e-mail address and screenshot,
// sent with the current working state to the maker's service.
class FeedbackView {
public:
  // Draws the window while *open is true.
  void draw(bool *open);
  // The main window's front buffer as PNG file bytes, top row first; empty when encoding fails.
  std::string captureWindowScreenshot();

  char comment[2048] = "";
  char name[256] = "";
  char email[256] = "";
  bool sending = false;
  bool sent = false;
  std::string errorMessage;
  bool attachScreenshot = true;

private:
  void submit(bool *open);
};
