#include "support/FreshHomeListener.h"

#include "app/ServiceWiring.h"
#include "core/PreviewQueue.h"
#include "core/UIStrings.h"
#include "ofAppRunner.h"

void FreshHomeListener::OnTestStart(const ::testing::TestInfo &) {
  home = std::make_unique<TempHome>();
  services = wireServices();
  // The texts as before the app loads them: a test that loads them does not leave them to the next.
  UIStrings::strings = nlohmann::json();
  // Catalogue previews wait in the queue, as in the running app before its first frame: a test
  // that looks at one draws the queue. Drawn at once, the eighty generator previews would
  // compile and render in every test that touches the sources.
  PreviewQueue::getService()->setDeferred(true);
}

// An app a test left running in the window goes first, as it would at the end of a process;
// then the services, whose saves on the way out land in the test's home.
void FreshHomeListener::OnTestEnd(const ::testing::TestInfo &) {
  if (auto window = ofGetMainWindow()) {
    window->makeCurrent();
    window->setApp(nullptr);
  }
  services.reset();
  home.reset();
}
