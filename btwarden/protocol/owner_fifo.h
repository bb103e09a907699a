// The two FIFOs between the launcher and the daemon. They are kept for
// their owner only: anything at their paths that is not a FIFO of this
// user is removed and created again, so no other local process can order
// a pairing or a removal.
#pragma once

#include "shared_files.h"  // kBluetoothRequestFifo, kBluetoothResultFifo

// Makes `path` a FIFO of this user, mode 0600. 0, or -1.
int prepareOwnFifo(const char* path);

// Opens the FIFO for reading and writing (so no open waits for the other
// side), close-on-exec; re-creates it once when the path is not a FIFO of
// this user. The descriptor, or -1.
int openOwnFifo(const char* path);
