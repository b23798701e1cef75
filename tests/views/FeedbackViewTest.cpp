/*
 * Fills in and submits the feedback form against a local HTTPS server and checks what the form
 * shows and keeps afterwards. The server counts requests, notes whether a screenshot came along
 * and answers with the status the test has chosen. A submission finishes over several frames, so
 * the tests keep drawing until the view reports its end.
 */
#include "app/MainApp.h"
#include "online/LibraryService.h"
#include "support/GuiDriver.h"
#include "support/TempFolder.h"
#include "support/TestHttpsServer.h"
#include "support/WaitUntil.h"
#include "views/FeedbackView.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <atomic>
#include <cstring>


class FeedbackViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.server->Post("/api/feedback/new", [this](const httplib::Request &req, httplib::Response &res) {
      requests++;
      hasScreenshot = req.has_file("screenshot");
      res.status = status;
    });
    server.start();
    LibraryService::getService()->setServer(server.baseUrl(), server.certPath());
    view.attachScreenshot = false;
  }

  void draw() { view.draw(&open); }

  ImVec2 button(const char *label) {
    // A button's id is its label hashed with the id of its window, which comes from the window's
    // title.
    ImGuiID id = ImHashStr(label, 0, ImHashStr("Send Feedback"));
    return gui.locate(id, [this] { draw(); });
  }

  bool frameUntil(const std::function<bool()> &done) {
    return waitUntil([&] {
      // Tasks queued for the main thread run before each frame, so a finished request can update
      // the view.
      app.runMainThreadTasks();
      gui.frame([this] { draw(); });
      return done();
    });
  }

  // Members are built in this order and destroyed in reverse, so the temporary home exists before
  // the app and outlasts it.
  TempHome home;
  MainApp app{nullptr};
  TestHttpsServer server;
  GuiDriver gui{ImVec2(700, 700)};
  FeedbackView view;
  bool open = true;
  // Atomic because the server's handler uses them on another thread.
  std::atomic<int> requests{0}, status{200};
  std::atomic<bool> hasScreenshot{false};
};

TEST_F(FeedbackViewTest, SubmitWaitsForACommentThenSendsAndThanks) {
  ImVec2 submit = button("Submit");
  gui.click(submit, [this] { draw(); });
  EXPECT_FALSE(view.sending) << "Submit is disabled while the comment is empty";

  std::strcpy(view.comment, "The blur flickers");
  std::strcpy(view.name, "Ann");
  std::strcpy(view.email, "ann@example.com");
  gui.click(submit, [this] { draw(); });
  EXPECT_TRUE(view.sending);
  EXPECT_TRUE(frameUntil([&] { return view.sent; }));
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(hasScreenshot) << "no screenshot part when none is asked for";
  EXPECT_FALSE(view.sending);
  EXPECT_TRUE(open);

  gui.click(button("Close"), [this] { draw(); });
  EXPECT_FALSE(open);
  EXPECT_STREQ(view.comment, "");
  EXPECT_STREQ(view.name, "Ann") << "name and e-mail stay for the next message";
  EXPECT_STREQ(view.email, "ann@example.com");
}

TEST_F(FeedbackViewTest, AFailedSubmissionShowsTheMessageAndKeepsTheForm) {
  status = 500;
  std::strcpy(view.comment, "Hello");
  gui.click(button("Submit"), [this] { draw(); });
  // Waits for sending to end, since sent stays false after a failure.
  EXPECT_TRUE(frameUntil([&] { return !view.sending; }));
  EXPECT_FALSE(view.sent);
  EXPECT_EQ(view.errorMessage, "Server returned status 500");
  EXPECT_STREQ(view.comment, "Hello");
}
