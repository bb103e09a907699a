/*
 * Runs a clip as a loop that holds one decoded picture, waits until it is due, and shows it. The
 * clock is a single anchor, the monotonic time at which clip time 0 is due, so play, jumps and
 * long stalls only move that anchor. The wait for a picture is also the wait for commands, and the
 * loop looks at its state afresh after each batch. prepare() must come before run(), so that the
 * first picture is ready and reported.
 */
#include "playback.h"

#include "layer_writer.h"
#include "media_file.h"

#include <algorithm>
#include <ctime>

extern "C" {
#include <libavutil/frame.h>
}

namespace vidrunner {

namespace {

// Also the longest single wait for a picture while playing.
constexpr long kReportEveryMs = 200;
// Later than this and the clock starts again from the late picture, so a
// stall is not followed by a rush.
constexpr long kResyncLateMs = 250;
constexpr int kIdleWaitMs = 1000;

}  // namespace

long monotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

Playback::Playback(MediaFile& media, LayerWriter& layer, PlaybackIo& io, bool paced)
    : mMedia(media), mLayer(layer), mIo(io), mPaced(paced), mPicture(av_frame_alloc()) {}

Playback::~Playback() { av_frame_free(&mPicture); }

int Playback::prepare(std::string& why) {
    mHavePicture = mMedia.nextPicture(mPicture, mPictureMs);
    if (!mHavePicture) {
        why = "no picture could be decoded";
        return -1;
    }
    report("prepared");
    return 0;
}

void Playback::report(const char* state) {
    Status s;
    s.state = state;
    s.durationMs = mMedia.durationMs();
    s.positionMs = mPositionMs;
    s.volume = mVolume;
    s.audioTrack = mMedia.audioTrack();
    mIo.report(s);
    mLastReportMs = monotonicMs();
}

void Playback::reportNow() {
    report(mState == State::kPlaying ? "playing" : mState == State::kPaused ? "paused" : "prepared");
}

// Reports once after the whole batch, not per command. When a jump reaches the end, the remaining
// lines are dropped and run() reports the completion instead.
void Playback::handle(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        Command c = parseCommand(line);
        if (c.kind == CommandKind::kInvalid) {
            mIo.commandRefused(line, c.why);
            continue;
        }
        mIo.commandTaken(line);
        apply(line, c);
        if (mAtEnd) return;
    }
    if (!lines.empty()) reportNow();
}

void Playback::apply(const std::string& line, const Command& c) {
    switch (c.kind) {
        case CommandKind::kPlay:
            // A second play must not move the anchor, or the clock would jump.
            if (mState != State::kPlaying) {
                mState = State::kPlaying;
                // The clock goes on from the picture held.
                mAnchorMs = monotonicMs() - (mHavePicture ? mPictureMs : mPositionMs);
            }
            break;
        case CommandKind::kPause:
            if (mState == State::kPlaying) mState = State::kPaused;
            break;
        case CommandKind::kFastForward: {
            long target = mPositionMs + kJumpMs;
            // From 25000 in a clip of 30000 ms the target 35000 is cut to 30000. An unknown
            // duration (0) sets no limit.
            if (mMedia.durationMs() > 0) target = std::min(target, mMedia.durationMs());
            jumpTo(target);
            break;
        }
        case CommandKind::kRewind:
            jumpTo(std::max(mPositionMs - kJumpMs, 0L));
            break;
        case CommandKind::kAudioTrack:
            // The line was well formed and already passed to commandTaken, so it is reported both
            // as taken and as refused.
            if (mMedia.selectAudioTrack(c.number) != 0) mIo.commandRefused(line, "no such audio track");
            break;
        case CommandKind::kVolume:
            mVolume = std::clamp(c.number, 0, 100);
            break;
        case CommandKind::kWindow:
            if (mLayer.setWindow(c.window) != 0) mIo.commandRefused(line, "the rectangle has no area on the screen");
            break;
        case CommandKind::kInvalid:
            break;
    }
}

void Playback::jumpTo(long targetMs) {
    av_frame_unref(mPicture);
    mHavePicture = mMedia.seek(targetMs) == 0 && mMedia.nextPicture(mPicture, mPictureMs);
    if (!mHavePicture) {
        // Nothing at or after the target: the jump reached the end.
        mAtEnd = true;
        return;
    }
    // The new picture shows at once, also while paused.
    long now = monotonicMs();
    // Anchoring on the time of the picture found, which may lie after the target, makes it exactly
    // due now.
    mAnchorMs = now - mPictureMs;
    present(now);
}

void Playback::present(long nowMs) {
    mLayer.show(mPicture);
    // With anchor 48000 and a picture at 2000 ms, showing it at 50400 is 400 ms late. That is over
    // the limit, so the anchor moves to 48400 and the next pictures keep their normal spacing.
    long late = nowMs - (mAnchorMs + mPictureMs);
    ++mCounts.shown;
    if (late < mMedia.framePeriodMs()) ++mCounts.onTime;
    if (late > kResyncLateMs) mAnchorMs = nowMs - mPictureMs;
    mPositionMs = mPictureMs;
    // show() has taken its own reference, so the held frame can be emptied for the next decode.
    av_frame_unref(mPicture);
    mHavePicture = false;
}

Playback::End Playback::run(bool playAtOnce) {
    if (playAtOnce) apply("play", parseCommand("play"));
    while (!mIo.endRequested()) {
        if (mAtEnd) break;
        if (mState != State::kPlaying) {
            handle(mIo.waitForCommands(kIdleWaitMs));
            continue;
        }
        if (!mHavePicture) {
            mHavePicture = mMedia.nextPicture(mPicture, mPictureMs);
            if (!mHavePicture) break;
        }
        long now = monotonicMs();
        long wait = mAnchorMs + mPictureMs - now;
        if (mPaced && wait > 0) {
            // Goes back to the top instead of showing the picture, because a command may have
            // paused, jumped or reached the end meanwhile.
            handle(mIo.waitForCommands(static_cast<int>(std::min(wait, kReportEveryMs))));
            continue;
        }
        present(now);
        if (!mPaced) {
            // A zero timeout picks up waiting commands without slowing the run.
            handle(mIo.waitForCommands(0));
        } else if (now - mLastReportMs >= kReportEveryMs) {
            reportNow();
        }
    }
    if (mIo.endRequested()) return kEnded;
    report("completed");
    return kCompleted;
}

}  // namespace vidrunner
