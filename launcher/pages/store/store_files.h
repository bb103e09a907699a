// The store's own file calls: catalogue files read whole or not at all,
// folders removed without a shell and without following a link.
#pragma once

#include <cstddef>
#include <string>

// Reads the regular file at path into *text when it holds at most maxBytes.
// 0, or -1 with *text empty: missing, not a regular file, larger than
// maxBytes (never cut), or a read error.
int readWholeFile(const char* path, size_t maxBytes, std::string* text);

// Removes path: a file or a link is unlinked (a link is never followed), a
// folder is emptied depth first and removed. 0, also when nothing was
// there; -1 when something stayed.
int removeTree(const char* path);
