/*
 * Reduces a printf format to a string naming the arguments its conversions read, and calls two
 * formats interchangeable when these strings are equal.
 */
#include "text_format.h"

#include <cstring>

namespace text_format {

std::string signature(const char* format) {
    std::string found;
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        // Flags, width, precision and argument positions up to the letter.
        while (*p && strchr("-+ #0123456789.*$'I", *p)) {
            if (*p == '*' || *p == '$') found += *p;
            ++p;
        }
        while (*p && strchr("hlLqjzt", *p)) found += *p++;
        // Stops on the terminator, as the loop's own ++p would otherwise step past it.
        if (!*p) break;
        found += *p;
        found += ' ';
    }
    return found;
}

bool sameArguments(const char* builtIn, const char* translated) { return signature(builtIn) == signature(translated); }

}  // namespace text_format
