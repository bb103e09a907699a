// The announcement of a game this console hosts: "/tmp/host_msg", one
// compact JSON object with the keys in the hall's order, written whole at a
// hosted launch. A sender outside the system puts it on the network.
#pragma once

constexpr char kHostFile[] = "/tmp/host_msg";

// The launch hooks' createHostFile: wlan0's address (the last "inet" of
// `ip addr show wlan0`), the ROM path and the icon path made relative to
// the card. No file, -1, when ip fails or shows no address, or the ROM is
// off the card; an icon off the card (or none, and no thumbnail) is
// announced as "". 0 when the file was replaced.
int createHostFile(const char* label, const char* rompath, const char* iconpath, int gametype, const char* gamelabel);
