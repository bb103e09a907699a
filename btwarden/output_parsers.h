// Readers of the Bluetooth client's and l2ping's output texts.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "device_info.h"

// Drops the spaces at the start, then the line feeds and then the carriage
// returns at the end of a field's text, in place (logged).
void trimstr(char* field, size_t size);
std::string trimmedText(std::string_view text);

// True when a name holds an address written with hyphens, the name the
// stack shows for a device that has not told its own yet.
bool macAddrName(const char* name);

// Reads "bluetoothctl info" output: true when the device `addr` is
// connected, paired and trusted. `icon` and `name` get what it shows.
bool checkAddrConn(FILE* stream, const std::string& addr, std::string& icon, std::string& name);

// Reads "bluetoothctl connect" output: true when it names `addr` and says
// "Connection successful". `icon` and `name` get what it shows.
bool parseBTConnResult(FILE* stream, const std::string& addr, std::string& icon, std::string& name);

// Reads l2ping output: 1 when the one ping came back, else 0.
int parsePingResult(FILE* stream);

// One line of "bluetoothctl devices" ("Device <addr> <name>"): fills
// `record` and returns true when the line carries a device address.
bool parseDeviceListLine(std::string_view line, device_info_t& record);

// The address that follows `marker` on a line, when the text there has the
// address form; empty otherwise. `rest` gets the text after it.
std::string_view addressAfter(std::string_view line, std::string_view marker, std::string_view* rest = nullptr);
