/*
 * Plays a video by running an outside decoder and steering it through command lines. prepare()
 * ends the old decoder, starts a new one and checks that it came up; the playback controls then go
 * through send(). A watch thread delivers the decoder's reports to statusRead() and infoRead(),
 * which store them in atomics. Failures from prepare() and from the watch meet in noteFailure(),
 * and takeFailure() hands them out.
 */
#include "reelview.h"

#include "decoder_files.h"
#include "zorvik_logger.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr int kAfterKillMs = 200;
constexpr int kAfterStartMs = 1000;

}  // namespace

Reelview::Reelview(ReelviewHandler* handler, DecoderHost& host, int watchPeriodMs)
    : mHandler(handler), mHost(host), mWatch(host, *this, watchPeriodMs) {}

// The watch thread calls back into this object, so it must have stopped before the members are
// destroyed.
Reelview::~Reelview() { mWatch.stop(); }

int Reelview::setUrl(const char* url) {
    mUrl = url ? url : "";
    return 0;
}

void Reelview::endDecoders() {
    mHost.endDecoders();
    mHost.sleepMs(kAfterKillMs);
}

int Reelview::prepare() {
    // Without a URL there is nothing to start; this counts as success, and a running decoder is
    // left alone.
    if (mUrl.empty()) return 0;
    tprintf("killall vidrunner\n");
    endDecoders();
    // The reports of the decoder just ended are not this video's; whatever
    // the watch thread reads from here on belongs to the new start.
    mHost.removeReport(kDecoderStatusFile);
    mHost.removeReport(kDecoderInfoFile);
    {
        std::lock_guard<std::mutex> hold(mFailureLock);
        // A new number for each start lets noteFailure drop a report that was read under an
        // earlier one. It changes together with the failure fields under the lock, so no late
        // report can slip in between.
        mGeneration.fetch_add(1, std::memory_order_acq_rel);
        mFailurePending = false;
        mFailureReported = false;
        mFailureReason.clear();
        // Kept apart from mUrl, which setUrl may change while this video is still playing.
        mStartedUrl = mUrl;
    }
    int pid = mHost.startDecoder(mUrl);
    tprintf("exec cmd: %s %s\n", kDecoderProgram, mUrl.c_str());
    // The thread is started once and kept for later videos.
    if (!mWatch.started()) {
        tprintf("start watch thread\n");
        mWatch.start();
    }
    std::string failure = pid < 0 ? std::string("cannot start ") + kDecoderProgram : "";
    if (failure.empty()) {
        // Gives the decoder time to fail or to write a first status before it is judged.
        mHost.sleepMs(kAfterStartMs);
        failure = startFailure();
    }
    if (failure.empty()) return 0;
    noteFailure(failure, mGeneration.load(std::memory_order_acquire));
    return -1;
}

std::string Reelview::startFailure() {
    // One byte more than the report size leaves room for the NUL that readReport adds.
    char text[ReportWatch::kReportBytes + 1];
    StatusValues status;
    bool reported = mHost.readReport(kDecoderStatusFile, text, sizeof text) && readStatusReport(text, status);
    if (reported && status.failed) return status.error.empty() ? "the decoder reported an error" : status.error;
    // A very short video may have finished within the wait, so a decoder that is gone is a failure
    // unless its status says completed.
    if (!mHost.decoderRunning() && !(reported && status.complete))
        return std::string(kDecoderProgram) + " ended right after its start";
    return "";
}

void Reelview::noteFailure(const std::string& reason, unsigned generation) {
    std::lock_guard<std::mutex> hold(mFailureLock);
    // prepare() and the watch thread may both notice the same failure; the first to get here is
    // kept, and a second one or one from an older start is dropped.
    if (generation != mGeneration.load(std::memory_order_acquire) || mFailureReported) return;
    mFailureReported = true;
    mFailurePending = true;
    mFailureReason = reason;
    tprintf("cannot play %s: %s\n", mStartedUrl.c_str(), reason.c_str());
}

bool Reelview::takeFailure(std::string& reason) {
    std::lock_guard<std::mutex> hold(mFailureLock);
    if (!mFailurePending) return false;
    // Clears the pending mark but not mFailureReported, so the reason is handed out once and the
    // same start cannot raise it again.
    mFailurePending = false;
    reason = mFailureReason;
    return true;
}

int Reelview::stop() {
    tprintf("Reelview::stop\n");
    endDecoders();
    return 0;
}

int Reelview::send(const std::string& line) {
    if (!mHost.decoderRunning()) return -1;
    if (mHost.writeCommand(line) == 0) return 0;
    // Saved at once, because the calls that follow may change errno.
    int error = errno;
    tprintf("command %s dropped: %s\n", line.c_str(), strerror(error));
    return -1;
}

int Reelview::play() {
    if (!mHost.decoderRunning()) {
        tprintf("vidrunner not exist, can not play\n");
        return -1;
    }
    return send("play");
}

int Reelview::pause() {
    send("pause");
    return 0;
}

void Reelview::fastForward() { send("fastforward"); }
void Reelview::fastBackward() { send("rewind"); }
void Reelview::switchAudio(int audiotrack) { send("audiotrack " + std::to_string(audiotrack)); }
void Reelview::setVolume(int volume) { send("volume " + std::to_string(volume)); }

void Reelview::setDisplayRect(int x, int y, int w, int h) {
    std::string line =
        "win " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
    tprintf("setdisplayrect : %s\n", line.c_str());
    send(line);
}

int Reelview::playNotifyer(bool complete, int duration, int position, int volume, int audiotrack) {
    mDurationMS.store(duration, std::memory_order_relaxed);
    mPositionMS.store(position, std::memory_order_relaxed);
    mVolume.store(volume, std::memory_order_relaxed);
    mAudioTrack.store(audiotrack, std::memory_order_relaxed);
    // Fires on the change from not complete to complete. Repeated completed reports stay silent
    // until a report that is not complete arms it again.
    if (mHandler && complete && !mComplete) {
        tprintf("complete %d->%d\n", mComplete ? 1 : 0, complete ? 1 : 0);
        mHandler->onPlayComplete();
    }
    mComplete = complete;
    return 0;
}

int Reelview::infoNotifyer(int width, int height, int audiotracknum) {
    mWidth.store(width, std::memory_order_relaxed);
    mHeight.store(height, std::memory_order_relaxed);
    mAudioTrackNum.store(audiotracknum, std::memory_order_relaxed);
    return 0;
}

void Reelview::statusRead(const StatusValues& values, unsigned generation) {
    playNotifyer(values.complete, values.duration, values.position, values.volume, values.audiotrack);
    // An error status without a text still needs a reason to show, hence the fixed one.
    if (values.failed) noteFailure(values.error.empty() ? "the decoder reported an error" : values.error, generation);
}

void Reelview::infoRead(const InfoValues& values) {
    infoNotifyer(values.width, values.height, values.audiostreamcount);
}
