/*
 * Both calls pass the line to the shell as a single -c argument and block until the child is done;
 * only readLines collects its output.
 */
#include "shell_runner.h"

#include <cstdio>

#include "tool_runner.h"

namespace powerwatch {
namespace {

constexpr char kShell[] = "/bin/sh";

}  // namespace

void ShellRunner::run(const char* line) {
    const char* argv[] = {"sh", "-c", line, nullptr};
    tool_runner::Child child;
    if (tool_runner::start(kShell, argv, tool_runner::kOutputOnly, child) == 0) tool_runner::waitFor(child.pid);
}

int ShellRunner::readLines(const char* line, std::vector<std::string>* lines) {
    const char* argv[] = {"sh", "-c", line, nullptr};
    tool_runner::Reader reader;
    if (tool_runner::startReading(kShell, argv, reader) != 0) return -1;
    // Entries keep their newline, and a line longer than 511 characters is split over several
    // entries.
    char text[512];
    while (fgets(text, sizeof text, reader.output)) lines->emplace_back(text);
    tool_runner::finishReading(reader);
    return 0;
}

}  // namespace powerwatch
