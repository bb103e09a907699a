// What the main loop does with each request: the Bluetooth client's
// commands, the answers and the changes to the scan and paired lists.
#pragma once

#include <string>

#include "command_runner.h"
#include "device_store.h"
#include "request_words.h"

class BtCommands {
public:
    // `storePath` is the paired-device store.
    BtCommands(CommandRunner& runner, std::string storePath);

    // The result FIFO the answers go to.
    void setResultFd(int fd) { mResultFd = fd; }

    // Loads the paired list from the store.
    void loadPairedDevices();

    // Runs the agent set-up until its power-on reports success.
    void setUpAgentOnce();
    bool agentReady() const { return mAgentReady; }

    // Runs one request to its end.
    void runRequest(const ReqCmd& request);

    const DeviceList& pairedDevices() const { return mPaired; }
    const DeviceList& scanDevices() const { return mScanList; }

    // Pairs, trusts and connects: 1 connected, 0 failed, -1 when the connect
    // command cannot be started. `icon` and `name` are the values to answer
    // with and become those the connect output shows.
    int connectDevice(const std::string& addr, std::string& icon, std::string& name, bool report);

    // Appends the devices the stack lists, with their names.
    void getBTNames(DeviceList& out);

private:
    void info(const std::string& addr);
    void scan(const std::string& option);
    void connect(const std::string& addr);
    void remove(const std::string& addr);
    void checkDeviceList();
    void clear();
    void getDevices();
    void switchOn();
    void switchOff();
    void powerOn();
    void ping(const std::string& addr);

    // Looks a device up with "info": 1 connected, 0 not, -1 when the
    // command cannot be started.
    int lookUp(const std::string& addr, std::string& icon, std::string& name);
    int runScan(unsigned flags);
    void saveStore();
    void runLogged(const CommandLine& line);

    CommandRunner& mRunner;
    int mResultFd = -1;
    std::string mStorePath;
    DeviceList mPaired;
    DeviceList mScanList;
    bool mAgentReady = false;
    char resbuf[4096];
};
