/*
 * Prepares recorded radio tools and named sleeping processes for the tests, then reads back what
 * happened to them. SetUp cans ifconfig's listing and empties the call log, run adds processes to
 * mRunning, and endOf reports how one ended. TearDown kills those still running and removes the
 * canned ifconfig. Daemon calls and syslog messages can arrive late, so their readers poll before
 * they answer.
 */
#include "radio_fixture.h"

#include "radio_mode.h"
#include "zorvik_logger.h"

#include <algorithm>
#include <set>

const char kIfconfigOutput[] =
    "lo        Link encap:Local Loopback  \n"
    "          inet addr:127.0.0.1  Mask:255.0.0.0\n"
    "\n"
    "wlan0     Link encap:Ethernet  HWaddr 8C:F7:10:4A:2B:01  \n"
    "          inet addr:192.168.0.18  Bcast:192.168.0.255  Mask:255.255.255.0\n"
    "\n"
    "usb0      Link encap:Ethernet  HWaddr 02:1A:11:F0:00:7C\n";
// The fifth word of each HWaddr line above, in the same order; lo has none. Change both together.
const char kWifiMacLines[] = "8C:F7:10:4A:2B:01\n02:1A:11:F0:00:7C\n";

namespace {

// Waited tools can be compared as one exact sequence; a daemon's entry may land anywhere among
// them, so one shared list would vary between runs.
const std::set<std::string> kWaited = {"ifconfig", "killall", "hostapd", "wpa_supplicant"};
const std::set<std::string> kDaemons = {"udhcpc", "udhcpd"};

std::vector<devsim::Call> callsIn(const std::set<std::string>& tools) {
    std::vector<devsim::Call> found;
    for (const devsim::Call& call : devsim::calls()) {
        if (!call.empty() && tools.count(call[0])) found.push_back(call);
    }
    return found;
}

}  // namespace

void RadioDevice::SetUp() {
    ASSERT_TRUE(devsim::insideDevice());
    // A static's initialiser runs once per process, so later tests do not start the logger again.
    static bool sLogging = (initLogger(1), true);
    (void)sLogging;
    // Set anew for each test, so a value one of them chooses, such as 200, does not carry over.
    radio::gApSettleMs = 20;
    // Only the listing prints; "ifconfig wlan0 up" and the like are silent.
    ASSERT_EQ(
        devsim::setCanned("ifconfig", std::string("[ $# -eq 0 ] || exit 0\ncat <<'END'\n") + kIfconfigOutput + "END\n"),
        0);
    devsim::removePath("/tmp/wifimac");
    devsim::clearCalls();
}

void RadioDevice::TearDown() {
    for (auto& entry : mRunning) {
        if (entry.second->running()) entry.second->stop(9);
    }
    devsim::clearCanned("ifconfig");
}

devsim::Process& RadioDevice::run(const std::string& program) {
    auto process = std::make_unique<devsim::Process>();
    EXPECT_EQ(process->start({"bash", "-c", "exec -a '" + program + "' sleep 600"}), 0);
    devsim::Process& started = *process;
    mRunning[program] = std::move(process);
    const std::string cmdline = "/proc/" + std::to_string(started.pid()) + "/cmdline";
    // Until exec has run, the command line still begins with bash, and a search for the program by
    // name would miss it.
    EXPECT_TRUE(devsim::waitFor([&] { return devsim::readFile(cmdline).compare(0, program.size(), program) == 0; }));
    return started;
}

int RadioDevice::endOf(const std::string& program) {
    devsim::Process& process = *mRunning.at(program);
    if (!devsim::waitFor([&] { return !process.running(); }, 3000)) return -1;
    return process.wait();
}

std::vector<devsim::Call> RadioDevice::waitedCalls() { return callsIn(kWaited); }

std::vector<devsim::Call> RadioDevice::daemonCalls(size_t count) {
    // A timeout is not reported here: the shorter list goes back and the caller's comparison shows
    // it.
    devsim::waitFor([&] { return callsIn(kDaemons).size() >= count; });
    return callsIn(kDaemons);
}

namespace {

int countNow(const std::string& message) {
    const std::vector<devsim::SyslogRecord> records = devsim::syslogRecords();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const devsim::SyslogRecord& r) { return r.message == message; }));
}

bool holdsNow(const std::string& text) {
    for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
        if (record.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

int RadioDevice::syslogCount(const std::string& message, int expected) {
    // Counting again after the wait lets the caller see extra messages as well as missing ones.
    devsim::waitFor([&] { return countNow(message) >= expected; }, 2000);
    return countNow(message);
}

bool RadioDevice::syslogHolds(const std::string& text) {
    return devsim::waitFor([&] { return holdsNow(text); }, 2000);
}
