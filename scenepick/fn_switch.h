// The function switch and what follows from it: the system's scene script
// run with the switch's position, and a short buzz of the motor.
#pragma once

#include <cstdint>

// Writes `value` to `path`, replacing its content; 0, or -1 with
// "Cannot open file: <path>".
int write2File(const char* path, const char* value);

// Motor on for a strength above 128, else off.
void zorvik_do_rumble_gpio(uint16_t strength);
// Motor on, 50 ms, motor off.
void zorvik_rumble_short();

// Runs "/usr/zorvik/bin/scene.sh 0": no scene while the list is open.
void scene_disable_all();

// Reads the switch; when its value changed since the last call (any
// readable value at the first), prints "dip change: N", runs scene.sh
// with 1 (on) or 0 (off), waits for it and buzzes. Returns how often it
// has run scene.sh.
int zorvik_check_dip();
