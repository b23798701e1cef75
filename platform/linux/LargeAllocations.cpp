#include "platform/linux/LargeAllocations.h"

#include <malloc.h>

void returnLargeAllocationsToSystem() {
  // Setting the threshold also turns off its moving up.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
}
