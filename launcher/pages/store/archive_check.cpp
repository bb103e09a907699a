#include "archive_check.h"

#include "zorvik_logger.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <string>

namespace {

bool hasDotDotPart(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Bytes the entries take on a file system of `block`-byte blocks: each a
// whole number of blocks, plus one for its own record.
uint64_t blocksNeeded(const std::vector<ZipEntry>& entries, uint64_t block) {
    uint64_t total = 0;
    for (const ZipEntry& entry : entries) total += (entry.size + block - 1) / block * block + block;
    return total;
}

int refuse(const char* path, const char* why, const std::string& detail = "") {
    tprintf("archive %s refused: %s%s\n", path, why, detail.c_str());
    return -1;
}

}  // namespace

bool entryNameAllowed(std::string_view name, std::string_view top) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    bool driveLetter = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (driveLetter) return false;
    if (hasDotDotPart(name)) return false;
    return name.size() > top.size() && name.compare(0, top.size(), top) == 0 && name[top.size()] == '/';
}

bool entryKindAllowed(const ZipEntry& entry) {
    if (entry.flags & 1) return false;
    // Whatever system wrote it, unzip takes Unix mode bits from the high
    // half; only a plain file or a folder may come of them.
    unsigned mode = entry.externalAttributes >> 16;
    unsigned type = mode & S_IFMT;
    bool folder = entry.name.back() == '/';
    if (type == 0) return true;  // no mode recorded: made by its name
    return folder ? type == S_IFDIR : type == S_IFREG;
}

int checkArchive(const char* path, std::string_view top, const ArchiveLimits& limits, const char* unpackFolder) {
    std::vector<ZipEntry> entries;
    if (readZipDirectory(path, &entries) != 0) return refuse(path, "no whole zip directory");
    if (entries.size() > limits.maxEntries) return refuse(path, "too many entries");
    uint64_t total = 0;
    for (const ZipEntry& entry : entries) {
        if (!entryNameAllowed(entry.name, top)) return refuse(path, "entry outside its folder: ", entry.name);
        if (!entryKindAllowed(entry)) return refuse(path, "entry not a plain file or folder: ", entry.name);
        total += entry.size;
    }
    if (total > limits.maxBytes) return refuse(path, "too large");
    struct statvfs fs;
    if (statvfs(unpackFolder, &fs) != 0) return refuse(path, "no file system at ", unpackFolder);
    uint64_t block = fs.f_frsize ? fs.f_frsize : 4096;
    if (blocksNeeded(entries, block) + kFreeSpaceMargin > uint64_t{fs.f_bavail} * block)
        return refuse(path, "no room for it");
    return 0;
}
