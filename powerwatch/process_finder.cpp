/*
 * Looks through the numeric entries of /proc for a process whose command line holds a given word.
 * find_pid_by_cmdline walks the directory, readCommandLine fetches the raw bytes of an entry,
 * commandLineText turns them into searchable text and findWordEnd decides whether the word counts.
 * The first match in directory order wins; -1 means that there was none or that /proc did not
 * open.
 */
#include "process_finder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace powerwatch {
namespace {

constexpr size_t kCmdlineMax = 511;

std::string readCommandLine(const char* pidName, int withArgs) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/cmdline", pidName);
    char bytes[kCmdlineMax];
    ssize_t length = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // No terminator is needed because the length travels with the bytes. A command line over
        // 511 bytes is cut there, so a word beyond that point is not found.
        length = read(fd, bytes, sizeof bytes);
        close(fd);
    }
    // A process can exit between readdir and open; a failed open or read then gives length 0 and
    // an empty text.
    return commandLineText(bytes, length > 0 ? static_cast<size_t>(length) : 0, withArgs);
}

}  // namespace

std::string commandLineText(const char* bytes, size_t length, int withArgs) {
    std::string text(bytes, length);
    if (withArgs) {
        for (char& c : text) {
            if (c == '\0') c = ' ';
        }
    } else {
        size_t end = text.find('\0');
        if (end != std::string::npos) text.resize(end);
    }
    return text;
}

long findWordEnd(const std::string& text, const char* word) {
    size_t at = text.find(word);
    if (at == std::string::npos) return -1;
    size_t after = at + strlen(word);
    // What stands before the word is not checked, so a bare name matches a full path: "sleep" in
    // "/bin/sleep" gives 5, but in "/bin/sleepy" -1, because a 'y' follows.
    return after == text.size() || text[after] == ' ' ? static_cast<long>(at) : -1;
}

int find_pid_by_cmdline(Log& log, const char* word, int verbose, int withArgs) {
    DIR* proc = opendir("/proc");
    if (!proc) {
        logf(log, "can not open /proc\n");
        return -1;
    }
    size_t wordLength = strlen(word);
    int found = -1;
    while (struct dirent* entry = readdir(proc)) {
        if (!isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        std::string text = readCommandLine(entry->d_name, withArgs);
        if (text.size() < wordLength) continue;
        size_t at = text.find(word);
        if (at != std::string::npos && (verbose & 1)) {
            size_t after = at + wordLength;
            int next = after < text.size() ? static_cast<unsigned char>(text[after]) : 0;
            logf(log, "[check: %s] p=%s in %s, pnlen=%zu, cmp %d, p[%zu]=%d\n", word, text.c_str() + at, text.c_str(),
                 wordLength, 0, wordLength, next);
        }
        if (findWordEnd(text, word) >= 0) {
            found = atoi(entry->d_name);
            break;
        }
    }
    closedir(proc);
    if (found >= 0) {
        if (verbose) logf(log, "[check: %s] pid %d\n", word, found);
    } else if (verbose) {
        logf(log, "[check: %s] fail\n", word);
    }
    return found;
}

}  // namespace powerwatch
