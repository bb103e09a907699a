// What the store tests share: the fixture HTTP servers on loopback, the
// store's folders made fresh, what a download reported, and the files
// found under a folder.
#pragma once

#include "downloader.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace store_test {

// Built by make_fixtures.py at build time.
inline const std::string kFirstStore = std::string(STORE_FIXTURES) + "/first";
inline const std::string kSecondStore = std::string(STORE_FIXTURES) + "/second";

// A fixture_server.py serving root on a port of its own.
class FixtureServer {
public:
    explicit FixtureServer(const std::string& root);
    ~FixtureServer();
    bool up() const { return mPort > 0; }
    // The server value of this server, optionally with a path ("/slow").
    std::string value(const std::string& path = "") const;

private:
    struct Running;
    std::unique_ptr<Running> mRunning;
    int mPort = -1;
};

// Empty Apps, Downloads and Store folders on the internal storage, no
// staging, no tool log, no recorded calls and no canned tools.
void freshStorage();

struct ReportsState {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> states;
};

// Every state reported to one download's callback, in order.
class Reports {
public:
    DownloadCallback callback();
    // Waits for a last state (4, 5 or 7); 0 on timeout.
    int waitEnd(int timeoutMs = 60000);
    std::vector<int> states();

private:
    std::shared_ptr<ReportsState> mState = std::make_shared<ReportsState>();
};

// The paths under folder, relative to it, folders ending in "/", links
// as "name -> target"; sorted. Nothing is followed.
std::vector<std::string> treeOf(const std::string& folder);

// True when a process other than this one and the fixture servers runs
// under the name (its /proc/PID/comm).
bool processRuns(const std::string& name);

}  // namespace store_test
