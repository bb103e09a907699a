/*
 * Starts the SDL libraries, runs the tests and shuts the libraries down in reverse order, keeping
 * the arguments GoogleTest leaves over for tests to ask for.
 */
#include "sdl_test_main.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

namespace {
int sArgc = 0;
char** sArgv = nullptr;
}  // namespace

const char* sdl_test::argument(int index) { return index > 0 && index < sArgc ? sArgv[index] : nullptr; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    sArgc = argc;
    sArgv = argv;
    // Without SDL or SDL_ttf no test runs, and the exit code is 2.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 2;
    IMG_Init(IMG_INIT_PNG);
    int result = RUN_ALL_TESTS();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return result;
}
