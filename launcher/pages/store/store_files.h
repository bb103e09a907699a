// The store's own file calls: folders removed without a shell and without
// following a link. Catalogue files are read whole or not at all through
// syscore's readWholeFile (file_reader.h).
#pragma once

// Removes path: a file or a link is unlinked (a link is never followed), a
// folder is emptied depth first and removed. 0, also when nothing was
// there; -1 when something stayed.
int removeTree(const char* path);
