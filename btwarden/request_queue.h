// The queue between the request reader and the main loop: oldest first,
// one lock, one condition broadcast after each word the reader takes.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>

#include "request_words.h"

class RequestQueue {
public:
    // Appends a request unless the newest queued one is the same request.
    // Broadcasts in both cases. Returns 1 when queued, 0 when dropped.
    int pushToCmdList(const ReqCmd& request);

    // Takes the oldest request into `out`: 0, or -1 when the queue is empty.
    int popFromCmdList(ReqCmd& out);

    // The same, but an empty queue waits for the next broadcast before it
    // returns -1; taking and waiting under one hold of the lock loses none.
    int waitForRequest(ReqCmd& out);

    // Logs the requests still queued, oldest first.
    void dumpCmdList();

private:
    std::mutex mLock;
    std::condition_variable mCond;
    int popLocked(ReqCmd& out);

    std::list<ReqCmd> mReqCmdList;
};
