#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "core/ServiceContext.h"
#include "widgets/ConfirmationDialog.h"

#include <gtest/gtest.h>

namespace {
// Makes a context of its own current for its lifetime, then the test's again.
class OtherContext {
public:
  OtherContext() : previous(&ServiceContext::current()) { ServiceContext::makeCurrent(&context); }
  ~OtherContext() { ServiceContext::makeCurrent(previous); }

private:
  ServiceContext *previous;
  ServiceContext context;
};
} // namespace

// The fonts and the questions waiting for an answer belong to a context: another one starts
// without them and leaves the first one's alone.
TEST(ServiceContext, FontsAndQuestionsBelongToTheCurrentContext) {
  FontService *fonts = FontService::getService();
  fonts->editorFontNames.push_back("Left by this context");
  ConfirmationDialog::ask("New Workspace", "Drop the graph?", "New", nullptr);
  {
    OtherContext other;
    EXPECT_NE(FontService::getService(), fonts);
    EXPECT_TRUE(FontService::getService()->editorFontNames.empty());
    EXPECT_FALSE(ConfirmationDialog::isOpen());
    ConfirmationDialog::ask("Replace Preset", "Replace it?", "Replace", nullptr);
    EXPECT_EQ(ConfirmationDialog::title(), "Replace Preset");
  }
  EXPECT_EQ(FontService::getService(), fonts);
  EXPECT_EQ(ConfirmationDialog::title(), "New Workspace");
  ConfirmationDialog::cancel();
  EXPECT_FALSE(ConfirmationDialog::isOpen()) << "the other context's question stayed there";
}

// A service reached while no context is current (work a test left running past its end) stops
// the test program, naming the service.
TEST(ServiceContextDeathTest, AServiceReachedOutsideAnyContextAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ServiceContext::makeCurrent(nullptr);
        LayoutStateService::getService();
      },
      "LayoutStateService reached outside any ServiceContext");
}
