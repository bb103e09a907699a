// Replaces a file whole: the text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old file, so a power cut
// leaves either the old or the new content, never a cut one.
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
