/*
 * Reads a zip archive's list of entries from the end of the file backwards, unpacking nothing. The
 * tail of the file yields the end record, which gives the place and size of the directory; the
 * directory's records become the entries, and each entry is then checked against its local header.
 * The steps share one descriptor and one buffer, and each relies on the bounds the step before has
 * checked. Any failure gives -1 and an empty list.
 */
#include "zip_directory.h"

#include "file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEntrySize = 46;
constexpr size_t kLocalSize = 30;
constexpr size_t kMaxComment = 0xFFFF;

// Zip fields are little-endian and may be unaligned, so they are built byte by byte: 0x50 0x4b
// gives 0x4b50.
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const unsigned char* p) { return u16(p) | static_cast<uint32_t>(u16(p + 2)) << 16; }

// Loops because pread may return fewer bytes than asked. End of file before size bytes counts as
// failure, so on true the buffer holds exactly size bytes.
bool readAt(int fd, std::vector<unsigned char>& buffer, size_t size, off_t offset) {
    buffer.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = pread(fd, buffer.data() + got, size - got, offset + static_cast<off_t>(got));
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The end record's offset: the last signature whose comment ends the file.
long findEnd(const std::vector<unsigned char>& tail, off_t tailOffset, off_t fileSize) {
    if (tail.size() < kEndSize) return -1;
    // Starts at the last position where a whole end record still fits and steps down to 0; the + 1
    // is undone by the decrement in the condition.
    for (size_t pos = tail.size() - kEndSize + 1; pos-- > 0;) {
        const unsigned char* p = tail.data() + pos;
        // The signature bytes can also occur by chance, so the comment length must lead exactly to
        // the end of the file: in a 100-byte file with a 5-byte comment, only position 73 fits (73
        // + 22 + 5).
        if (u32(p) == kEndSignature && tailOffset + static_cast<off_t>(pos + kEndSize + u16(p + 20)) == fileSize)
            return static_cast<long>(tailOffset + static_cast<off_t>(pos));
    }
    return -1;
}

int parseEntries(const std::vector<unsigned char>& dir, size_t count, std::vector<ZipEntry>* entries) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        // pos never passes dir.size(), so this subtraction cannot wrap.
        if (dir.size() - pos < kEntrySize) return -1;
        const unsigned char* p = dir.data() + pos;
        if (u32(p) != kEntrySignature || u16(p + 34) != 0) return -1;  // on another disk
        size_t nameLength = u16(p + 28), extraLength = u16(p + 30), commentLength = u16(p + 32);
        size_t recordSize = kEntrySize + nameLength + extraLength + commentLength;
        if (dir.size() - pos < recordSize) return -1;
        ZipEntry entry;
        entry.madeBy = u16(p + 4);
        entry.flags = u16(p + 8);
        entry.compressedSize = u32(p + 20);
        entry.size = u32(p + 24);
        entry.externalAttributes = u32(p + 38);
        entry.localHeaderOffset = u32(p + 42);
        entry.name.assign(reinterpret_cast<const char*>(p + kEntrySize), nameLength);
        entries->push_back(std::move(entry));
        pos += recordSize;
    }
    // The records must fill the directory exactly; bytes left over after count records are refused
    // too.
    return pos == dir.size() ? 0 : -1;
}

// Every entry's local header lies before the directory and starts as one.
bool localHeadersFit(int fd, const std::vector<ZipEntry>& entries, uint32_t directoryOffset) {
    std::vector<unsigned char> header;
    for (const ZipEntry& entry : entries) {
        // Summed in 64 bits, since 32-bit fields could wrap and pass. With the directory at 100,
        // an entry at 40 may hold 30 compressed bytes (40 + 30 + 30) but not 31.
        uint64_t end = uint64_t{entry.localHeaderOffset} + kLocalSize + entry.compressedSize;
        if (end > directoryOffset) return false;
        if (!readAt(fd, header, 4, entry.localHeaderOffset) || u32(header.data()) != kLocalSignature) return false;
    }
    return true;
}

int readDirectory(int fd, std::vector<ZipEntry>* entries) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < static_cast<off_t>(kEndSize)) return -1;
    off_t fileSize = info.st_size;
    size_t tailSize = static_cast<size_t>(std::min<off_t>(fileSize, kEndSize + kMaxComment));
    std::vector<unsigned char> buffer;
    if (!readAt(fd, buffer, tailSize, fileSize - static_cast<off_t>(tailSize))) return -1;
    long end = findEnd(buffer, fileSize - static_cast<off_t>(tailSize), fileSize);
    if (end < 0) return -1;
    const unsigned char* p = buffer.data() + (end - (fileSize - static_cast<off_t>(tailSize)));
    // These values are copied out now because the buffer p points into is reused for the directory
    // below.
    uint16_t disk = u16(p + 4), directoryDisk = u16(p + 6), onDisk = u16(p + 8), count = u16(p + 10);
    uint32_t directorySize = u32(p + 12), directoryOffset = u32(p + 16);
    // Split archives and zip64 (whose fields read all ones here) are refused.
    if (disk != 0 || directoryDisk != 0 || onDisk != count || count == 0xFFFF || directoryOffset == 0xFFFFFFFF)
        return -1;
    // The directory must end where the end record starts. This also keeps directorySize below the
    // file's size before a buffer of that size is allocated.
    if (uint64_t{directoryOffset} + directorySize != static_cast<uint64_t>(end)) return -1;
    if (!readAt(fd, buffer, directorySize, directoryOffset)) return -1;
    if (parseEntries(buffer, count, entries) != 0) return -1;
    return localHeadersFit(fd, *entries, directoryOffset) ? 0 : -1;
}

}  // namespace

int readZipDirectory(const char* path, std::vector<ZipEntry>* entries) {
    entries->clear();
    int fd = openRegularFile(path, O_NOFOLLOW, nullptr);
    if (fd < 0) return -1;
    int result = readDirectory(fd, entries);
    close(fd);
    // Entries are appended while parsing, so a late failure would otherwise leave a partial list.
    if (result != 0) entries->clear();
    return result;
}
