/*
 * Reads requests on a thread of its own, cuts the byte stream at zero bytes and stamps what it
 * gets with the time of the read. Answers skip that thread: the caller writes them straight to the
 * other FIFO. mLock guards the bytes and requests the two sides share.
 */
#include "fifo_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "devsim.h"
#include "shared_files.h"

bool FifoPeer::start() {
    // On Linux, opening a FIFO for both directions does not wait for the other end, and reading
    // meets no end of file while this descriptor is open.
    mRequestFd = open(kBluetoothRequestFifo, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    mResultFd = open(kBluetoothResultFifo, O_RDWR | O_CLOEXEC);
    if (mRequestFd < 0 || mResultFd < 0) return false;
    mRun = true;
    mThread = std::thread([this] { readLoop(); });
    return true;
}

void FifoPeer::stop() {
    // The thread must be joined before its descriptor is closed. It notices the flag after at most
    // a short poll or sleep.
    mRun = false;
    if (mThread.joinable()) mThread.join();
    if (mRequestFd >= 0) close(mRequestFd);
    if (mResultFd >= 0) close(mResultFd);
    mRequestFd = mResultFd = -1;
}

void FifoPeer::readLoop() {
    while (mRun) {
        if (!mReading) {
            usleep(5000);
            continue;
        }
        struct pollfd pfd = {mRequestFd, POLLIN, 0};
        if (poll(&pfd, 1, 20) <= 0) continue;
        char bytes[1024];
        const ssize_t got = read(mRequestFd, bytes, sizeof bytes);
        if (got <= 0) continue;
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> hold(mLock);
        mRaw.append(bytes, static_cast<size_t>(got));
        mPending.append(bytes, static_cast<size_t>(got));
        // A read may end inside a request: "ab\0c" yields "ab" and keeps "c" until its zero byte
        // comes.
        for (size_t nul = mPending.find('\0'); nul != std::string::npos; nul = mPending.find('\0')) {
            mRequests.push_back({mPending.substr(0, nul), now});
            mPending.erase(0, nul + 1);
        }
    }
}

bool FifoPeer::answer(const std::string& bytes) {
    return write(mResultFd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::vector<PeerRequest> FifoPeer::requests() {
    std::lock_guard<std::mutex> hold(mLock);
    return mRequests;
}

std::vector<std::string> FifoPeer::words() {
    std::vector<std::string> out;
    // requests() takes mLock itself, so holding it here would deadlock.
    for (const PeerRequest& r : requests()) out.push_back(r.word);
    return out;
}

std::string FifoPeer::rawBytes() {
    std::lock_guard<std::mutex> hold(mLock);
    return mRaw;
}

bool FifoPeer::waitForWord(const std::string& word, int ms) {
    return devsim::waitFor(
        [&] {
            const std::vector<std::string> all = words();
            return std::find(all.begin(), all.end(), word) != all.end();
        },
        ms);
}

// mPending stays, so a half-read request is still completed later.
void FifoPeer::clear() {
    std::lock_guard<std::mutex> hold(mLock);
    mRaw.clear();
    mRequests.clear();
}
