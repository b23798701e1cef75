/*
 * Ignores SIGXFSZ before lowering the soft limit, and restores the limit before the signal's
 * handling; the hard limit stays unchanged.
 */
#include "support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &keptAction);
  getrlimit(RLIMIT_FSIZE, &kept);
  rlimit limit{bytes, kept.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &kept);
  sigaction(SIGXFSZ, &keptAction, nullptr);
}
