// Process lookup, program start-up and string helpers.
#pragma once

#include "zorvik_logger.h"  // systemms(): the wall clock in milliseconds

#include <cstdint>
#include <string>

// Pid of the first process whose program path (first argument) contains
// name followed by its end or a space; -1 when none or /proc is unreadable.
int check_process_exist(const char* name);

// Starts file (searched on PATH) with argv. When inFd and outFd are given
// they receive the parent's ends of the child's standard input and of its
// standard output and error (the caller closes them); otherwise the child's
// streams go to /dev/null. Returns the child's pid, -1 when it could not
// be started.
int fork_wrapper(const char* file, char* const argv[], int* inFd, int* outFd);

// Replaces every occurrence of from; inserted text is never searched again.
void replaceAll(std::string& text, const std::string& from, const std::string& to);
