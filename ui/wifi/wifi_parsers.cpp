/*
 * Turns the text wpa_cli prints into WPA_MSG and WIFI_ITEM records. A status text is searched key
 * by key, while scan and saved lists are cut into lines and then into tab-separated columns, one
 * record a line. SSIDs from all three kinds of text are decoded and bounded the same way, so names
 * can be compared across them. Scan lines also read the last stored sample to mark the connected
 * network, so that sample must be stored before a scan is parsed. The list parsers write into the
 * caller's array, which needs room for kWifiListMax items.
 */
#include "wifi_parsers.h"

#include "zorvik_logger.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes of a line beyond this are ignored when it is split, tabs included.
constexpr size_t kLineMax = 2047;

// Copies at most size - 1 bytes and ends them.
void copyBounded(char* field, size_t size, const std::string& value) {
    // size must be at least 1, as 0 - 1 would wrap round to a huge bound. A 40-byte value for a
    // 24-byte field is copied as 23 bytes and the NUL.
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    memcpy(field, value.data(), n);
    field[n] = '\0';
}

int decimal(const std::string& text, int unreadable) {
    const char* start = text.c_str();
    char* end = nullptr;
    long value = strtol(start, &end, 10);
    // No number at the start, as in "weak": the caller chooses what that means. Text after a
    // number is ignored, so "12:34" reads as 12.
    if (end == start) return unreadable;
    // Where long is wider than int, a bare cast could turn a huge number into a small or negative
    // one, so it is held at the limits instead.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The SSID's escapes decoded first, so a long escaped name is cut only
// once it has its real length, then bounded by the record's field.
void storeSsid(char (&field)[64], std::string raw) {
    rxSsidFixUnicode(&raw[0], static_cast<int>(raw.size()));
    // Decoding shortens the characters but not the string's own size, so the leftover bytes are
    // cut at the NUL. A decoded \x00 ends the name there too.
    raw.resize(strlen(raw.c_str()));
    copyBounded(field, sizeof field, raw);
}

// Where the value of key starts, or null. A line key counts only at the
// start of a line, the text's first line included.
const char* findValue(const char* text, const char* key, bool atLineStart) {
    size_t length = strlen(key);
    for (const char* at = strstr(text, key); at; at = strstr(at + 1, key)) {
        // The test for the text's start comes first, so the byte before the text is not read. For
        // id= the match inside bssid= follows an s and is passed over.
        if (!atLineStart || at == text || at[-1] == '\n') return at + length;
    }
    return nullptr;
}

// The value up to white space, or, for a whole-line value, up to the line end.
bool readValue(const char* text, const char* key, bool atLineStart, bool wholeLine, std::string& value) {
    // When the key is missing, value keeps what it held before, so callers must check the result.
    // A key with nothing behind it succeeds with an empty value.
    const char* start = findValue(text, key, atLineStart);
    if (!start) return false;
    // A carriage return ends a whole-line value too, but spaces stay, also at either end. The cast
    // is needed because isspace is undefined for negative chars, which UTF-8 bytes can be.
    const char* end = start;
    while (*end && *end != '\n' && *end != '\r' && (wholeLine || !isspace(static_cast<unsigned char>(*end)))) ++end;
    value.assign(start, end);
    return true;
}

int stageOf(const std::string& state) {
    static const struct {
        const char* state;
        int stage;
    } kStages[] = {
        {"COMPLETED", WIFI_STAGE_CONNECTED},
        {"INACTIVE", WIFI_STAGE_IDLE},
        {"SCANNING", WIFI_STAGE_CONNECTING},
        {"4WAY_HANDSHAKE", WIFI_STAGE_4WAY_HANDSHAKE},
    };
    for (const auto& entry : kStages) {
        if (state == entry.state) return entry.stage;
    }
    return WIFI_STAGE_NONE;
}

// Columns of a line at tabs; empty ones are dropped unless keepEmpty.
std::vector<std::string> columns(const char* line, bool keepEmpty) {
    std::string text(line, strnlen(line, kLineMax));
    std::vector<std::string> found;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        std::string column = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // After a trailing tab the rest is an empty column. With keepEmpty even an empty line
        // yields one column, which lineToWifiSavedItem relies on.
        if (keepEmpty || !column.empty()) found.push_back(column);
        if (tab == std::string::npos) return found;
        start = tab + 1;
    }
}

// Calls take(line) for each non-empty line of text; stops when it returns false.
template <typename Take>
void forEachLine(const char* text, const char* breaks, Take take) {
    while (*text) {
        size_t length = strcspn(text, breaks);
        if (length > 0 && !take(std::string(text, length))) return;
        text += length;
        // Steps over one break character but not over the final NUL. Between \r and \n this leaves
        // an empty line, which is skipped.
        if (*text) ++text;
    }
}

}  // namespace

// Works in place: four characters become one byte, so the write position does not overtake the
// read position.
void rxSsidFixUnicode(char* text, int len) {
    int in = 0, out = 0;
    while (in < len) {
        if (text[in] == '\\' && in + 3 < len && text[in + 1] == 'x' &&
            isxdigit(static_cast<unsigned char>(text[in + 2])) && isxdigit(static_cast<unsigned char>(text[in + 3]))) {
            char hex[3] = {text[in + 2], text[in + 3], '\0'};
            text[out++] = static_cast<char>(strtol(hex, nullptr, 16));
            in += 4;
        } else {
            text[out++] = text[in++];
        }
    }
    // When no escape was decoded this writes at text[len], so the buffer needs len + 1 bytes. With
    // a len of 0 nothing is written.
    if (len > 0) text[out] = '\0';
}

WPA_MSG parseWpaStatus(const char* text) {
    // Fields whose key is missing stay zero, so an empty text gives an all-zero sample.
    WPA_MSG msg{};
    std::string value;
    if (readValue(text, "wpa_state=", false, false, value)) msg.stage = stageOf(value);
    if (readValue(text, "ip_address=", false, false, value)) copyBounded(msg.ipaddr, sizeof msg.ipaddr, value);
    // ssid= and id= must begin a line because the bssid line contains both; the name runs to the
    // line end so that "My Net" is not cut at its space.
    if (readValue(text, "ssid=", true, true, value)) storeSsid(msg.ssid, value);
    if (readValue(text, "id=", true, false, value)) msg.id = decimal(value, 0);
    if (readValue(text, "RSSI=", false, false, value)) msg.sig.rssi = decimal(value, 0);
    if (readValue(text, "LINKSPEED=", false, false, value)) msg.sig.speed = decimal(value, 0);
    if (readValue(text, "NOISE=", false, false, value)) msg.sig.noice = decimal(value, 0);
    if (readValue(text, "FREQUENCY=", false, false, value)) msg.sig.freq = decimal(value, 0);
    return msg;
}

int lineToWifiScanItem(const char* line, WIFI_ITEM* out) {
    std::vector<std::string> found = columns(line, false);
    *out = WIFI_ITEM{};
    if (found.size() > 0) copyBounded(out->bssid, sizeof out->bssid, found[0]);
    if (found.size() > 1) out->msg.sig.freq = decimal(found[1], 0);
    // Keeps an unreadable signal apart from a missing column, which leaves 0.
    if (found.size() > 2) out->msg.sig.rssi = decimal(found[2], -127);
    if (found.size() > 3) {
        copyBounded(out->flags, sizeof out->flags, found[3]);
        out->locked = strstr(out->flags, "WPA") || strstr(out->flags, "WEP") ? 1 : 0;
    }
    if (found.size() > 4) {
        storeSsid(out->msg.ssid, found[4]);
        WPA_MSG sample = readWpaMsg();
        // Both names have been through storeSsid, so an escaped one compares by its decoded bytes.
        // Without a sampled name nothing is marked.
        out->connected = sample.ssid[0] && strcmp(sample.ssid, out->msg.ssid) == 0 ? 1 : 0;
    }
    return static_cast<int>(found.size());
}

int lineToWifiSavedItem(const char* line, WIFI_ITEM* out) {
    std::vector<std::string> found = columns(line, true);
    *out = WIFI_ITEM{};
    out->msg.id = decimal(found[0], 0);
    if (found.size() > 1 && !found[1].empty()) storeSsid(out->msg.ssid, found[1]);
    if (found.size() > 3 && !found[3].empty()) {
        // The bracket is matched too, so [TEMP-DISABLED] sets no status; if both flags were
        // present, [CURRENT] would win.
        if (found[3].find("[CURRENT]") != std::string::npos) {
            out->msg.status = 3;
        } else if (found[3].find("[DISABLED]") != std::string::npos) {
            out->msg.status = 4;
        }
    }
    return static_cast<int>(found.size());
}

int parseWifiScanList(const char* text, WIFI_ITEM items[kWifiListMax]) {
    for (int i = 0; i < kWifiListMax; ++i) items[i] = WIFI_ITEM{};
    int count = 0;
    forEachLine(text, "\r\n", [&](const std::string& line) {
        WIFI_ITEM item;
        lineToWifiScanItem(line.c_str(), &item);
        // Returning true only moves on to the next line. The heading ends here as well, since it
        // has no tabs and so no name.
        if (!item.msg.ssid[0]) return true;
        for (int i = 0; i < count; ++i) {
            if (strcmp(items[i].msg.ssid, item.msg.ssid) == 0) return true;
        }
        items[count++] = item;
        // Stops the walk once the last slot is filled, which keeps the next items[count++] inside
        // the array.
        return count < kWifiListMax;
    });
    return count;
}

int parseWifiSavedList(const char* text, WIFI_ITEM items[kWifiListMax]) {
    tprintf("=========== rx_wifi_parse_saved_list\n");
    for (int i = 0; i < kWifiListMax; ++i) items[i] = WIFI_ITEM{};
    int count = 0;
    // Just \n separates lines here, so a \r would stay in the last column; the flags are searched
    // for and not compared whole, so they would still be found.
    forEachLine(text, "\n", [&](const std::string& line) {
        tprintf("%s\n", line.c_str());
        WIFI_ITEM item;
        int found = lineToWifiSavedItem(line.c_str(), &item);
        // Four columns are required even if the last is empty: "3\tCafe\tany\t" is kept,
        // "1\tOld\tany" is not. Names are not compared, so repeats stay.
        if (item.msg.ssid[0] && found > 3) items[count++] = item;
        return count < kWifiListMax;
    });
    return count;
}
