// The key monitor's flag: present exactly while the IO test is open, so
// that the power and volume keys reach the test. Made and removed with
// file calls; a launcher that died with the test open leaves it behind,
// so the launcher's start-up removes it too.
#pragma once

// 0, or -1 when the flag could not be made.
int makeKeyTestFlag();
void removeKeyTestFlag();
