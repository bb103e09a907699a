// Progress of a download, read from the download tool's log (the tool
// runs with LC_ALL=C, so its lines have one known form).
#pragma once

#include <cstdint>
#include <string_view>

struct WGET_MSG {
    char filename[256];  // from the "Saving to" line
    int32_t length;      // from the "Length: " line; 0 when absent
    int32_t percent;     // 0 to 100
    int32_t doneKB;
};

// Bytes of the log's start and of its end that one reading looks at.
inline constexpr size_t kWgetLogHead = 1024;
inline constexpr size_t kWgetLogTail = 200;

// The report from the log's first bytes and its last bytes; tailIsWhole
// when the tail starts at a line's start (else its first line is skipped:
// it may be the end of a longer one).
WGET_MSG parseWgetLog(std::string_view head, std::string_view tail, bool tailIsWhole);

// Reads the log file at path once; a zeroed report when it cannot be read.
WGET_MSG rx_get_wget_msg(const char* path);
