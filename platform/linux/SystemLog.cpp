/*
 * Formats the message once into a fixed buffer, cut at 2047 bytes, and sends that line to both
 * outputs.
 */
#include "platform/linux/SystemLog.h"

#include <cstdarg>
#include <cstdio>
#include <syslog.h>

void systemLog(const char *format, ...) {
  char line[2048];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  openlog("vestrel", LOG_PID, LOG_USER);
  syslog(LOG_NOTICE, "%s", line);
  std::fprintf(stderr, "%s\n", line);
}
