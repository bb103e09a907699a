#include "host_loader.h"
#include "sdl_test_main.h"

// The library the test's first argument names, else the installed one. Like
// the emulator front end, the host has SDL and its font and image libraries
// up before it loads the library (devsim_sdl_main starts them).
std::string libraryPath() {
    const char* given = sdl_test::argument(1);
    return given ? given : "/usr/zorvik/lib/libsyscore.so";
}
