// A recording stand-in for the decoder client's host: every call in order,
// a decoder that runs while the test says so, and report texts the test
// sets (read by the watch thread, so everything is under one lock).
#pragma once

#include "decoder_host.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeDecoderHost : public DecoderHost {
public:
    bool decoderRunning() override {
        std::lock_guard<std::mutex> hold(mLock);
        return mRunning;
    }
    void endDecoders() override {
        std::lock_guard<std::mutex> hold(mLock);
        mCalls.push_back("end");
        mRunning = false;
    }
    int startDecoder(const std::string& path) override {
        std::lock_guard<std::mutex> hold(mLock);
        mCalls.push_back("start " + path);
        if (!mStartWorks) return -1;
        mRunning = mStartRuns;
        if (!mStatusAfterStart.empty()) mReports["/tmp/reelview/status"] = mStatusAfterStart;
        return 42;
    }
    int writeCommand(const std::string& line) override {
        std::lock_guard<std::mutex> hold(mLock);
        if (mWriteError != 0) {
            errno = mWriteError;
            return -1;
        }
        mCalls.push_back("cmd " + line);
        return 0;
    }
    bool readReport(const char* path, char* buffer, size_t size) override {
        std::lock_guard<std::mutex> hold(mLock);
        ++mReads;
        auto found = mReports.find(path);
        if (found == mReports.end()) return false;
        size_t n = std::min(found->second.size(), size - 1);
        std::memcpy(buffer, found->second.data(), n);
        buffer[n] = '\0';
        return true;
    }
    void removeReport(const char* path) override {
        std::lock_guard<std::mutex> hold(mLock);
        mCalls.push_back(std::string("remove ") + path);
        mReports.erase(path);
    }
    void sleepMs(int ms) override {
        std::lock_guard<std::mutex> hold(mLock);
        mCalls.push_back("sleep " + std::to_string(ms));
    }

    // What the test sets.
    void setRunning(bool running) {
        std::lock_guard<std::mutex> hold(mLock);
        mRunning = running;
    }
    void setReport(const std::string& path, const std::string& text) {
        std::lock_guard<std::mutex> hold(mLock);
        mReports[path] = text;
    }
    void setWriteError(int error) {
        std::lock_guard<std::mutex> hold(mLock);
        mWriteError = error;
    }
    // How a start goes: started at all, still running after it, and the
    // status the new decoder writes at once.
    void setStart(bool works, bool runs, const std::string& status = "") {
        std::lock_guard<std::mutex> hold(mLock);
        mStartWorks = works;
        mStartRuns = runs;
        mStatusAfterStart = status;
    }
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> hold(mLock);
        return mCalls;
    }
    void clearCalls() {
        std::lock_guard<std::mutex> hold(mLock);
        mCalls.clear();
    }
    long reads() {
        std::lock_guard<std::mutex> hold(mLock);
        return mReads;
    }

private:
    std::mutex mLock;
    bool mRunning = false;
    bool mStartWorks = true, mStartRuns = true;
    std::string mStatusAfterStart;
    int mWriteError = 0;
    long mReads = 0;
    std::map<std::string, std::string> mReports;
    std::vector<std::string> mCalls;
};
