// hostapd's "/etc/wifi/hostapd.conf" as the hotspot page reads and edits
// it: one key=value setting a line, of which only the lines of one key
// change, byte for byte.
#pragma once

#include <string>

extern const char kHostapdConf[];  // "/etc/wifi/hostapd.conf"

// The rest of the first line that begins with key and "="; empty when the
// file does not open (logged) or has no such line.
std::string getkeyvalue(const std::string& file, const std::string& key);

// The bytes a value of key may have: an "ssid" 1 to 32, a
// "wpa_passphrase" 8 to 63, any other key any number.
struct HotspotValueLength {
    size_t least, most;
};
HotspotValueLength hotspotValueLength(const std::string& key);

// Whether hostapd can start with this value of key: no control character,
// and a length as above.
bool hotspotValueAcceptable(const std::string& key, const std::string& value);

// What the keyboard shows of a value too short or too long: its length and
// the bound it misses, "3/8" for a passphrase of 3 characters, "64/63" for
// one of 64. Empty for a length that is accepted.
std::string hotspotLengthNotice(const std::string& key, const std::string& value);

// The text with every line that begins with key, "=" and at least one more
// character replaced by key=value, every other byte as it was; how many
// lines were replaced goes to *replaced.
std::string replaceKeyLines(const std::string& text, const std::string& key, const std::string& value, int* replaced);

// Rewrites file with key's lines set to value, keeping its mode. -1, with
// the file untouched, when the value is not acceptable, no line was
// replaced or the file cannot be read or replaced.
int writeHotspotValue(const std::string& file, const std::string& key, const std::string& value);
