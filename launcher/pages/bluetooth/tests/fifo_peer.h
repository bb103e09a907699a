// A scripted Bluetooth manager for the control's tests: it reads the
// request FIFO as the daemon does, keeping every request with the time it
// came, and writes answers into the result FIFO exactly as given.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct PeerRequest {
    std::string word;  // without its zero byte
    std::chrono::steady_clock::time_point at;
};

class FifoPeer {
public:
    ~FifoPeer() { stop(); }

    // Opens both FIFOs (they exist already) and starts reading requests.
    bool start();
    void stop();
    // Stops reading, so the request FIFO fills up.
    void pauseReading() { mReading = false; }
    void resumeReading() { mReading = true; }

    // Writes the bytes into the result FIFO with one write.
    bool answer(const std::string& bytes);

    std::vector<PeerRequest> requests();
    std::vector<std::string> words();
    // Bytes as they came, zero bytes and all.
    std::string rawBytes();
    bool waitForWord(const std::string& word, int ms = 20000);
    void clear();

private:
    void readLoop();

    int mRequestFd = -1;
    int mResultFd = -1;
    std::atomic<bool> mRun{false};
    std::atomic<bool> mReading{true};
    std::thread mThread;
    std::mutex mLock;
    std::string mRaw;
    std::string mPending;
    std::vector<PeerRequest> mRequests;
};
