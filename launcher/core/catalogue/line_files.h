// The one way the launcher's own lists reach the card: the favourites and
// the recent list (one JSON object per line) and show.json. Every change
// replaces the file whole through its temporary file and a rename, so a
// power cut or a kill leaves the old or the new file, never a cut one.
// Each file's owner (favourites.h, recent_list.h, show_config.h) decides
// what goes in.
#pragma once

#include <string>
#include <vector>

namespace line_files {

// The lines of path without their "\n" (a last line without one counts as
// well), byte for byte. 0, also for a missing file (no lines); -1 when the
// file exists but cannot be read.
int readLines(const char* path, std::vector<std::string>& lines);
// Replaces path with every line followed by "\n"; no lines make an empty
// file. 0, or -1 with the old file left as it was.
int replaceLines(const char* path, const std::vector<std::string>& lines);
// Replaces path with text as it stands.
int replaceText(const char* path, const std::string& text);

}  // namespace line_files
