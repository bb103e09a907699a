// Test stand-in for the mixer-control library: the same five calls over
// made-up cards, each call written to a log the test reads back.
#pragma once

#include <string>

namespace mixer_recorder {

// Forgets every card and the log.
void reset();
// Adds card `card` with `ctlCount` controls of two values each.
void addCard(unsigned int card, unsigned int ctlCount);
// Gives control `id` of `card` `numValues` values; a set of value index
// `failAt` (when not negative) reports -EINVAL.
void setControl(unsigned int card, unsigned int id, unsigned int numValues, int failAt = -1);
// One line per call: "open 0", "open 1 failed", "get_ctl 0 3",
// "get_ctl 0 3 none", "num_values 0 3 = 2", "set 0 3 [1] = 63",
// "set 0 3 [1] = 63 failed", "close 0".
std::string log();

}  // namespace mixer_recorder
