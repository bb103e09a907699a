// Logs to the system log from main, from two threads and from a forked
// child that leaves with _exit, then returns from main at once: the lines
// still queued must all be sent on the way out. Among them one line too
// long for a datagram, which must take no other line with it.
//   logprobe LINES
#include "zorvik_logger.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const int lines = argc > 1 ? atoi(argv[1]) : 0;
    initLogger(1);
    const std::string tooLong(600 << 10, 'x');
    auto logFrom = [&](const char* source) {
        for (int i = 0; i < lines; ++i) {
            tprintf("%s %d\n", source, i);
            if (i == lines / 2 && source[0] == 'm') tprintf("%s\n", tooLong.c_str());
        }
    };
    std::thread first(logFrom, "first");
    std::thread second(logFrom, "second");
    logFrom("main");
    first.join();
    second.join();
    pid_t child = fork();
    if (child == 0) {
        tprintf("child\n");
        _exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
    tprintf("last\n");
    return 0;
}
