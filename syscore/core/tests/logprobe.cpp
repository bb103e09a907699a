// Logs to the system log from main, from two threads and from a forked
// child that leaves with _exit, then returns from main at once: the lines
// still queued must all be sent on the way out.
//   logprobe LINES
#include "zorvik_logger.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const int lines = argc > 1 ? atoi(argv[1]) : 0;
    initLogger(1);
    auto logFrom = [lines](const char* source) {
        for (int i = 0; i < lines; ++i) tprintf("%s %d\n", source, i);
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
