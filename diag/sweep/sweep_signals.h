// The signals that end fbsweep's and vsyncbar's frame loops.
#pragma once

#include <csignal>

// 1 while the frame loop runs; the handler (and fbsweep's Escape) clear it.
extern volatile sig_atomic_t gLoopRun;

// Routes SIGINT, SIGTERM, SIGUSR1, SIGUSR2 and SIGSEGV to the handler,
// which writes "received signal N" and clears gLoopRun. After a SIGSEGV it
// ends the program by that signal, never going back into the fault. A
// handler that cannot be installed is reported ("sigaction: ...") and
// skipped.
void install_sig_handler();
