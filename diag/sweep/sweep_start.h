// The start both SDL 1.2 frame tests share: the speed argument, the
// signal handler, SDL's video.
#pragma once

// The usage on standard error without an argument; else reads the speed,
// installs the signal handler and starts SDL's video. The speed (at least
// 40), or -1 when the program must end with status 1.
int sweep_start(int argc, char** argv);
