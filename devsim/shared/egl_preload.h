// Which programs get the EGL window stand-in: only those that link libEGL.
// devsim/run names the stand-in in $DEVSIM_EGL_PRELOAD; whoever starts a
// program in the device (devsim-init, the test kit) asks here what the
// program's LD_PRELOAD becomes.
#pragma once

#include <string>

namespace devsim {

// True when the ELF program at `path` needs a library whose name starts
// with `prefix` ("libEGL.so").
bool elfNeedsLibrary(const std::string& path, const std::string& prefix);
// `name` as execvp finds it: itself when it holds a slash, else the first
// executable of that name on $PATH; "" when there is none.
std::string findProgram(const std::string& name);
// The LD_PRELOAD for starting `program`: `current` without the EGL stand-in,
// which follows only when the program links libEGL (and the run has it).
std::string preloadFor(const std::string& program, const std::string& current);

}  // namespace devsim
