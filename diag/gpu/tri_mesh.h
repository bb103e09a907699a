// tribench's grid and mesh: how many boxes fill the viewport, and the one
// box of triangle strips they all draw.
#pragma once

#include "tribench_context.h"

// Accepts the scale and the box, and computes the grid of boxes, which must
// fit the viewport. 0, or -1 after a refusal naming the fault.
int compute_grid(context& c);
// Builds the W x H box's positions, normals and strip indexes (the box was
// accepted by compute_grid) and checks them. 0, or -1 after a refusal.
int create_tri_strip(context& c, unsigned W, unsigned H);
// The mesh's self-check: null when every index names a vertex of the box,
// every indexed vertex lies in it and every vertex is used; else the fault.
const char* tri_strip_fault(const context& c, unsigned W, unsigned H);
