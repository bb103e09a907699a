// The GPIO lines the daemon sets up. The function switch (GPIO 243) is
// read through syscore's readDIPSwitchValue, like every other program.
#pragma once

// Makes GPIO 110 and 114 outputs at 1 and GPIO 243 (the function switch)
// an input. Results are ignored.
void export_pad_gpios();
