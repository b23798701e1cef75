#include "support/FreshHomeListener.h"

void FreshHomeListener::OnTestStart(const ::testing::TestInfo &) { home = std::make_unique<TempHome>(); }

void FreshHomeListener::OnTestEnd(const ::testing::TestInfo &) { home.reset(); }
