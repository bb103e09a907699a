// hostapd's "/etc/wifi/hostapd.conf" as the hotspot page reads and edits
// it: one key=value setting a line, of which only the lines of one key
// change, byte for byte.
#pragma once

#include <string>

extern const char kHostapdConf[];  // "/etc/wifi/hostapd.conf"

// The rest of the first line that begins with key and "="; empty when the
// file does not open (logged) or has no such line.
std::string getkeyvalue(const std::string& file, const std::string& key);

// Whether hostapd can start with this value of key: no control character,
// an "ssid" of 1 to 32 bytes, a "wpa_passphrase" of 8 to 63.
bool hotspotValueAcceptable(const std::string& key, const std::string& value);

// The text with every line that begins with key, "=" and at least one more
// character replaced by key=value, every other byte as it was; how many
// lines were replaced goes to *replaced.
std::string replaceKeyLines(const std::string& text, const std::string& key, const std::string& value, int* replaced);

// Rewrites file with key's lines set to value, keeping its mode. -1, with
// the file untouched, when the value is not acceptable, no line was
// replaced or the file cannot be read or replaced.
int writeHotspotValue(const std::string& file, const std::string& key, const std::string& value);
