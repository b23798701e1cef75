/*
 * Clears two capabilities of the calling thread and later restores the saved effective set, so it
 * has to be destroyed on the thread that built it.
 */
#include "support/PermissionsEnforced.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool capabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}
} // namespace

PermissionsEnforced::PermissionsEnforced() {
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data)) return;
  for (int i = 0; i < 2; ++i) keptEffective[i] = data[i].effective;
  // Both capabilities have numbers below 32, so they lie in the first word. The permitted set is
  // left alone, which is what allows raising them again.
  data[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
  dropped = setCapabilities(data);
}

PermissionsEnforced::~PermissionsEnforced() {
  __user_cap_data_struct data[2] = {};
  if (!dropped || !capabilities(data)) return;
  for (int i = 0; i < 2; ++i) data[i].effective = keptEffective[i];
  setCapabilities(data);
}
