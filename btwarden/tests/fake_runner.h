// A command runner for tests: records every command line and answers with
// scripted output, without starting any process.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_runner.h"

class FakeRunner : public CommandRunner {
public:
    // Commands that begin with `prefix` print `outputs` in turn, the last one
    // for every later call. The first rule whose prefix matches wins.
    void answerInTurn(CommandLine prefix, std::vector<std::string> outputs) {
        mRules.push_back({std::move(prefix), std::move(outputs), false, 0});
    }
    void answer(CommandLine prefix, std::string output) {
        answerInTurn(std::move(prefix), std::vector<std::string>{std::move(output)});
    }
    // Commands that begin with `prefix` cannot be started.
    void refuse(CommandLine prefix) { mRules.push_back({std::move(prefix), {}, true, 0}); }

    int start(const CommandLine& line, unsigned flags, RunningCommand& out) override {
        calls.push_back(line);
        lastFlags = flags;
        std::string output;
        for (Rule& rule : mRules) {
            if (line.size() < rule.prefix.size() || !std::equal(rule.prefix.begin(), rule.prefix.end(), line.begin())) {
                continue;
            }
            if (rule.refused) return -1;
            output = rule.outputs[std::min(rule.used, rule.outputs.size() - 1)];
            ++rule.used;
            break;
        }
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return -1;
        if (!output.empty() && write(fds[1], output.data(), output.size()) < 0) return -1;
        close(fds[1]);
        out.output = fdopen(fds[0], "r");
        out.pid = -1;
        return out.output != nullptr ? 0 : -1;
    }

    void finish(RunningCommand& command) override {
        if (command.output != nullptr) fclose(command.output);
        command = RunningCommand();
    }

    std::vector<CommandLine> calls;
    unsigned lastFlags = 0;

private:
    struct Rule {
        CommandLine prefix;
        std::vector<std::string> outputs;
        bool refused;
        size_t used;
    };
    std::vector<Rule> mRules;
};

// A pipe that stands for the result FIFO; read back what was answered.
class AnswerPipe {
public:
    AnswerPipe() {
        if (pipe2(mFds, O_CLOEXEC | O_NONBLOCK) != 0) mFds[0] = mFds[1] = -1;
    }
    ~AnswerPipe() {
        close(mFds[0]);
        close(mFds[1]);
    }
    int writeEnd() const { return mFds[1]; }
    // Everything written so far, byte for byte.
    std::string take() {
        std::string text;
        char buf[4096];
        ssize_t got;
        while ((got = read(mFds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
        return text;
    }

private:
    int mFds[2];
};
