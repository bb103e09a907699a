// Prepares the gamepad's GPIO lines at start-up.
#pragma once

// Drives GPIO 110 and 114 (gamepad power) to 1 and makes GPIO 243 (the
// function switch) an input. Results are ignored.
void export_pad_gpios();
