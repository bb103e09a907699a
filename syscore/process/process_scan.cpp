/*
 * Finds a running process by walking the numeric entries of /proc and testing one command line
 * after another. findProcess drives the walk: readCommandLine fetches the text, commandLineText
 * treats its NUL separators, and the caller's test decides whether to stop. findProgram is the
 * same walk with the arguments cut off and findWordEnd as the test. No state is kept between
 * calls, so a result describes the moment of the walk.
 */
#include "process_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace process_scan {
namespace {

constexpr size_t kCmdlineMax = 511;

std::string readCommandLine(const char* pidName, int withArgs) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/cmdline", pidName);
    char bytes[kCmdlineMax];
    ssize_t length = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        length = read(fd, bytes, sizeof bytes);
        close(fd);
    }
    // A process may end between the directory read and the open; length is then 0 or -1, and the
    // unfilled bytes are not looked at.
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
    // In "/bin/foo" the word "foo" is at 5, and 5 + 3 is the size 8, so 5 is returned; in
    // "/bin/foot" a 't' follows, so the result is -1.
    return after == text.size() || text[after] == ' ' ? static_cast<long>(at) : -1;
}

int findProcess(int withArgs, const std::function<bool(const std::string& text)>& matches) {
    DIR* proc = opendir("/proc");
    if (!proc) return kProcUnreadable;
    int found = -1;
    while (struct dirent* entry = readdir(proc)) {
        if (!isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        if (matches(readCommandLine(entry->d_name, withArgs))) {
            found = static_cast<int>(strtol(entry->d_name, nullptr, 10));
            break;
        }
    }
    closedir(proc);
    return found;
}

int findProgram(const char* name) {
    return findProcess(0, [name](const std::string& program) { return findWordEnd(program, name) >= 0; });
}

}  // namespace process_scan
