// The parts of the device tree that only the sandbox's root can lay out:
// stand-in tools mounted over the real tools' folders, and the device nodes.
#pragma once

#include <string>

namespace devsim {

// Where the run's records go ($DEVSIM_LOG).
std::string logDir();

// Mounts the stand-ins over /usr/bin, /usr/sbin (and /bin, /sbin where they
// are folders of their own) and the image's scripts over /usr/zorvik/bin, lays the device's own files and stand-in
// scripts over a writable /etc, and creates the stand-in device nodes. 0,
// or -1 with a message on stderr.
int setUpTree();

}  // namespace devsim
