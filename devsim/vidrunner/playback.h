// Playing one opened file: pictures shown at the times of the clip's clock
// (or as fast as they decode, for benchmarks), steered by command lines,
// with a status report after every change and a few times a second.
#pragma once

#include "commands.h"
#include "reports.h"

#include <string>
#include <vector>

extern "C" {
struct AVFrame;
}

namespace vidrunner {

class LayerWriter;
class MediaFile;

// Where commands come from and reports go.
class PlaybackIo {
public:
    virtual ~PlaybackIo() = default;
    // Command lines that arrived within timeoutMs (-1: no limit; 0: none
    // waited for); returns early when a signal comes.
    virtual std::vector<std::string> waitForCommands(int timeoutMs) = 0;
    virtual void report(const Status& status) = 0;
    virtual void commandTaken(const std::string& line) = 0;
    virtual void commandRefused(const std::string& line, const std::string& why) = 0;
    // True once the decoder was asked to end (a signal).
    virtual bool endRequested() = 0;
};

struct PlaybackCounts {
    long shown = 0;
    long onTime = 0;  // shown before the next picture was due
};

class Playback {
public:
    static constexpr long kJumpMs = 10000;

    Playback(MediaFile& media, LayerWriter& layer, PlaybackIo& io, bool paced = true);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback();

    // Decodes the first picture; -1 with why set when the file has none.
    int prepare(std::string& why);
    enum End { kCompleted, kEnded };
    // Waits for "play" (or plays at once), then runs until the end of the
    // file (kCompleted, reported as "completed") or a signal (kEnded).
    End run(bool playAtOnce = false);
    const PlaybackCounts& counts() const { return mCounts; }

private:
    enum class State { kPrepared, kPlaying, kPaused };

    void handle(const std::vector<std::string>& lines);
    void apply(const std::string& line, const Command& command);
    void jumpTo(long targetMs);
    void present(long nowMs);
    void report(const char* state);
    void reportNow();

    MediaFile& mMedia;
    LayerWriter& mLayer;
    PlaybackIo& mIo;
    const bool mPaced;
    State mState = State::kPrepared;
    AVFrame* mPicture;  // the next picture to show
    bool mHavePicture = false;
    long mPictureMs = 0;   // its time on the clip's clock
    long mAnchorMs = 0;    // monotonic time at which the clip's time 0 is due
    long mPositionMs = 0;  // time of the picture shown last
    long mLastReportMs = 0;
    int mVolume = 100;
    bool mAtEnd = false;
    PlaybackCounts mCounts;
};

// Monotonic milliseconds.
long monotonicMs();

}  // namespace vidrunner
