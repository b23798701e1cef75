#pragma once
#include <cstdint>

// While it lives, a file's permissions bind this thread, and the threads it starts meanwhile,
// even when the tests run as root: the capabilities that read and write past them are dropped
// from the thread's effective set, and put back after. A run as another user changes nothing.
class PermissionsEnforced {
public:
  PermissionsEnforced();
  ~PermissionsEnforced();
  PermissionsEnforced(const PermissionsEnforced &) = delete;
  PermissionsEnforced &operator=(const PermissionsEnforced &) = delete;

private:
  bool dropped = false;
  uint32_t keptEffective[2] = {};
};
