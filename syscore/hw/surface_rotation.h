// Quarter turns of pictures: table-driven turns of full 1280x720 frames of
// 32-bit pixels, and turned copies of 16-bit SDL surfaces of any size.
#pragma once

#include <stdint.h>

struct SDL_Surface;

#ifdef __cplusplus
extern "C" {
#endif

enum {
    ROTATE_FRAME_WIDTH = 1280,
    ROTATE_FRAME_HEIGHT = 720,
    ROTATE_FRAME_PIXELS = ROTATE_FRAME_WIDTH * ROTATE_FRAME_HEIGHT
};

// Build the counter-clockwise and the clockwise table; each must be built
// before its copy operation first runs.
void make_menu_rotate_table90(void);
void make_menu_rotate_table_n90(void);
// Turn a 1280x720 frame into a 720x1280 one, counter-clockwise or
// clockwise.
void rotate_surface(const uint32_t* frame, uint32_t* turned);
void rotate_surface_n90(const uint32_t* frame, uint32_t* turned);
// Rebuilds the scaled table that turns an sw x sh source counter-clockwise
// into a tw x th target.
void make_zoom_rotate_table90(int sw, int sh, int tw, int th);
// A new copy of a 16-bit surface turned clockwise by that many quarter
// turns; null for no surface, another depth or no memory. The caller frees
// it with SDL_FreeSurface.
struct SDL_Surface* rotateSurface90Degrees(struct SDL_Surface* src, int numClockwiseTurns);

#ifdef __cplusplus
}

namespace surface_rotation {
// Read-only view of the scaled table: its first tw * th entries are the
// source pixel indexes of the target pixels in row order.
const int32_t* zoomTable();
}  // namespace surface_rotation
#endif
