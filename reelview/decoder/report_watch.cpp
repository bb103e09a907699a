/*
 * Runs one thread that waits out a period at a time and then passes the decoder's reports to the
 * sink. start() sets mRun and launches loop(); stop() clears mRun, signals mWake and joins. mLock
 * guards the flag and the wait, while the files are read and the sink is called without it. The
 * read buffer, the parsed values and mGeneration are touched by the thread alone and last from
 * cycle to cycle.
 */
#include "report_watch.h"

#include "decoder_files.h"
#include "decoder_host.h"
#include "zorvik_logger.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

void pauseMs(long ms) {
    timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

ReportWatch::ReportWatch(DecoderHost& host, ReportSink& sink, int periodMs)
    : mHost(host), mSink(sink), mPeriodMs(periodMs) {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // loop() takes its deadline from CLOCK_MONOTONIC, so the condition has to measure on the same
    // clock; its default is the realtime clock.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&mWake, &attributes);
    pthread_condattr_destroy(&attributes);
}

ReportWatch::~ReportWatch() {
    stop();
    pthread_cond_destroy(&mWake);
    pthread_mutex_destroy(&mLock);
}

bool ReportWatch::started() {
    pthread_mutex_lock(&mLock);
    bool run = mRun;
    pthread_mutex_unlock(&mLock);
    return run;
}

void ReportWatch::start() {
    pthread_mutex_lock(&mLock);
    bool already = mRun || mThread.joinable();
    mRun = true;
    pthread_mutex_unlock(&mLock);
    if (!already) mThread = std::thread(&ReportWatch::loop, this);
}

void ReportWatch::stop() {
    pthread_mutex_lock(&mLock);
    mRun = false;
    pthread_cond_signal(&mWake);
    pthread_mutex_unlock(&mLock);
    if (mThread.joinable()) mThread.join();
}

void ReportWatch::loop() {
    for (;;) {
        pthread_mutex_lock(&mLock);
        if (!mRun) {
            pthread_mutex_unlock(&mLock);
            break;
        }
        timespec until;
        if (clock_gettime(CLOCK_MONOTONIC, &until) != 0) {
            int error = errno;
            tprintf("powerwatch clock_gettime error %d: %s", error, strerror(error));
            pthread_mutex_unlock(&mLock);
            pauseMs(10);
            continue;
        }
        until.tv_sec += mPeriodMs / 1000;
        until.tv_nsec += (mPeriodMs % 1000) * 1000000L;
        // pthread_cond_timedwait rejects a tv_nsec of a whole second, so the excess is carried: 10
        // s 700000000 ns plus 500 ms becomes 11 s 200000000 ns.
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        // Woken early only by stop(); any other wake-up waits on.
        int waited = 0;
        while (mRun && waited == 0) waited = pthread_cond_timedwait(&mWake, &mLock, &until);
        bool run = mRun;
        pthread_mutex_unlock(&mLock);
        if (!run) break;
        readReports();
    }
    tprintf("watch_thread quit\n");
}

void ReportWatch::readReports() {
    unsigned generation = mSink.startGeneration();
    if (generation != mGeneration) {
        // An error of an earlier decoder is not this one's.
        mGeneration = generation;
        mStatus.failed = false;
        mStatus.error.clear();
    }
    // A report that cannot be read or parsed skips its sink call. The generation was taken before
    // the read, so a late report still counts for the earlier start.
    if (mHost.readReport(kDecoderStatusFile, mBuffer, sizeof mBuffer) && readStatusReport(mBuffer, mStatus))
        mSink.statusRead(mStatus, generation);
    if (mHost.readReport(kDecoderInfoFile, mBuffer, sizeof mBuffer) && readInfoReport(mBuffer, mInfo))
        mSink.infoRead(mInfo);
}
