#include "zorvik_logger.h"

#include <sys/time.h>
#include <syslog.h>
#include <unistd.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
char procname[64];
}

namespace {

int sToSyslog = 0;

// Reads the kernel's name of process pid; dest keeps its content when the
// name cannot be read.
void getProcName(int pid, char* dest, int size) {
    char path[128];
    snprintf(path, sizeof path, "/proc/%d/comm", pid);
    FILE* file = fopen(path, "r");
    if (!file) return;
    // The line reader's limit of size - 1 keeps at most size - 2 characters.
    char line[64];
    int limit = size - 1 < static_cast<int>(sizeof line) ? size - 1 : static_cast<int>(sizeof line);
    if (limit > 1 && fgets(line, limit, file)) {
        size_t len = strlen(line);
        if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
        memcpy(dest, line, strlen(line) + 1);
    }
    fclose(file);
}

void closeSyslogAtExit() { closelog(); }

}  // namespace

extern "C" void initLogger(int tosyslog) {
    sToSyslog = tosyslog;
    if (!tosyslog) return;
    getProcName(getpid(), procname, sizeof procname);
    // Named outright: this C library takes facility 0 as kernel, not user.
    openlog(procname, LOG_PID, LOG_USER);
    atexit(closeSyslogAtExit);
}

extern "C" void tprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (sToSyslog)
        vsyslog(LOG_DEBUG, format, args);
    else
        vprintf(format, args);
    va_end(args);
}

extern "C" unsigned long systemms(void) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<unsigned long>(now.tv_sec) * 1000UL + static_cast<unsigned long>(now.tv_usec) / 1000UL;
}
