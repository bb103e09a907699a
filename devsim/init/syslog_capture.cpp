/*
 * Collects syslog messages from a Unix datagram socket and appends each as one tab-separated line
 * to a record file. open() sets up both ends and has to succeed before drain() is called. drain()
 * takes what is waiting without blocking, so it suits a poll loop, and passes each datagram
 * through parseSyslogDatagram() and formatSyslogRecord().
 */
#include "syslog_capture.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace devsim {

namespace {

// Indexed by the facility number, 0 to 23, so the order must not change.
const char* const kFacilities[] = {"kern",   "user",   "mail",     "daemon", "auth",   "syslog", "lpr",    "news",
                                   "uucp",   "cron",   "authpriv", "ftp",    "ntp",    "audit",  "alert",  "clock",
                                   "local0", "local1", "local2",   "local3", "local4", "local5", "local6", "local7"};
const char* const kPriorities[] = {"emerg", "alert", "crit", "err", "warning", "notice", "info", "debug"};

// Checks the length first, so the fixed positions below can be read without leaving the string.
bool isTimestamp(const std::string& s, size_t at) {
    // "Mmm dd hh:mm:ss "
    if (s.size() < at + 16) return false;
    return std::isalpha(static_cast<unsigned char>(s[at])) && s[at + 3] == ' ' && s[at + 6] == ' ' &&
           s[at + 9] == ':' && s[at + 12] == ':' && s[at + 15] == ' ';
}

void appendEscaped(std::string& out, const std::string& in) {
    for (char c : in) {
        switch (c) {
            // The backslash is escaped as well, or a written \t could not be told from a tab. Raw
            // tabs and newlines would break the record into wrong fields or lines.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

// For example "<30>Jan  2 03:04:05 foo[42]: hi" gives facility 3 and priority 6 (30 = 3 * 8 + 6),
// ident "foo", pid 42 and text "hi". A part that does not match is skipped over and stays in the
// text.
SyslogMessage parseSyslogDatagram(const std::string& d, long senderPid) {
    SyslogMessage msg;
    msg.pid = senderPid;
    size_t at = 0;
    if (!d.empty() && d[0] == '<') {
        size_t close = d.find('>');
        // Allows one to three characters between the brackets.
        if (close != std::string::npos && close > 1 && close < 5) {
            int pri = std::atoi(d.substr(1, close - 1).c_str());
            msg.facility = pri >> 3;
            msg.priority = pri & 7;
            at = close + 1;
        }
    }
    if (isTimestamp(d, at)) at += 16;
    size_t colon = d.find(": ", at);
    size_t space = d.find(' ', at);
    // A tag has no space before its colon. "cannot open: x" therefore stays whole as text.
    if (colon != std::string::npos && (space == std::string::npos || space >= colon)) {
        std::string tag = d.substr(at, colon - at);
        size_t open = tag.rfind('[');
        if (open != std::string::npos && tag.back() == ']') {
            // The pid in the tag replaces the sender's. atol stops at the closing bracket.
            msg.pid = std::atol(tag.substr(open + 1).c_str());
            tag.resize(open);
        }
        msg.ident = tag;
        at = colon + 2;
    }
    msg.text = d.substr(at);
    return msg;
}

std::string formatSyslogRecord(const SyslogMessage& msg) {
    std::string line;
    // Three digits reach 999, which is facility 124, so numbers beyond the table are written as
    // digits.
    bool knownFacility = msg.facility >= 0 && msg.facility < 24;
    line += knownFacility ? kFacilities[msg.facility] : std::to_string(msg.facility);
    line += '\t';
    line += kPriorities[msg.priority & 7];
    line += '\t';
    line += std::to_string(msg.pid);
    line += '\t';
    appendEscaped(line, msg.ident);
    line += '\t';
    appendEscaped(line, msg.text);
    line += '\n';
    return line;
}

SyslogCapture::~SyslogCapture() {
    if (mSock >= 0) close(mSock);
    if (mOut >= 0) close(mOut);
}

int SyslogCapture::open(const std::string& socketPath, const std::string& recordPath) {
    mSock = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mSock < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path needs room for its NUL too.
    if (socketPath.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // bind fails if the path already exists.
    unlink(socketPath.c_str());
    if (bind(mSock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    // Sending needs write permission on the socket file, and the umask may have removed it for
    // other users.
    chmod(socketPath.c_str(), 0666);
    int on = 1;
    // Makes the kernel attach the sender's pid, which drain() reads.
    setsockopt(mSock, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
    int size = 1 << 20;
    setsockopt(mSock, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    mOut = ::open(recordPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return mOut < 0 ? -1 : 0;
}

void SyslogCapture::drain() {
    static char buf[65536];
    for (;;) {
        char control[CMSG_SPACE(sizeof(ucred))];
        iovec iov{buf, sizeof buf};
        msghdr mh{};
        mh.msg_iov = &iov;
        mh.msg_iovlen = 1;
        mh.msg_control = control;
        mh.msg_controllen = sizeof control;
        ssize_t n = recvmsg(mSock, &mh, MSG_DONTWAIT);
        // An empty socket ends the loop here, as does a real error.
        if (n < 0) return;
        long senderPid = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&mh); c; c = CMSG_NXTHDR(&mh, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS) {
                ucred cred;
                std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
                senderPid = cred.pid;
            }
        }
        std::string record = formatSyslogRecord(parseSyslogDatagram(std::string(buf, n), senderPid));
        if (write(mOut, record.data(), record.size()) < 0) return;
    }
}

}  // namespace devsim
