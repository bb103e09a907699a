// The gamepad key layout a game starts with: the kernel key driver's button
// order and the serial gamepad daemon's face-button rotation flag.
#pragma once

// 1 selects the rotated layout ("B,Y,A,X,L,R" and the flag present), every
// other value the default one ("A,B,X,Y,L,R", no flag). The driver gets
// the 11 characters and their zero byte. A driver file that does not open
// is skipped; the flag is handled either way.
void writeKeyLayout(int layout);
