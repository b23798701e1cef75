#pragma once
#include "core/ServiceContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

// Gives every test a HOME of its own and services in their start-up state, so what one test
// saves (config, videos, strands) or leaves in a service is never found by the next one in the
// same program, whatever their order.
class FreshHomeListener : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo &) override;
  void OnTestEnd(const ::testing::TestInfo &) override;

private:
  std::unique_ptr<TempHome> home;
  std::unique_ptr<ServiceContext> services;
};
