/*
 * Checks text before it becomes part of a URL or path, and cuts text to fit fixed-size fields. The
 * checks accept listed ASCII characters and refuse the rest, so slashes, blanks and control
 * characters fail in a plain name.
 */
#include "store_values.h"

#include "utf8text.h"

#include <cstring>

namespace {

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isNameChar(char c) { return isLetterOrDigit(c) || c == '.' || c == '_' || c == '+' || c == '-'; }

bool isHostChar(char c) { return isLetterOrDigit(c) || c == '.' || c == '-' || c == '_'; }

bool isPort(std::string_view digits) {
    // Five digits at most keep the sum at 99999 or below, so it can't overflow before the range
    // test; "65536" is then refused.
    if (digits.empty() || digits.size() > 5) return false;
    long port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

}  // namespace

bool isPlainName(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

bool isServerValue(std::string_view value) {
    if (value.empty() || value.size() > kMaxServerValue) return false;
    size_t hostEnd = 0;
    while (hostEnd < value.size() && isHostChar(value[hostEnd])) ++hostEnd;
    // A host starts like a name, never like an option or a dot.
    if (hostEnd == 0 || !isLetterOrDigit(value[0])) return false;
    size_t pos = hostEnd;
    if (pos < value.size() && value[pos] == ':') {
        // For "host:8080/a" pos is 4 and portEnd is 9, so isPort gets "8080" and the path check
        // goes on from the slash. "host:" leaves an empty port and is refused.
        size_t portEnd = value.find('/', pos);
        if (portEnd == std::string_view::npos) portEnd = value.size();
        if (!isPort(value.substr(pos + 1, portEnd - pos - 1))) return false;
        pos = portEnd;
    }
    if (pos == value.size()) return true;
    if (value[pos] != '/') return false;
    for (++pos; pos < value.size(); ++pos)
        if (value[pos] != '/' && !isNameChar(value[pos])) return false;
    return true;
}

// With width 4, "ab" followed by a two-byte character is stored as "ab", because that character
// would end at 4 and only 3 bytes are free before the NUL. A width of 0 writes nothing, and bytes
// after the NUL keep their old content.
void copyField(char* field, size_t width, std::string_view text) {
    if (width == 0) return;
    size_t length = 0;
    while (length < text.size()) {
        size_t next = length + utf8text::widthAt(text, length);
        if (next > width - 1) break;
        length = next;
    }
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}
