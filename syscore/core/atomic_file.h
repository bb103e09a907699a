// Replaces a file whole: the text goes to the target's one temporary file
// "<path>.tmp" in the same folder, is flushed to disk and renamed over the
// old file, and the folder is synced, so a power cut leaves either the old
// or the new content, never a cut one. A write cut before its rename leaves
// that one temporary file; the next write of the same target takes it over
// and renames it away. Writers of one target take turns on it.
#pragma once

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// 0 when path now holds exactly the length bytes of text with the
// permission bits mode; -1 (errno set) when the old file was left as it was.
int replaceFileContent(const char* path, const char* text, size_t length, mode_t mode);

#ifdef __cplusplus
}
#endif
