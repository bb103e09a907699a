// The GPIO lines the daemon sets up and the function switch it reads.
#pragma once

constexpr const char kFunctionSwitchPath[] = "/sys/class/gpio/gpio243/value";

// Makes GPIO 110 and 114 outputs at 1 and GPIO 243 (the function switch)
// an input. Results are ignored.
void export_pad_gpios();

// Reads the function switch; false when it cannot be read.
bool read_function_switch(int* value);
