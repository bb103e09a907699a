// What each request word of the launcher (bt_protocol.h) asks for.
#pragma once

#include <string>
#include <string_view>

enum BtRequestCode {
    BT_REQ_NONE = 0,
    BT_REQ_POWER_ON = 1,
    BT_REQ_SCAN = 2,
    BT_REQ_INFO = 4,
    BT_REQ_CONNECT = 5,
    BT_REQ_REMOVE = 6,
    BT_REQ_CHECK = 7,
    BT_REQ_CLEAR = 8,
    BT_REQ_GETDEVS = 9,
    BT_REQ_SWITCHON = 10,
    BT_REQ_SWITCHOFF = 11,
    BT_REQ_PING = 12,
};

// One queued request; a plain value copied into and out of the queue.
struct ReqCmd {
    int cmd = BT_REQ_NONE;
    std::string addr;  // a device address, the scan argument, or empty
};

enum class RequestKind {
    Queue,        // a request for the main loop
    ScanOff,      // "scan off": end the scan now
    Stop,         // "stop": end the scan now
    BadArgument,  // an address word whose argument is not an address
    Unknown,      // no word matched
};

struct RequestWord {
    RequestKind kind = RequestKind::Unknown;
    ReqCmd request;
    bool killsScan = false;  // ends a running scan before it is queued
};

// Matches one request text against the words, in their fixed order.
RequestWord matchRequestWord(std::string_view text);
