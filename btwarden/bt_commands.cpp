/*
 * runRequest picks one method per request. Most of them build a command line with client(), start
 * it through the runner, let a parser read the output, finish the command and then send an answer.
 * mPaired is the working copy of the store: methods change it in memory, and only those that call
 * saveStore make the change last. resbuf is scratch space shared by the commands that are merely
 * logged, so its content holds only until the next one. The result descriptor has to be set and
 * the paired list loaded before requests are run.
 */
#include "bt_commands.h"

#include <cstring>

#include "answer_writer.h"
#include "bt_protocol.h"
#include "output_parsers.h"
#include "scan_parser.h"
#include "zorvik_logger.h"

namespace {

// The full path means PATH plays no part in which client is started.
const char* const kClient = "/usr/bin/bluetoothctl";

// client({"info", addr}) gives the client's path, "info" and the address as three separate
// arguments, so no quoting is needed.
CommandLine client(std::initializer_list<std::string> words) {
    CommandLine line{kClient};
    line.insert(line.end(), words);
    return line;
}

// The client prints its scan only to a terminal, hence the pseudo-terminal.
const CommandLine kScanLine{"script", "-q", "-c", "/usr/bin/bluetoothctl scan on", "/dev/null"};

// Copies a command's whole output into the log.
void logOutput(FILE* output) {
    // Reading to the end also keeps the command from stalling on a full pipe while the caller
    // waits for it.
    std::string text;
    while (readOutputLine(output, text)) tprintf("%s", text.c_str());
}

// Runs one step of a connection, its output only logged.
void logStep(CommandRunner& runner, const CommandLine& line, const char* startText) {
    // A step that cannot be started is skipped without a result, and the caller goes on to its
    // next step.
    RunningCommand command;
    if (runner.start(line, tool_runner::kOutputOnly, command) != 0) return;
    tprintf("%s\n", startText);
    logOutput(command.output);
    runner.finish(command);
}

}  // namespace

// The runner is kept by reference and has to outlive this object.
BtCommands::BtCommands(CommandRunner& runner, std::string storePath)
    : mRunner(runner), mStorePath(std::move(storePath)) {
    resbuf[0] = '\0';
}

// Loading appends to mPaired, so a second call would list every stored device twice.
void BtCommands::loadPairedDevices() { loadBTDevices(mStorePath.c_str(), mPaired); }

// Until power-on has reported success, each call runs all three commands again; after that the
// flag makes the call return at once.
void BtCommands::setUpAgentOnce() {
    if (mAgentReady) return;
    runAndLog(mRunner, client({"agent", "on"}), "agenton: %s\n", resbuf, sizeof resbuf);
    runAndLog(mRunner, client({"default-agent"}), "defaultagent: %s\n", resbuf, sizeof resbuf);
    // When the command cannot be started, resbuf still holds the output of an earlier one, so the
    // return code has to be tested before the text is searched.
    if (runAndLog(mRunner, client({"power", "on"}), "poweron: %s\n", resbuf, sizeof resbuf) == 0 &&
        strstr(resbuf, "power on succeeded") != nullptr) {
        mAgentReady = true;
    }
}

// The address field does double duty: for a scan it carries the scan option. An unknown command is
// ignored and gets no answer.
void BtCommands::runRequest(const ReqCmd& request) {
    switch (request.cmd) {
        case BT_REQ_INFO:
            info(request.addr);
            break;
        case BT_REQ_SCAN:
            scan(request.addr);
            break;
        case BT_REQ_CONNECT:
            connect(request.addr);
            break;
        case BT_REQ_REMOVE:
            remove(request.addr);
            break;
        case BT_REQ_CHECK:
            checkDeviceList();
            break;
        case BT_REQ_CLEAR:
            clear();
            break;
        case BT_REQ_GETDEVS:
            getDevices();
            break;
        case BT_REQ_SWITCHON:
            switchOn();
            break;
        case BT_REQ_SWITCHOFF:
            switchOff();
            break;
        case BT_REQ_POWER_ON:
            powerOn();
            break;
        case BT_REQ_PING:
            ping(request.addr);
            break;
        default:
            break;
    }
}

void BtCommands::runLogged(const CommandLine& line) { runAndLog(mRunner, line, "%s\n", resbuf, sizeof resbuf); }

void BtCommands::saveStore() { saveBTDevices(mStorePath.c_str(), mPaired); }

// The result is 1 only when the device is connected, paired and trusted, so a connected but
// untrusted device gives 0. icon and name keep the caller's values when the output does not show
// them.
int BtCommands::lookUp(const std::string& addr, std::string& icon, std::string& name) {
    RunningCommand command;
    if (mRunner.start(client({"info", addr}), tool_runner::kOutputOnly, command) != 0) return -1;
    const bool connected = checkAddrConn(command.output, addr, icon, name);
    mRunner.finish(command);
    return connected ? 1 : 0;
}

void BtCommands::info(const std::string& addr) {
    std::string icon, name;
    const int connected = lookUp(addr, icon, name);
    // Without a started command there is nothing to report, so no answer is sent.
    if (connected < 0) return;
    tprintf("stopping reading info result\n");
    reportDeviceStatus(mResultFd, bt_protocol::kFuncInfo, addr.c_str(), icon.c_str(), name.c_str(), connected);
    // The store is rewritten only when a matching record really changed. An empty icon or name
    // means the output had none and does not wipe the stored one.
    bool changed = false;
    for (device_info_t& record : mPaired) {
        if (addr != record.addr) continue;
        if (!icon.empty() && icon != record.icon) {
            setDeviceText(record.icon, icon);
            changed = true;
        }
        if (!name.empty() && name != record.name) {
            setDeviceText(record.name, name);
            changed = true;
        }
    }
    if (changed) saveStore();
}

// Returns -2 when the scan cannot be started, otherwise the parser's own code, so scan() can tell
// a missing command from a scan worth repeating.
int BtCommands::runScan(unsigned flags) {
    RunningCommand command;
    if (mRunner.start(kScanLine, flags, command) != 0) return -2;
    // getBTNames goes in as a callback, which lets the parser fetch device names while the scan
    // command is still unfinished.
    const int rc =
        parseBTScanResult(mResultFd, command.output, mScanList, [this](DeviceList& out) { getBTNames(out); });
    mRunner.finish(command);
    return rc;
}

void BtCommands::scan(const std::string& option) {
    // The results of the previous scan are dropped first, so they are gone even if this scan
    // cannot be started.
    mScanList.clear();
    if (option == bt_protocol::kScanQuietly) {
        RunningCommand command;
        if (mRunner.start(kScanLine, tool_runner::kInputFromNull, command) != 0) return;
        // The quiet form does not parse the output: no device is reported and the scan list stays
        // empty.
        mRunner.finish(command);
    } else {
        const int rc = runScan(tool_runner::kInputFromNull);
        if (rc == -2) return;
        if (rc == -1) {
            // The adapter was not ready or busy: power it on and try once more.
            runLogged(client({"power", "on"}));
            // The second result is not looked at, which limits the retry to one.
            runScan(tool_runner::kInputFromNull);
        }
    }
    tprintf("stopping reading scan on result\n");
}

// The order is pair, trust, connect. What the first two print is only logged, so a failed pairing
// does not stop the attempt; the connect output alone decides the result.
int BtCommands::connectDevice(const std::string& addr, std::string& icon, std::string& name, bool report) {
    logStep(mRunner, client({"pair", addr}), "start reading pair result");
    logStep(mRunner, client({"trust", addr}), "start reading trust result");
    RunningCommand command;
    if (mRunner.start(client({"connect", addr}), tool_runner::kOutputOnly, command) != 0) {
        // The null icon keeps the icon and name keys out of this answer.
        if (report) reportDeviceStatus(mResultFd, bt_protocol::kFuncConnect, addr.c_str(), nullptr, nullptr, 0);
        return -1;
    }
    tprintf("start reading connect result\n");
    const bool connected = parseBTConnResult(command.output, addr, icon, name);
    tprintf("stopping reading connect result\n");
    mRunner.finish(command);
    if (report) {
        reportDeviceStatus(mResultFd, bt_protocol::kFuncConnect, addr.c_str(), icon.c_str(), name.c_str(),
                           connected ? 1 : 0);
    }
    return connected ? 1 : 0;
}

// Only a result of 1 changes the list; 0 and -1 are both logged as a failure. addToDevices moves
// the device to the front, and saveStore then keeps that order on disk.
void BtCommands::connect(const std::string& addr) {
    std::string icon, name;
    if (connectDevice(addr, icon, name, true) == 1) {
        addToDevices(addr, icon, name, mPaired);
        saveStore();
        tprintf("connecting %s ok\n", addr.c_str());
    } else {
        tprintf("connecting %s fail\n", addr.c_str());
    }
}

void BtCommands::remove(const std::string& addr) {
    // The record is dropped and saved before the client runs, so the device leaves the store even
    // when the command cannot be started.
    removeFromDevices(addr, mPaired);
    saveStore();
    RunningCommand command;
    if (mRunner.start(client({"remove", addr}), tool_runner::kOutputOnly, command) != 0) {
        reportRemoveStatus(mResultFd, bt_protocol::kFuncRemove, addr.c_str(), 0);
        return;
    }
    logOutput(command.output);
    // The result 1 says that the client was started and its output read; the output itself is not
    // examined.
    reportRemoveStatus(mResultFd, bt_protocol::kFuncRemove, addr.c_str(), 1);
    tprintf("stopping reading remove result\n");
    mRunner.finish(command);
}

// Sends one answer for each device that could be looked up. The refreshed values stay in memory,
// as nothing is saved here.
void BtCommands::checkDeviceList() {
    for (device_info_t& record : mPaired) {
        // Fresh strings for each device: the parser leaves them alone when a line is absent, so
        // shared ones would carry one device's name into the next answer.
        std::string icon, name;
        const int connected = lookUp(record.addr, icon, name);
        if (connected < 0) continue;
        if (connected == 1 && !icon.empty()) setDeviceText(record.icon, icon);
        record.connected = connected;
        reportDeviceStatus(mResultFd, bt_protocol::kFuncCheck, record.addr, icon.c_str(), name.c_str(),
                           record.connected);
    }
}

void BtCommands::clear() {
    // The addresses come from mPaired, so the client has to remove the devices before the list is
    // cleared.
    for (const device_info_t& record : mPaired) runLogged(client({"remove", record.addr}));
    mPaired.clear();
    saveStore();  // an empty list deletes the store
}

// Refreshes all records first and then sends a single answer with the whole list. A device whose
// lookup cannot be started keeps its previous state and is still listed.
void BtCommands::getDevices() {
    for (device_info_t& record : mPaired) {
        std::string icon, name;
        const int connected = lookUp(record.addr, icon, name);
        if (connected < 0) continue;
        // Icon and name are taken over only from a connected device that shows them, so stored
        // texts survive while it is away.
        if (connected == 1) {
            if (!icon.empty()) setDeviceText(record.icon, icon);
            if (!name.empty()) setDeviceText(record.name, name);
        }
        record.connected = connected;
    }
    reportDeviceList(mResultFd, bt_protocol::kFuncGetDevs, mPaired);
}

// Tries the devices from the front of the list, which is where connect puts the latest one.
void BtCommands::switchOn() {
    for (const device_info_t& record : mPaired) {
        // These copies are the fallback to answer with. connectDevice may overwrite them, but the
        // record itself stays unchanged.
        std::string icon(record.icon), name(record.name);
        connectDevice(record.addr, icon, name, true);
    }
}

// The client's output is only logged; no answer is sent and the records keep their connected
// value.
void BtCommands::switchOff() {
    for (const device_info_t& record : mPaired) runLogged(client({"disconnect", record.addr}));
}

void BtCommands::powerOn() { runLogged(client({"power", "on"})); }

void BtCommands::ping(const std::string& addr) {
    // Starting from 0 means a ping that cannot be started is answered like one without a reply.
    int result = 0;
    RunningCommand command;
    if (mRunner.start({"/usr/bin/l2ping", "-c", "1", addr}, tool_runner::kErrorsToo, command) == 0) {
        result = parsePingResult(command.output);
        mRunner.finish(command);
    }
    reportDeviceStatus(mResultFd, bt_protocol::kFuncPing, addr.c_str(), result);
}

// Needs its own RunningCommand because it can run while the scan that called it is still open. It
// appends without looking for devices already in the list.
void BtCommands::getBTNames(DeviceList& out) {
    tprintf("getBTDeviceName %s\n", "bluetoothctl devices");
    RunningCommand command;
    if (mRunner.start({"bluetoothctl", "devices"}, tool_runner::kOutputOnly, command) != 0) return;
    std::string line;
    while (readOutputLine(command.output, line)) {
        // Caps what is parsed: of a 300-byte line the first 255 bytes are kept.
        if (line.size() > 255) line.resize(255);
        device_info_t record;
        if (parseDeviceListLine(line, record)) out.push_back(record);
    }
    mRunner.finish(command);
}
