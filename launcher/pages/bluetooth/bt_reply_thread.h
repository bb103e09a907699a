// The reply thread: reads the daemon's answers from the result FIFO and
// applies each complete one in order; between answers it asks for the
// state of the known devices, forgets every connection while the console
// is suspended and starts over after a resume.
#pragma once

#include "bt_control.h"

// Sets threadRun and starts the thread; the request FIFO is open.
void startBtReplyThread(BtControl& control);
// Clears threadRun under the lists' lock and waits for the thread.
void stopBtReplyThread(BtControl& control);
