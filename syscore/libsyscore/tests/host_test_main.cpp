#include "host_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

namespace {
std::string sLibraryPath = "/usr/zorvik/lib/libsyscore.so";
}

std::string libraryPath() { return sLibraryPath; }

// Like the emulator front end, the host has SDL and its font and image
// libraries up before it loads the library.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) sLibraryPath = argv[1];
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 2;
    IMG_Init(IMG_INIT_PNG);
    int result = RUN_ALL_TESTS();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return result;
}
