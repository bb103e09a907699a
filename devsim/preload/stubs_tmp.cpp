/*
 * Makes the framebuffer, uinput and evdev openers answer -2, so their paths fall through to the
 * real open. framebuffer.cpp and uinput.cpp define the same functions, so one library cannot link
 * both.
 */
#include "preload.h"
namespace devsim::preload {
int openFramebuffer(const char*, int) { return -2; }
int ioctlFramebuffer(int, unsigned long, void*) { return -1; }
int openUinput(const char*, int) { return -2; }
int ioctlUinput(int, unsigned long, void*) { return -1; }
ssize_t writeUinput(int, const void*, size_t) { return -1; }
void closeUinput(int, const Tracked&) {}
int openEvdev(const char*, int) { return -2; }
int ioctlEvdev(int, unsigned long, void*) { return -1; }
ssize_t readEvdev(int, void*, size_t) { return -1; }
ssize_t writeEvdev(int, const void*, size_t) { return -1; }
void closeEvdev(int, const Tracked&) {}
}
