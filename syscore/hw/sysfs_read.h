// Reading the board drivers' sysfs attributes: each call opens the
// attribute, reads one short text and closes it again.
#pragma once

#include <cstddef>

namespace sysfs_read {

// Reads the first line of `path` (at most size - 1 bytes, line end kept)
// over `buf`, which keeps its old content when nothing can be read.
// -1 when the attribute does not open.
int firstLine(const char* path, char* buf, std::size_t size);
// The decimal number at the start of `text`: blanks skipped, an optional
// sign, digits up to the first non-digit; 0 when there is none.
int leadingInt(const char* text);

}  // namespace sysfs_read
