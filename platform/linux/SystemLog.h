#pragma once

// A line for the system log (syslog, tagged "vestrel"), also written to standard error as the
// platform glue of the original wrote its lines.
void systemLog(const char *format, ...) __attribute__((format(printf, 1, 2)));
