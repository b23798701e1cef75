#include "core/ServiceContext.h"
#include "support/FreshHomeListener.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Every test has a context of its own; a service reached outside one is a fault to find.
  ServiceContext::failOutsideContexts();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener);
  return RUN_ALL_TESTS();
}
