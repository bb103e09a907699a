/*
 * Runs the loop that turns bytes from the result FIFO into list changes and events. Each pass
 * first looks at two flag files: without the ready flag it idles, and with the suspend flag it
 * clears the connections. Otherwise it polls, then either applies what arrived or uses the quiet
 * moment to ask about known devices. Stopping rests on threadRun, guarded by the lists' lock, with
 * the condition variable to cut pauses short.
 */
#include "bt_reply_thread.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bt_answer_stream.h"
#include "bt_answers.h"
#include "bt_status_checks.h"
#include "log_text.h"
#include "owner_fifo.h"
#include "shared_files.h"
#include "zorvik_logger.h"

namespace {

// Bounds how late a stop is noticed: the condition variable ends a pause but cannot wake poll.
constexpr int kPollMs = 100;
constexpr int kIdlePauseMs = 1000;
constexpr size_t kReadSize = 1024;

bool exists(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

bool stillRunning(BtControl& control) {
    std::lock_guard<std::mutex> hold(control.lists.lock);
    return control.lists.threadRun;
}

class ReplyLoop {
public:
    explicit ReplyLoop(BtControl& control) : mControl(control) {}
    ~ReplyLoop() { closeFifo(); }

    void run() {
        tprintf("bt_thread start\n");
        openFifo();
        bool suspended = false;
        while (stillRunning(mControl)) {
            if (!exists(kBluetoothReadyFlag)) {
                btPause(mControl, kIdlePauseMs);
                continue;
            }
            if (exists(kSuspendFlag)) {
                // Repeated on every pass while suspended, about once a second.
                forgetConnections(mControl);
                suspended = true;
                btPause(mControl, kIdlePauseMs);
                continue;
            }
            // The local flag makes the resume work run once per suspend; the continue then looks
            // at both flag files again before any polling.
            if (suspended) {
                resumeAfterSuspend(mControl);
                suspended = false;
                continue;
            }
            // Made by the daemon when it starts after the launcher.
            if (mFd < 0) openFifo();
            // poll ignores a negative descriptor and just waits, so without a FIFO the loop still
            // runs at the kPollMs pace and still asks about devices.
            struct pollfd pfd = {mFd, POLLIN, 0};
            const int ready = poll(&pfd, 1, kPollMs);
            // A stop may have come during the poll; checking again keeps the loop from starting
            // new work after it.
            if (!stillRunning(mControl)) break;
            if (ready < 0) {
                // A signal is no failure of the descriptor; other errors lead to closing and
                // reopening it.
                if (errno == EINTR) continue;
                tprintf("poll %d, returned %d\n", 1, ready);
                closeFifo();
                openFifo();
            } else if (ready == 0 || !(pfd.revents & POLLIN)) {
                askKnownDevices(mControl);
            } else {
                readAnswers();
            }
        }
        tprintf("bt_thread end\n");
    }

private:
    void openFifo() {
        mFd = openOwnFifo(kBluetoothResultFifo);
        // With O_NONBLOCK a read that finds nothing returns EAGAIN instead of holding the thread
        // where no stop could reach it.
        if (mFd >= 0) fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
    }

    void closeFifo() {
        if (mFd >= 0) close(mFd);
        mFd = -1;
    }

    void readAnswers() {
        char bytes[kReadSize];
        const ssize_t got = read(mFd, bytes, sizeof bytes);
        if (got <= 0) {
            if (got < 0 && errno == EAGAIN) return;
            tprintf("bt_thread read returned %zd\n", got);
            return;
        }
        // One read may end in the middle of an answer, so the stream is a member and outlives this
        // call. The callback owns each parsed object and frees it after it is applied; invalid
        // JSON is logged and skipped.
        mStream.feed(std::string_view(bytes, static_cast<size_t>(got)), [this](std::string_view text) {
            tprintf("readed %s\n", logSafeText(text).c_str());
            cJSON* answer = cJSON_ParseWithLength(text.data(), text.size());
            if (!answer) {
                tprintf("bt_thread got invalid json: %s\n", logSafeText(text).c_str());
                return;
            }
            applyBtAnswer(mControl.lists, answer, mControl.events);
            cJSON_Delete(answer);
        });
    }

    BtControl& mControl;
    BtAnswerStream mStream;
    int mFd = -1;
};

}  // namespace

void startBtReplyThread(BtControl& control) {
    {
        std::lock_guard<std::mutex> hold(control.lists.lock);
        // Set before the thread exists, or its first look could find false and end the loop at
        // once.
        control.lists.threadRun = true;
    }
    control.replyThread = std::thread([&control] { ReplyLoop(control).run(); });
}

void stopBtReplyThread(BtControl& control) {
    {
        std::lock_guard<std::mutex> hold(control.lists.lock);
        control.lists.threadRun = false;
        // Cleared and notified under the lock, so a pause cannot test the flag, miss the signal
        // and then sleep its full time.
        control.wake.notify_all();
    }
    // Not joinable when never started or already joined, which makes a second stop harmless.
    if (control.replyThread.joinable()) control.replyThread.join();
}

bool btPause(BtControl& control, int ms) {
    std::unique_lock<std::mutex> held(control.lists.lock);
    // wait_for returns the predicate's last value, so a spurious wake-up neither shortens the
    // pause nor looks like a stop.
    return !control.wake.wait_for(held, std::chrono::milliseconds(ms), [&] { return !control.lists.threadRun; });
}
