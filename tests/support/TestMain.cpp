#include "app/ServiceWiring.h"
#include "support/FreshHomeListener.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The services are connected as the app connects them at start-up.
  wireServices();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener);
  return RUN_ALL_TESTS();
}
