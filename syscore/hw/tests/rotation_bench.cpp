// Full-frame quarter turns per second through the index tables, and the
// 16-bit surface turn of a full frame for comparison.
#include "surface_rotation.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

static void BM_TableTurn(benchmark::State& state) {
    // Built ahead of the timed loop, so the result covers the turn without the cost of filling the
    // table.
    make_menu_rotate_table90();
    std::vector<uint32_t> frame(ROTATE_FRAME_PIXELS, 0x11223344u);
    std::vector<uint32_t> turned(ROTATE_FRAME_PIXELS);
    for (auto _ : state) {
        rotate_surface(frame.data(), turned.data());
        benchmark::DoNotOptimize(turned.data());
    }
    // Items are pixels: divide the reported rate by ROTATE_FRAME_PIXELS to get frames per second.
    state.SetItemsProcessed(state.iterations() * ROTATE_FRAME_PIXELS);
}
BENCHMARK(BM_TableTurn);

static void BM_SurfaceTurn(benchmark::State& state) {
    SDL_Surface* src = SDL_CreateRGBSurface(0, ROTATE_FRAME_WIDTH, ROTATE_FRAME_HEIGHT, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (auto _ : state) {
        // The turn returns a new surface, so its allocation and release are part of the measured
        // time; without the release, memory would grow by a frame per iteration.
        SDL_Surface* turned = rotateSurface90Degrees(src, 1);
        benchmark::DoNotOptimize(turned);
        SDL_FreeSurface(turned);
    }
    state.SetItemsProcessed(state.iterations() * ROTATE_FRAME_PIXELS);
    SDL_FreeSurface(src);
}
BENCHMARK(BM_SurfaceTurn);

BENCHMARK_MAIN();
