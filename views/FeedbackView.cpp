/*
 * Draws the feedback form and sends its contents together with the current configuration. draw
 * shows either the form or, once sent is set, a thank-you page; submit gathers the data and hands
 * it to the library service, whose callback sets the sent, sending and errorMessage fields that
 * draw reads on later frames. The typed text stays in the view's buffers, so a failed attempt can
 * be repeated.
 */
#include "views/FeedbackView.h"

#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "ofAppRunner.h"
#include "ofGLHeaders.h"
#include "ofImage.h"
#include "online/LibraryService.h"
#include "widgets/CommonViews.h"

#include <imgui.h>
#include <vector>

void FeedbackView::draw(bool *open) {
  if (!open || !*open) return;
  ImGui::SetNextWindowSize(ImVec2(460, 0), ImGuiCond_FirstUseEver);
  // ImGui wants End even when Begin returns false, as it does for a collapsed window.
  if (!ImGui::Begin("Send Feedback", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  CommonViews::LargeTitle("How's Vestrel working?");
  ImGui::TextWrapped("This is the best way for me to make Vestrel better.\nIf anything is broken, ugly, inconsistent, or "
                     "unclear, I really want hear it. If you're confused about what to do or how the app works, let me "
                     "know.\nIf your work was used in vestrel and wasn't properly attributed or you'd like it taken "
                     "down, you can let me know here or reach out directly at %s.",
                     ConfigKeys::ContactEmail.c_str());

  if (sent) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 200 / 255.0f, 0, 1));
    ImGui::TextWrapped("Thank you! Feedback sent successfully.");
    ImGui::PopStyleColor();
    if (ImGui::Button("Close")) {
      sent = false;
      // Clearing the first character empties the comment; name and email stay for the next
      // message.
      comment[0] = '\0';
      *open = false;
    }
    ImGui::End();
    return;
  }

  if (!errorMessage.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 60 / 255.0f, 60 / 255.0f, 1));
    ImGui::TextWrapped("%s", errorMessage.c_str());
    ImGui::PopStyleColor();
  }
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0.18f, 0.18f, 0.18f, 1.0f));
  ImGui::InputTextMultiline("Comment##feedback_text", comment, sizeof(comment), ImVec2(400, 120));
  CommonViews::LargerSpacing();
  ImGui::SetNextItemWidth(400);
  ImGui::InputText("Name (optional)", name, sizeof(name));
  ImGui::SetNextItemWidth(400);
  ImGui::InputText("Email (optional)", email, sizeof(email));
  ImGui::PopStyleColor();
  ImGui::Checkbox("Attach screenshot (optional)", &attachScreenshot);
  // The state is the whole configuration: the user should know what leaves the machine.
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.7f, 0.7f, 0.7f, 1.0f));
  ImGui::TextWrapped("Your current setup is sent along to help reproduce problems. It includes the paths of the "
                     "files and folders you use.");
  ImGui::PopStyleColor();

  // The button is absent while a request is under way, which prevents a second submission.
  if (sending) {
    ImGui::Text("Sending feedback\u2026");
  } else {
    bool empty = comment[0] == '\0';
    ImGui::BeginDisabled(empty);
    if (ImGui::Button("Submit", ImVec2(120, 0))) submit(open);
    ImGui::EndDisabled();
  }
  ImGui::End();
}

void FeedbackView::submit(bool *open) {
  errorMessage.clear();
  // Set before the request starts: a callback that ran within the call would otherwise have its
  // result overwritten.
  sending = true;
  sent = false;
  std::string screenshot = attachScreenshot ? captureWindowScreenshot() : "";
  // With the replace handler, invalid UTF-8, for instance in a file path, becomes a replacement
  // character; the default handler would throw.
  std::string state = ConfigService::getService()->buildConfig().dump(4, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
  // The callback keeps this and open, so both must outlive the request. On success it also reopens
  // a window closed in the meantime, so that the thank-you page is seen.
  LibraryService::getService()->submitFeedback(comment, state, screenshot, name, email,
                                               [this, open](bool success, const std::string &message) {
                                                 sent = success;
                                                 errorMessage = message;
                                                 sending = false;
                                                 if (success) *open = true;
                                               });
}

std::string FeedbackView::captureWindowScreenshot() {
  int width = ofGetWidth(), height = ofGetHeight();
  if (width <= 0 || height <= 0) return "";
  std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
  // Rows are packed without padding, as the stride below expects. With the default alignment of 4,
  // a row 5 pixels wide would take 16 bytes instead of 15.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The front buffer holds the last frame presented, while the back buffer is still being drawn.
  glReadBuffer(GL_FRONT);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  glReadBuffer(GL_BACK);
  // OpenGL's first row is the bottom of the window.
  ofPixels pixels;
  pixels.allocate(width, height, 3);
  size_t stride = static_cast<size_t>(width) * 3;
  // Copies the rows in reverse: with a height of 3, output row 0 comes from row 2.
  for (int y = 0; y < height; y++)
    std::copy_n(rows.data() + (height - 1 - y) * stride, stride, pixels.getData() + y * stride);
  ofBuffer png;
  if (!ofSaveImage(pixels, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST)) return "";
  return png.getText();
}
