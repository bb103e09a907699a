#include "sweep_signals.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>

#include <unistd.h>

volatile sig_atomic_t gLoopRun = 1;

namespace {

// Only calls that are safe in a signal handler: the line is built by hand
// and written with one write(2), so it never mixes into a line the
// interrupted loop was printing.
void sig_route(int sig, siginfo_t*, void*) {
    const int savedErrno = errno;
    char line[32] = "received signal ";
    size_t at = sizeof "received signal " - 1;
    char digits[12];
    size_t n = 0;
    unsigned value = static_cast<unsigned>(sig);
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) line[at++] = digits[--n];
    line[at++] = '\n';
    if (write(STDOUT_FILENO, line, at) < 0) {
        // Nowhere to report it; the loop ends all the same.
    }
    gLoopRun = 0;
    if (sig == SIGSEGV) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigaction(SIGSEGV, &fallback, nullptr);
        raise(SIGSEGV);  // delivered by the default action once this handler returns
    }
    errno = savedErrno;
}

}  // namespace

void install_sig_handler() {
    struct sigaction action = {};
    action.sa_sigaction = sig_route;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGSEGV})
        if (sigaction(sig, &action, nullptr) != 0) std::perror("sigaction");
}
