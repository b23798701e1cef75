#include "support/FreshHomeListener.h"

#include "app/ServiceWiring.h"

void FreshHomeListener::OnTestStart(const ::testing::TestInfo &) {
  home = std::make_unique<TempHome>();
  services = wireServices();
}

// The services go first: what they save on the way out lands in the test's home.
void FreshHomeListener::OnTestEnd(const ::testing::TestInfo &) {
  services.reset();
  home.reset();
}
