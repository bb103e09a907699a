/*
 * Runs the radio's command-line tools, finds and signals their processes, and extracts hardware
 * addresses from ifconfig's output. Signals go through the process search, and the address file is
 * built in memory and then replaced whole.
 */
#include "radio_tools.h"

#include "atomic_file.h"
#include "process_scan.h"
#include "zorvik_logger.h"

#include <signal.h>

#include <cstring>

namespace radio {

const char kWifiMacFile[] = "/tmp/wifimac";

namespace {

// One line of grep's output after sed squeezed its blanks, as cut takes it:
// a line without the separator whole, else its fifth field or nothing.
std::string fifthField(const std::string& line) {
    std::string squeezed;
    for (char c : line) {
        // Runs of blanks shrink to one, but a leading blank stays and makes the first field empty,
        // as cut would count it.
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
    }
    if (squeezed.find(' ') == std::string::npos) return squeezed;
    size_t start = 0;
    // Four separators are skipped to reach field five. In "wlan0 Link encap:Ethernet HWaddr
    // <address>" that is the address.
    for (int field = 1; field < 5; ++field) {
        start = squeezed.find(' ', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    // Without a further blank, find gives npos and substr takes the rest of the line.
    return squeezed.substr(start, squeezed.find(' ', start) - start);
}

}  // namespace

void runLine(const ToolLine& line) { runTool(line); }

void startDaemon(const ToolLine& line) { startDetachedTool(line); }

int findProgram(const char* name) {
    const int pid = process_scan::findProcess(0, [name](const std::string& program) {
        const size_t slash = program.rfind('/');
        // Compares the whole last component: "/usr/sbin/hostapd" matches "hostapd", while
        // "hostapd_cli" does not.
        return program.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, name) == 0;
    });
    return pid > 0 ? pid : -1;
}

int signalProgram(const char* who, const char* name, int sig) {
    const int pid = findProgram(name);
    tprintf("%s kill %s %d\n", who, name, pid);
    // The test matters because kill with pid -1 would signal every process the caller may signal.
    if (pid > 0) kill(pid, sig);
    return pid;
}

std::string hardwareAddressLines(const std::string& ifconfigOutput) {
    std::string out;
    size_t start = 0;
    while (start < ifconfigOutput.size()) {
        size_t end = ifconfigOutput.find('\n', start);
        if (end == std::string::npos) end = ifconfigOutput.size();
        const std::string line = ifconfigOutput.substr(start, end - start);
        if (line.find("HWaddr") != std::string::npos) out += fifthField(line) + "\n";
        start = end + 1;
    }
    return out;
}

void writeWifiMac() {
    std::string output;
    captureTool({"ifconfig"}, output);
    const std::string lines = hardwareAddressLines(output);
    // With no HWaddr line the file is still replaced, by an empty one.
    if (replaceFileContent(kWifiMacFile, lines.data(), lines.size(), 0644) != 0) {
        tprintf("write %s fail: %s\n", kWifiMacFile, strerror(errno));
    }
}

}  // namespace radio
