// The central directory of a zip archive: what unzip would unpack, read
// before anything is unpacked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    uint16_t madeBy = 0;  // high byte: the system that wrote the entry (3: Unix)
    uint16_t flags = 0;   // bit 0: encrypted
    uint32_t compressedSize = 0;
    uint32_t size = 0;                // bytes once unpacked
    uint32_t externalAttributes = 0;  // from Unix: the file mode in the high 16 bits
    uint32_t localHeaderOffset = 0;
};

// Reads the entries of the archive at path. 0, or -1 when the directory
// does not parse: no end record at the end (a truncated or foreign file),
// a split or zip64 archive, a record that runs past the directory or an
// entry whose data lies outside the file.
int readZipDirectory(const char* path, std::vector<ZipEntry>* entries);
