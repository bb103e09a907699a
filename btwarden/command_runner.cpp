/*
 * Turns a CommandLine into the argument array the tool runner takes and offers ways to use the
 * output: discard it, keep it in a buffer or read it by line. Each successful start has to be
 * paired with one finish.
 */
#include "command_runner.h"

#include "tool_runner.h"
#include "zorvik_logger.h"

int SpawnRunner::start(const CommandLine& line, unsigned flags, RunningCommand& out) {
    // The array borrows the words' characters, so line must stay unchanged until startReading
    // returns. The closing null marks its end.
    std::vector<const char*> argv;
    for (const std::string& word : line) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return tool_runner::startReading(argv.data(), out, flags) != 0 ? -1 : 0;
}

void SpawnRunner::finish(RunningCommand& command) { tool_runner::finishReading(command); }

int runQuietly(CommandRunner& runner, const CommandLine& line) {
    RunningCommand command;
    if (runner.start(line, tool_runner::kOutputOnly, command) != 0) return -1;
    char sink[512];
    // Draining to the end keeps the command from blocking on a full pipe.
    while (fread(sink, 1, sizeof sink, command.output) > 0) {}
    runner.finish(command);
    return 0;
}

int runAndLog(CommandRunner& runner, const CommandLine& line, const char* format, char* buf, size_t size) {
    RunningCommand command;
    if (runner.start(line, tool_runner::kOutputOnly, command) != 0) return -1;
    size_t used = 0;
    // One byte is reserved for the NUL: a size of 4096 reads at most 4095 bytes.
    while (used + 1 < size) {
        const size_t got = fread(buf + used, 1, size - 1 - used, command.output);
        if (got == 0) break;
        used += got;
    }
    buf[used] = '\0';
    tprintf(format, buf);
    runner.finish(command);
    return 0;
}

bool readOutputLine(FILE* output, std::string& line) {
    line.clear();
    int c;
    while ((c = fgetc(output)) != EOF) {
        line.push_back(static_cast<char>(c));
        if (c == '\n') return true;
    }
    // A last line without a newline still counts; the next call then returns false.
    return !line.empty();
}
