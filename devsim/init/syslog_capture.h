// Listens where the C library's syslog() sends (/dev/log) and appends one
// record per message to a file, in the format devsim/README.md gives.
#pragma once

#include <string>

namespace devsim {

// One message as the C library sends it: "<PRI>Mmm dd hh:mm:ss TAG: text",
// TAG being "ident[pid]" or "ident".
struct SyslogMessage {
    int facility = 1;  // user
    int priority = 6;  // info
    std::string ident;
    long pid = 0;  // from TAG, else the sender's
    std::string text;
};

// Parses one datagram; the sender's pid stands in for a TAG without one.
SyslogMessage parseSyslogDatagram(const std::string& datagram, long senderPid);

// The record line (with its line end) for a message.
std::string formatSyslogRecord(const SyslogMessage& msg);

class SyslogCapture {
public:
    SyslogCapture() = default;
    SyslogCapture(const SyslogCapture&) = delete;
    SyslogCapture& operator=(const SyslogCapture&) = delete;
    ~SyslogCapture();

    // Binds the socket at `socketPath` and opens `recordPath` for appending.
    int open(const std::string& socketPath, const std::string& recordPath);
    int fd() const { return mSock; }
    // Records every message waiting on the socket.
    void drain();

private:
    int mSock = -1;
    int mOut = -1;
};

}  // namespace devsim
