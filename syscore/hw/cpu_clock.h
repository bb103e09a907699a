// The first processor's clock, through its frequency driver's attributes
// (kHz): what the About page shows and the range the launcher sets at
// start-up.
#pragma once

namespace cpu_clock {

// The clock now, and the highest it can run at; 0 when unreadable.
int currentKHz();
int maximumKHz();
// Hands the clock to the on-demand governor, between minKHz and maxKHz.
void scaleOnDemand(int minKHz, int maxKHz);

}  // namespace cpu_clock
