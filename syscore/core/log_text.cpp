/*
 * Copies text byte by byte, escaping as it goes; bytes from 0x80 up pass unchanged, so UTF-8 stays
 * whole.
 */
#include "log_text.h"

#include <cstdio>

std::string logSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative from 0x80 up and would then pass for a control character.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}
