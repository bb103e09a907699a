// tribench's EGL set-up on the driver's default window, and the error
// checks that name the check site.
#pragma once

#include "tribench_context.h"

// Display, configuration, window surface and context, made current. 0, or
// -1 after its message (the run then ends with status 1).
int init_egl(const context& c);
// "line N: eglGetError() = 0x...: name", also for success.
void eglErrorCheck(int line);
// Nothing without a GL error, else "line N: glError() = 0x...: name". True
// when there was one.
bool glErrorCheck(int line);
