#include "request_queue.h"

#include "zorvik_logger.h"

int RequestQueue::pushToCmdList(const ReqCmd& request) {
  std::lock_guard<std::mutex> hold(sLock);
  int queued = 0;
  if (sReqCmdList.empty() || sReqCmdList.back().cmd != request.cmd ||
      sReqCmdList.back().addr != request.addr) {
    sReqCmdList.push_back(request);
    queued = 1;
  }
  sCond.notify_all();
  return queued;
}

int RequestQueue::popLocked(ReqCmd& out) {
  tprintf("popFromCmdList sz=%d\n", static_cast<int>(sReqCmdList.size()));
  if (sReqCmdList.empty()) return -1;
  out = sReqCmdList.front();
  sReqCmdList.pop_front();
  return 0;
}

int RequestQueue::popFromCmdList(ReqCmd& out) {
  std::lock_guard<std::mutex> hold(sLock);
  return popLocked(out);
}

int RequestQueue::waitForRequest(ReqCmd& out) {
  std::unique_lock<std::mutex> hold(sLock);
  if (popLocked(out) == 0) return 0;
  sCond.wait(hold);
  return -1;
}

void RequestQueue::dumpCmdList() {
  std::lock_guard<std::mutex> hold(sLock);
  tprintf("list:");
  for (const ReqCmd& request : sReqCmdList) {
    tprintf("(cmd %d addr %s) ", request.cmd, request.addr.c_str());
  }
}
