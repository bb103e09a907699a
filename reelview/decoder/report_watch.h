// The decoder client's watch thread: every period (500 ms in the player) it
// reads the decoder's status and info reports and hands their values on.
// It waits on the monotonic clock, so setting the time of day back does not
// stall it, and stop() joins it, so no report outlives its receiver.
#pragma once

#include "decoder_reports.h"

#include <pthread.h>

#include <thread>

class DecoderHost;

// Receives the reports, on the watch thread.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // Taken before the files are read: which decoder start they may belong to.
    virtual unsigned startGeneration() const = 0;
    virtual void statusRead(const StatusValues& values, unsigned generation) = 0;
    virtual void infoRead(const InfoValues& values) = 0;
};

class ReportWatch {
public:
    static constexpr int kPeriodMs = 500;
    // The most of a report that is read; a longer one is cut (and usually
    // fails to parse).
    static constexpr size_t kReportBytes = 1023;

    ReportWatch(DecoderHost& host, ReportSink& sink, int periodMs = kPeriodMs);
    ReportWatch(const ReportWatch&) = delete;
    ReportWatch& operator=(const ReportWatch&) = delete;
    ~ReportWatch();

    // Whether start() ran and stop() did not (the Part's run flag).
    bool started();
    void start();
    // Clears the run flag under the lock, wakes the thread and joins it.
    void stop();

private:
    void loop();
    void readReports();

    DecoderHost& mHost;
    ReportSink& mSink;
    const int mPeriodMs;
    pthread_mutex_t mLock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t mWake;
    bool mRun = false;  // under mLock
    std::thread mThread;
    // The thread's own: the read buffer and the values kept across cycles.
    char mBuffer[kReportBytes + 1] = {0};
    StatusValues mStatus;
    InfoValues mInfo;
    unsigned mGeneration = 0;
};
