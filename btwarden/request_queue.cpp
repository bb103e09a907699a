/*
 * Hands requests from one thread to another under a single mutex. pushToCmdList appends at the
 * back and wakes the waiters, and both takers go through popLocked. popLocked takes no lock
 * itself, so its caller must hold it.
 */
#include "request_queue.h"

#include "zorvik_logger.h"

int RequestQueue::pushToCmdList(const ReqCmd& request) {
    std::lock_guard<std::mutex> hold(mLock);
    int queued = 0;
    // Looks at the newest entry alone: A, A is queued once, but A, B, A gives three entries.
    if (mReqCmdList.empty() || mReqCmdList.back().cmd != request.cmd || mReqCmdList.back().addr != request.addr) {
        mReqCmdList.push_back(request);
        queued = 1;
    }
    mCond.notify_all();
    return queued;
}

int RequestQueue::popLocked(ReqCmd& out) {
    tprintf("popFromCmdList sz=%d\n", static_cast<int>(mReqCmdList.size()));
    if (mReqCmdList.empty()) return -1;
    out = mReqCmdList.front();
    mReqCmdList.pop_front();
    return 0;
}

int RequestQueue::popFromCmdList(ReqCmd& out) {
    std::lock_guard<std::mutex> hold(mLock);
    return popLocked(out);
}

int RequestQueue::waitForRequest(ReqCmd& out) {
    std::unique_lock<std::mutex> hold(mLock);
    if (popLocked(out) == 0) return 0;
    // The wait releases the lock so that a push can get in. The caller gets -1 after any wake-up
    // and has to call again.
    mCond.wait(hold);
    return -1;
}

void RequestQueue::dumpCmdList() {
    std::lock_guard<std::mutex> hold(mLock);
    tprintf("list:");
    for (const ReqCmd& request : mReqCmdList) {
        tprintf("(cmd %d addr %s) ", request.cmd, request.addr.c_str());
    }
}
