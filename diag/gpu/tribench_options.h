// tribench's command line: the defaults, the options, the usage, and the
// message printer every part of the benchmark writes through.
#pragma once

#include "tribench_context.h"

// Prints like printf on standard output, one line, and flushes it; the
// number of characters printed.
int message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same without the line end: the start of a line that a later message
// completes.
int message_part(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "line N: " and the text on standard error: a refusal at check site N.
void refusal(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The defaults; the screen size comes from the framebuffer's visible
// resolution, 1280 x 720 when it cannot be had.
void set_defaults(context& c);
void usage(const char* name);
// Reads the arguments into `c`. -1 to go on, otherwise the exit status.
int parse_options(context& c, int argc, char** argv);
