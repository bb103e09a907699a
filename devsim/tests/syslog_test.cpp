// The syslog capture: what a program logs is found with its facility,
// priority, identity and pid.
#include "devsim.h"
#include "syslog_capture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

namespace {

TEST(SyslogParse, DatagramForms) {
    // The number in angle brackets is facility × 8 + priority: 131 = 16 × 8 + 3. Without a header,
    // facility 1 and priority 6 are assumed. Only the first colon after the identity splits, so
    // "a: b" stays whole.
    struct Case {
        std::string datagram;
        int facility, priority;
        std::string ident;
        long pid;
        std::string text;
    } cases[] = {
        {"<15>Dec 21 15:08:00 slotctl[42]: set 3\n", 1, 7, "slotctl", 42, "set 3\n"},
        {"<30>Jan  2 03:04:05 powerwatch: no pid", 3, 6, "powerwatch", 7, "no pid"},
        {"<131>Dec 21 15:08:00 app[9]: a: b", 16, 3, "app", 9, "a: b"},
        {"no header at all", 1, 6, "", 7, "no header at all"},
    };
    for (const Case& c : cases) {
        // The 7 stands for the sender's pid and is used where the datagram names none; a pid in
        // brackets, such as [42], wins over it.
        devsim::SyslogMessage m = devsim::parseSyslogDatagram(c.datagram, 7);
        EXPECT_EQ(m.facility, c.facility) << c.datagram;
        EXPECT_EQ(m.priority, c.priority) << c.datagram;
        EXPECT_EQ(m.ident, c.ident) << c.datagram;
        EXPECT_EQ(m.pid, c.pid) << c.datagram;
        EXPECT_EQ(m.text, c.text) << c.datagram;
    }
}

TEST(SyslogCapture, RecordsWhatAProgramLogs) {
    openlog("devsim-ident", LOG_PID, LOG_USER);
    syslog(LOG_DEBUG, "hello\tworld %d\n", 5);
    closelog();
    devsim::SyslogRecord r;
    // The tab and the line feed must survive, since the text is looked up exactly.
    ASSERT_TRUE(devsim::waitForSyslog("hello\tworld 5\n", &r));
    // Records give facility and priority as names, while the parser above gives numbers.
    EXPECT_EQ(r.facility, "user");
    EXPECT_EQ(r.priority, "debug");
    EXPECT_EQ(r.ident, "devsim-ident");
    EXPECT_EQ(r.pid, getpid());
}

TEST(SyslogCapture, DefaultIdentityIsTheProgramNameAndSenderPidIsKept) {
    // A child logs, so that the sender's pid differs from this test's own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        openlog(nullptr, 0, LOG_DAEMON);  // no LOG_PID: the capture takes the sender's pid
        syslog(LOG_ERR, "from the child");
        // Ends the child here, before it could run the remaining tests.
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
    devsim::SyslogRecord r;
    ASSERT_TRUE(devsim::waitForSyslog("from the child", &r));
    EXPECT_EQ(r.facility, "daemon");
    EXPECT_EQ(r.priority, "err");
    EXPECT_EQ(r.ident, program_invocation_short_name);
    EXPECT_EQ(r.pid, pid);
}

}  // namespace
