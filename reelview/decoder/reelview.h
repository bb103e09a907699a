// The player's client of the outside decoder: it starts the decoder for
// one video at a time, steers it with one-line commands and keeps what the
// decoder last reported. Its watch thread reads the reports and tells the
// handler when a video has reached its end.
#pragma once

#include "decoder_host.h"
#include "report_watch.h"

#include <atomic>
#include <mutex>
#include <string>

// Receives the decoder's notices, on the watch thread: a handler does no
// more than hand them to the UI thread.
class ReelviewHandler {
public:
    ReelviewHandler() = default;
    virtual ~ReelviewHandler() = default;
    virtual void onPlayComplete() = 0;
    virtual void onSeekComplete() = 0;
};

class Reelview : private ReportSink {
public:
    Reelview(ReelviewHandler* handler, DecoderHost& host, int watchPeriodMs = ReportWatch::kPeriodMs);
    Reelview(const Reelview&) = delete;
    Reelview& operator=(const Reelview&) = delete;
    // Ends and joins the watch thread first: no report reaches a freed client.
    ~Reelview() override;

    int init() { return 0; }
    int setUrl(const char* url);
    // The path of the current video; null when there is none.
    const char* getUrl() const { return mUrl.empty() ? nullptr : mUrl.c_str(); }

    // Ends any decoder, starts one for the path and starts the watch thread
    // once. 0; -1 when the decoder could not be started, was gone right
    // after its start or reported an error (the reason in takeFailure).
    // Does nothing, and returns 0, without a path.
    int prepare();
    int stop();
    int reset() { return stop(); }

    // 0 when written; -1 when no decoder runs or the command was dropped.
    int play();
    int pause();
    void fastForward();
    void fastBackward();
    void switchAudio(int audiotrack);
    void setVolume(int volume);
    void setDisplayRect(int x, int y, int w, int h);

    // Reports, called by the watch thread.
    int playNotifyer(bool complete, int duration, int position, int volume, int audiotrack);
    int infoNotifyer(int width, int height, int audiotracknum);

    int getDurationMS() const { return mDurationMS.load(std::memory_order_relaxed); }
    int getPositionMS() const { return mPositionMS.load(std::memory_order_relaxed); }
    int getVolume() const { return mVolume.load(std::memory_order_relaxed); }
    int getAudioTrack() const { return mAudioTrack.load(std::memory_order_relaxed); }
    int getAudioTrackNum() const { return mAudioTrackNum.load(std::memory_order_relaxed); }
    int getWidth() const { return mWidth.load(std::memory_order_relaxed); }
    int getHeight() const { return mHeight.load(std::memory_order_relaxed); }

    // True once for a video that could not be played (the decoder gone right
    // after its start, or its status "error"), with the reason; the UI thread
    // asks each frame. Cleared by the next prepare.
    bool takeFailure(std::string& reason);
    // Ends the watch thread; the destructor does it too.
    void stopWatch() { mWatch.stop(); }

    // The decoder offers none of these.
    int seekTo(int) { return -1; }
    int setPlaySpeed(int) { return -1; }
    int setRotation(int) { return -1; }
    void setLoop(bool) {}
    void scaleDown(int) {}
    void setCropRect(int, int, int, int) {}
    void dumpMediaInfo() {}
    void getDisplayRect(int&, int&, int&, int&) {}
    float getDisplayFramerate() { return 0.0f; }

private:
    // ReportSink, on the watch thread.
    unsigned startGeneration() const override { return mGeneration.load(std::memory_order_acquire); }
    void statusRead(const StatusValues& values, unsigned generation) override;
    void infoRead(const InfoValues& values) override;

    // Writes a command while a decoder runs; 0, or -1 when it was dropped.
    int send(const std::string& line);
    void endDecoders();
    // After a start: the decoder's error, or why it is gone; "" when it plays.
    std::string startFailure();
    void noteFailure(const std::string& reason, unsigned generation);

    bool mComplete = false;  // watch thread only
    std::string mUrl;        // UI thread only
    std::atomic<int> mWidth{0}, mHeight{0};
    std::atomic<int> mAudioTrackNum{0};
    ReelviewHandler* mHandler;
    std::atomic<int> mDurationMS{0};
    std::atomic<int> mVolume{0};
    std::atomic<int> mAudioTrack{0};
    std::atomic<int> mPositionMS{0};

    DecoderHost& mHost;
    // Counts the decoder starts; a failure belongs to one of them.
    std::atomic<unsigned> mGeneration{0};
    std::mutex mFailureLock;
    bool mFailurePending = false;   // under mFailureLock
    bool mFailureReported = false;  // this start's failure was noted
    std::string mFailureReason;
    std::string mStartedUrl;  // the path of this start, for the log
    ReportWatch mWatch;       // last: its thread ends before the rest goes
};
