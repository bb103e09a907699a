/*
 * Formats a message into a 1024-byte stack buffer, so text beyond 1023 characters is cut before
 * log.write gets it.
 */
#include "seams.h"

#include <cstdarg>
#include <cstdio>

namespace powerwatch {

void logf(Log& log, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log.write(text);
}

}  // namespace powerwatch
