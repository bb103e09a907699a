// Runs constant command lines through /bin/sh, started by syscore's tool
// runner, and waits for them.
#pragma once

#include "seams.h"

namespace powerwatch {

class ShellRunner : public Shell {
public:
    void run(const char* line) override;
    int readLines(const char* line, std::vector<std::string>* lines) override;
};

}  // namespace powerwatch
