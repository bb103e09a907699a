// The one main of the tests that need SDL, SDL_ttf and SDL_image started
// before they run, as a game's host has them: such a test links
// devsim_sdl_main (zorvik_add_test ... NO_GTEST_MAIN LIBS devsim_sdl_main).
#pragma once

namespace sdl_test {

// The test's own argument at index (1 the first), after GoogleTest took
// its flags; null when there is none.
const char* argument(int index);

}  // namespace sdl_test
