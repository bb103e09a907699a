/*
 * Sets up three GPIO lines through sysfs by passing fixed echo commands to a shell, one shell run
 * per command.
 */
#include "pad_gpio.h"

#include "tool_runner.h"

namespace {
// Order matters: gpio110/direction appears only after the export, and the value can be driven once
// the line is an output.
const char* const kLines[] = {
    "echo 110 > /sys/class/gpio/export",
    "echo -n out > /sys/class/gpio/gpio110/direction",
    "echo -n 1 > /sys/class/gpio/gpio110/value",
    "echo 114 > /sys/class/gpio/export",
    "echo -n out > /sys/class/gpio/gpio114/direction",
    "echo -n 1 > /sys/class/gpio/gpio114/value",
    "echo 243 > /sys/class/gpio/export",
    "echo -n in > /sys/class/gpio/gpio243/direction",
};

// The lines are fixed: no outside value reaches the shell.
void run_shell_line(const char* line) {
    const char* argv[] = {"/bin/sh", "-c", line, nullptr};
    tool_runner::run(argv);
}
}  // namespace

void export_pad_gpios() {
    for (const char* line : kLines) run_shell_line(line);
}
