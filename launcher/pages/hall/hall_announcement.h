// A host announcement of the LAN game hall: one JSON object per datagram
// (and the host file "/tmp/host_msg"). The listener and the page read it
// through this one check, so both see the same values: the localised
// lookup of each of the six keys, then the forms a value must have before
// it becomes a path, a URL or a launch line.
#pragma once

#include <cjson/cJSON.h>

#include <string>

constexpr int kHallPort = 13588;
// The SD card root that the announced paths are relative to.
constexpr char kCardRoot[] = "/mnt/SDCARD/";

struct HallAnnouncement {
    std::string label;
    std::string iconpath;  // relative to kCardRoot
    std::string rompath;   // relative to kCardRoot
    std::string hostip;    // dotted IPv4
    int gametype = -1;     // -1 when absent or not a number
    bool hasGamelabel = false;
    std::string gamelabel;
};

// Four decimal numbers from 0 to 255 joined by dots, nothing more.
bool isDottedIPv4(const std::string& text);
// A path that stays below the card and is safe between double quotes:
// relative, no ".." component, no control character, none of " \ $ `.
bool isCardRelativePath(const std::string& text);

// Reads and checks one announcement: true when label, iconpath, rompath
// and hostip are strings of the right forms (gamelabel and gametype may be
// absent), false when it makes no row.
bool readAnnouncement(const cJSON* object, HallAnnouncement& out);
