// The radio's outside tools: fixed lines run from argument vectors, the
// lines a shell would end with "&" started detached, signals sent by pid to
// a process whose program is exactly the tool, and the interfaces' hardware
// addresses from ifconfig into "/tmp/wifimac".
#pragma once

#include "wpa_cli.h"  // ToolLine

#include <string>

namespace radio {

extern const char kWifiMacFile[];  // "/tmp/wifimac"

// Runs the line and waits for it; its status is not looked at.
void runLine(const ToolLine& line);
// Starts the line as a daemon that nobody collects.
void startDaemon(const ToolLine& line);

// Pid of a process whose program (the last component of its first
// argument) is exactly name; -1 when none runs.
int findProgram(const char* name);
// Sends sig to that process and logs "<who> kill <name> <pid>"; the pid,
// -1 when none ran (nothing is sent then).
int signalProgram(const char* who, const char* name, int sig);

// What "ifconfig | grep HWaddr | sed 's/[ ]\+/ /g' | cut -d' ' -f5" prints
// for this ifconfig output.
std::string hardwareAddressLines(const std::string& ifconfigOutput);
// Writes the addresses of the interfaces ifconfig lists into the file.
void writeWifiMac();

}  // namespace radio
