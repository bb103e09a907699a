// Text from outside (a peer's datagram, a daemon's answer) made safe for
// one log line: it is only ever an argument, never the format, and its
// control characters cannot start a new line or move the cursor.
#pragma once

#include <string>
#include <string_view>

// The text with each control character (below 0x20, and 0x7f) and each
// backslash written as a backslash escape: \n, \r, \t, \\ or \xNN.
std::string logSafeText(std::string_view text);
