// Whether a downloaded archive may be unpacked: checked whole before
// unzip runs, since the server is not trusted.
#pragma once

#include "zip_directory.h"

#include <cstdint>
#include <string_view>

struct ArchiveLimits {
    size_t maxEntries;
    uint64_t maxBytes;  // all entries unpacked
};
// A package and the catalogue.
inline constexpr ArchiveLimits kPackageLimits = {10000, uint64_t{1} << 30};
inline constexpr ArchiveLimits kCatalogueLimits = {10000, uint64_t{64} << 20};
// Room left on the file system after unpacking, beyond the entries' blocks.
inline constexpr uint64_t kFreeSpaceMargin = uint64_t{1} << 20;

// A name unzip may create: not empty, relative, without "..", a backslash,
// a drive letter or a NUL, and inside the folder top ("top/..." or "top/").
bool entryNameAllowed(std::string_view name, std::string_view top);
// A regular file or a folder: no link, device or FIFO; not encrypted.
bool entryKindAllowed(const ZipEntry& entry);

// 0 when the archive at path parses and every entry may be unpacked into
// a folder on the file system of unpackFolder: allowed names and kinds
// under top, within limits, and fitting that file system's free space
// with the margin. -1 otherwise, with the reason logged.
int checkArchive(const char* path, std::string_view top, const ArchiveLimits& limits, const char* unpackFolder);
