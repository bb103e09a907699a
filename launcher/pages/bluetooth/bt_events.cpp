/*
 * Hands an event to the UI's sink; a failed push is logged, not retried.
 */
#include "bt_events.h"

#include "zorvik_logger.h"

void pushBtEvent(BtEventSink* sink, BtEvent event, const char* from) {
    if (sink && sink->push(event) != 0) tprintf("%s : failed to push event %d\n", from, static_cast<int>(event));
}
