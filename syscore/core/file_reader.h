// The one reader of data files: a file is opened only when it is a regular
// file, and read whole into one buffer.
#pragma once

#include <stdio.h>
#include <sys/stat.h>

#ifdef __cplusplus
extern "C" {
#endif

// Largest file loadContent accepts.
enum { LOAD_CONTENT_MAX_SIZE = 0x1FFFF };

// Opens path for reading when it is a regular file or a link to one (flags
// may add O_NOFOLLOW, which refuses a link). Anything else, a FIFO, device,
// socket or folder, is never opened for reading, and a swap after the look
// cannot block the open: a data file's reader must not wait for a writer.
// Returns the descriptor (close-on-exec, blocking) with its status in
// *info when info is not null; -1 with the system's errno when there is
// nothing to open; -2 when it is no regular file, with the line "<path> is
// not a regular file" and errno ENOENT, for the caller to take it for a
// missing file.
int openRegularFile(const char* path, int flags, struct stat* info);

// openRegularFile as a stream for reading; null (errno as above) when it
// does not open.
FILE* openDataFile(const char* path);

// Reads file (readable from its start, left open at its end) into *content.
// filename only names the file in the log lines. Returns 0, or -1 when the
// size is not 1..LOAD_CONTENT_MAX_SIZE or fewer bytes arrive. The caller
// initialises *content to null and frees it whenever it is not null after
// the call, also after a failure.
int loadContent(const char* filename, FILE* file, char** content);

// The data file at path through openDataFile and loadContent, closed
// again: 0, or -1 when it does not open or loadContent fails. *content as
// for loadContent.
int loadDataFile(const char* path, char** content);

#ifdef __cplusplus
}

#include <cstddef>
#include <string>

// Reads the regular file at path into *text when it holds at most maxBytes
// (SIZE_MAX: any size). 0; openRegularFile's -1 or -2 when it does not
// open; -1 when it is larger than maxBytes (errno EFBIG) or cannot be read
// whole. After a failure *text is empty: a file is never cut.
int readWholeFile(const char* path, size_t maxBytes, std::string* text, struct stat* info = nullptr);

// loadDataFile that also tells in *opened whether the file opened at all,
// for a caller with a line of its own for a missing file.
int loadDataFile(const char* path, char** content, bool* opened);
#endif
