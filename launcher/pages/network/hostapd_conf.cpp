/*
 * Reads and changes single settings in hostapd's key=value file. Lookups take the first line that
 * starts with the key, while a write goes through a length and character check, a rewrite of the
 * text in memory and then a replacement of the whole file. The limits live in one function, which
 * both the check and the keyboard's notice use, so the two cannot disagree. Nothing is cached:
 * each call opens the file anew.
 */
#include "hostapd_conf.h"

#include "atomic_file.h"
#include "file_reader.h"
#include "zorvik_logger.h"

#include <sys/stat.h>

#include <cstdint>

const char kHostapdConf[] = "/etc/wifi/hostapd.conf";

namespace {

bool hasControlCharacter(const std::string& value) {
    for (char c : value) {
        // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
        // signed and would count as control characters.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

bool beginsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string getkeyvalue(const std::string& file, const std::string& key) {
    std::string text;
    if (readWholeFile(file.c_str(), SIZE_MAX, &text) != 0) {
        tprintf("opening %s fail\n", file.c_str());
        return "";
    }
    const std::string prefix = key + "=";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The key must stand at the start of the line, so "ssid" does not match
        // "ignore_broadcast_ssid=0". For "ssid=Zed" at 0, the prefix is 5 long and end is 8, which
        // leaves the 3 bytes of "Zed".
        if (text.compare(start, prefix.size(), prefix) == 0 && start + prefix.size() <= end)
            return text.substr(start + prefix.size(), end - start - prefix.size());
        start = end + 1;
    }
    return "";
}

HotspotValueLength hotspotValueLength(const std::string& key) {
    // hostapd counts both in bytes.
    if (key == "ssid") return {1, 32};
    if (key == "wpa_passphrase") return {8, 63};
    // npos is the largest size_t, so the upper comparison cannot fail for other keys.
    return {0, std::string::npos};
}

bool hotspotValueAcceptable(const std::string& key, const std::string& value) {
    const HotspotValueLength length = hotspotValueLength(key);
    return !hasControlCharacter(value) && value.size() >= length.least && value.size() <= length.most;
}

// Looks at the length alone: a value refused just for a control character gets an empty notice.
std::string hotspotLengthNotice(const std::string& key, const std::string& value) {
    const HotspotValueLength length = hotspotValueLength(key);
    if (value.size() < length.least) return std::to_string(value.size()) + "/" + std::to_string(length.least);
    if (value.size() > length.most) return std::to_string(value.size()) + "/" + std::to_string(length.most);
    return "";
}

std::string replaceKeyLines(const std::string& text, const std::string& key, const std::string& value, int* replaced) {
    const std::string prefix = key + "=";
    std::string out;
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = text.size();
        const std::string line = text.substr(start, end - start);
        // A line with nothing after "=" is copied and not counted, so an empty setting cannot be
        // filled in through here.
        if (beginsWith(line, prefix) && line.size() > prefix.size()) {
            out += prefix + value;
            ++count;
        } else {
            out += line;
        }
        // A last line without a newline stays without one.
        if (!lastLine) out += '\n';
        start = end + 1;
    }
    if (replaced) *replaced = count;
    return out;
}

int writeHotspotValue(const std::string& file, const std::string& key, const std::string& value) {
    // Comes before the file is opened: a newline in the value would otherwise add a setting line
    // of its own to the file.
    if (!hotspotValueAcceptable(key, value)) {
        tprintf("refused a %s value for %s\n", key.c_str(), file.c_str());
        return -1;
    }
    struct stat info;
    std::string text;
    if (readWholeFile(file.c_str(), SIZE_MAX, &text, &info) != 0) {
        tprintf("opening %s fail\n", file.c_str());
        return -1;
    }
    int replaced = 0;
    const std::string rewritten = replaceKeyLines(text, key, value, &replaced);
    // A missing key is an error and is not appended. Writing the value already there counts as a
    // replacement and succeeds.
    if (replaced == 0) {
        tprintf("no %s line in %s\n", key.c_str(), file.c_str());
        return -1;
    }
    // The mask drops the file type bits from st_mode and keeps the permissions: 0100644 becomes
    // 0644.
    if (replaceFileContent(file.c_str(), rewritten.data(), rewritten.size(), info.st_mode & 07777) != 0) {
        tprintf("rewriting %s fail\n", file.c_str());
        return -1;
    }
    return 0;
}
