#pragma once
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

// Gives every test a HOME of its own, so what one test saves (config, videos, strands) is never
// found by the next one in the same program.
class FreshHomeListener : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo &) override;
  void OnTestEnd(const ::testing::TestInfo &) override;

private:
  std::unique_ptr<TempHome> home;
};
