// Diagnostic lines of the system's programs and libraries: to the system
// log under the process's kernel name, or to standard output.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Identity used for the system log; empty until initLogger(non-zero).
extern char procname[64];

// 0 sends tprintf to standard output (the default), non-zero to the
// system log at facility user, priority debug, with the process id.
void initLogger(int tosyslog);

// printf-style; the caller supplies the line feed. For the system log the
// line is queued and sent by a writer thread soon after, in order; every
// line queued is sent before the process exits normally (exit, or the end
// of main).
void tprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Waits until every line logged so far has been handed to the system log.
void flushLogger(void);

// Time of day in milliseconds. Follows the wall clock: it jumps when the
// system time is set, so it is no measure of elapsed time across a clock change.
unsigned long systemms(void);

#ifdef __cplusplus
}
#endif
