// Reads a whole open file into one NUL-terminated heap buffer.
#pragma once

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// Largest file loadContent accepts.
enum { LOAD_CONTENT_MAX_SIZE = 0x1FFFF };

// Reads file (readable from its start, left open at its end) into *content.
// filename only names the file in the log lines. Returns 0, or -1 when the
// size is not 1..LOAD_CONTENT_MAX_SIZE or fewer bytes arrive. The caller
// initialises *content to null and frees it whenever it is not null after
// the call, also after a failure.
int loadContent(const char* filename, FILE* file, char** content);

#ifdef __cplusplus
}
#endif
