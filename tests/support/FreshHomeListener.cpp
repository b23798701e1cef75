#include "support/FreshHomeListener.h"

#include "app/ServiceWiring.h"
#include "ofAppRunner.h"

void FreshHomeListener::OnTestStart(const ::testing::TestInfo &) {
  home = std::make_unique<TempHome>();
  services = wireServices();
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
