// tribench's view and its frames: clear, the grid of boxes, the rate of
// each interval, the swap.
#pragma once

#include "tribench_context.h"

// The viewport and the model-view matrix that puts mesh (0, 0) at the
// viewport's lower left corner, tri_scale pixels a mesh unit.
void set_view(const context& c);
// Draws frames until `maxframe` counted frames (forever without it); the
// exit status.
int run_frames(context& c);
