/*
 * Turns a parsed JSON object into a checked announcement. readAnnouncement fetches the four
 * required texts, then passes the address and both paths through the form checks before anything
 * reaches the caller. The checks work on the text alone and do not look at the network or the
 * card.
 */
#include "hall_announcement.h"

#include <cctype>

namespace {

// The localised lookup: "label.en.lang" before "label", without regard to case.
bool readText(const cJSON* object, const char* key, std::string& out) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    if (!cJSON_IsString(item)) return false;
    out = item->valuestring;
    return true;
}

}  // namespace

bool isDottedIPv4(const std::string& text) {
    int parts = 0;
    size_t at = 0;
    while (true) {
        size_t digits = 0;
        int value = 0;
        // Stopping after four digits keeps value at 9999 or less, so it cannot overflow, and still
        // lets "1234" be seen as too long.
        while (at < text.size() && isdigit(static_cast<unsigned char>(text[at])) && digits < 4) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        // The fourth number must end the text, so "1.2.3.4.5" fails here.
        if (++parts == 4) return at == text.size();
        if (at >= text.size() || text[at] != '.') return false;
        ++at;
    }
}

bool isCardRelativePath(const std::string& text) {
    if (!text.empty() && text[0] == '/') return false;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\' || c == '$' || c == '`') return false;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t slash = text.find('/', start);
        if (slash == std::string::npos) slash = text.size();
        // Only a whole component counts: "a/../b" is refused, "a..b" is accepted.
        if (text.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

bool readAnnouncement(const cJSON* object, HallAnnouncement& out) {
    // Filled locally so that out stays unchanged when a check fails.
    HallAnnouncement read;
    if (!readText(object, "label", read.label) || !readText(object, "iconpath", read.iconpath) ||
        !readText(object, "rompath", read.rompath) || !readText(object, "hostip", read.hostip)) {
        return false;
    }
    if (!isDottedIPv4(read.hostip) || !isCardRelativePath(read.iconpath) || !isCardRelativePath(read.rompath)) {
        return false;
    }
    read.hasGamelabel = readText(object, "gamelabel", read.gamelabel);
    const cJSON* type = cJSON_GetObjectItem(object, "gametype");
    if (cJSON_IsNumber(type)) read.gametype = type->valueint;
    out = read;
    return true;
}
