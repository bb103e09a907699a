// Unpacking a downloaded archive so that nothing is ever half in place: it
// is checked, unzipped into the staging folder, its top folder verified,
// then moved into place with one rename.
#pragma once

#include "downloader.h"

#include <functional>
#include <string>
#include <vector>

// Runs a tool from an argument vector; its wait status, or -1 when it did
// not start.
using ToolRun = std::function<int(const std::vector<std::string>& argv)>;

// Places the top folder of the archive at unpackFolder/top. 0 when it is in
// place; -1 when the archive was refused, unzip failed, the unpacked folder
// is not the one asked for, or the move failed: then nothing changed there.
// The staging folder is gone afterwards either way; the archive stays.
int placeArchive(const std::string& archive, ArchiveKind kind, const std::string& top, const std::string& unpackFolder,
                 const ToolRun& run);
