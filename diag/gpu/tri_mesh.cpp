/*
 * Works out how many boxes fit the window and builds the triangle strip that draws one box.
 * compute_grid is where the box size is limited; create_tri_strip does not check its arguments,
 * and a height of 0 would make its upward loop wrap around. Vertices are stored column by column,
 * (x, y) at x * H + y, and the finished strip goes through tri_strip_fault before it is accepted.
 */
#include "tri_mesh.h"

#include "tribench_options.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned kMaxBoxWidth = 256;
constexpr uint64_t kMaxVertices = 65536;  // indexes are 16-bit
constexpr int32_t kOne = 65536;           // 1.0 in 16.16 fixed point

// Boxes of `box` units that fit `pixels` at `scale` pixels a unit, in single
// precision as the console's build computes it; -1 when the count would not
// even fit the viewport at one pixel a box.
long boxesAcross(unsigned pixels, float scale, unsigned box) {
    // With the defaults 1280 / 2 / 32 = 20 across, and 720 / 2 / 32 = 11.25 is cut to 11 down.
    float boxes = static_cast<float>(pixels) / scale / static_cast<float>(box);
    // Written as a negation so that NaN fails too: a scale that became 0 as a float gives 0 / 0
    // for an empty window. It must precede the cast, which is undefined for a value too large for
    // long.
    if (!(boxes <= static_cast<float>(pixels))) return -1;
    return static_cast<long>(boxes);
}

}  // namespace

int compute_grid(context& c) {
    // In double, before any conversion: a float could not hold every value.
    const double scale = c.tri_scale_read;
    // NaN fails the first comparison, and the FLT_MAX test keeps the later conversion to float in
    // range.
    if (!(scale > 0) || !std::isfinite(scale) || scale > FLT_MAX) {
        refusal(__LINE__, "triangle scale %g is not a finite number above 0", scale);
        return -1;
    }
    if (c.box_width % 2 != 0 || c.box_width < 2 || c.box_width > kMaxBoxWidth) {
        refusal(__LINE__, "box width %u is not an even number from 2 to %u", c.box_width, kMaxBoxWidth);
        return -1;
    }
    if (c.box_height == 0) {
        refusal(__LINE__, "box height 0 has no vertices");
        return -1;
    }
    // Widened before multiplying: in 32 bits 256 * 16777216 would wrap to 0 and pass.
    if (uint64_t{c.box_width} * c.box_height > kMaxVertices) {
        refusal(__LINE__, "box of %u x %u vertices has more than %u", c.box_width, c.box_height,
                static_cast<unsigned>(kMaxVertices));
        return -1;
    }
    c.tri_scale = static_cast<float>(scale);
    long across = boxesAcross(c.window_width, c.tri_scale, c.box_width);
    long down = boxesAcross(c.window_height, c.tri_scale, c.box_height);
    // The negative results are tested first, because the casts to unsigned would turn -1 into a
    // huge count.
    if (across < 0 || down < 0 || uint64_t(across) * c.box_width > c.window_width ||
        uint64_t(down) * c.box_height > c.window_height) {
        refusal(__LINE__, "grid of boxes does not fit the %u x %u viewport at scale %g", c.window_width,
                c.window_height, scale);
        return -1;
    }
    c.n_draws_horizontal = static_cast<unsigned>(across);
    c.n_draws_vertical = static_cast<unsigned>(down);
    return 0;
}

int create_tri_strip(context& c, unsigned W, unsigned H) {
    c.n_vertices = W * H;
    // Each column pair takes 2H indexes down, 2(H - 1) up and 2 to join, 4H in all: 4 * 32 * 31 =
    // 3968 for the default box.
    c.n_indices = 4 * H * (W - 1);
    c.elems.assign(size_t{c.n_vertices} * COMPONENTS, 0);
    c.normals.assign(size_t{c.n_vertices} * COMPONENTS, 0);
    for (unsigned x = 0; x < W; ++x) {
        for (unsigned y = 0; y < H; ++y) {
            size_t k = size_t{x} * H + y;
            c.elems[k * COMPONENTS + 0] = static_cast<int32_t>(x) * kOne;
            c.elems[k * COMPONENTS + 1] = static_cast<int32_t>(y) * kOne;
            c.normals[k * COMPONENTS + 2] = kOne;
        }
    }
    // Down a column pair and back up, then its next column twice: the
    // degenerate triangles join all pairs into one strip.
    c.indices.clear();
    c.indices.reserve(c.n_indices);
    for (unsigned x = 0; x + 1 < W; ++x) {
        const unsigned N = (x + 1) * H, B = x * H;
        for (unsigned y = 0; y < H; ++y) {
            c.indices.push_back(static_cast<uint16_t>(N + y));
            c.indices.push_back(static_cast<uint16_t>(B + y));
        }
        // Starts at H - 2, as the bottom row was just emitted, and stops after 0 without going
        // below it; with H = 1 it does nothing.
        for (unsigned y = H - 1; y-- > 0;) {
            c.indices.push_back(static_cast<uint16_t>(N + y));
            c.indices.push_back(static_cast<uint16_t>(B + y));
        }
        c.indices.push_back(static_cast<uint16_t>(N));
        c.indices.push_back(static_cast<uint16_t>(N));
    }
    if (const char* fault = tri_strip_fault(c, W, H)) {
        refusal(__LINE__, "mesh self-check failed: %s", fault);
        return -1;
    }
    return 0;
}

// Checks sizes, ranges and that each vertex is used, but not the order of the indexes or the
// normals. Returns null when nothing is wrong.
const char* tri_strip_fault(const context& c, unsigned W, unsigned H) {
    const size_t vertices = size_t{W} * H;
    if (c.elems.size() != vertices * COMPONENTS || c.indices.size() != c.n_indices) return "wrong array sizes";
    std::vector<bool> used(vertices, false);
    for (uint16_t index : c.indices) {
        if (index >= vertices) return "an index past the last vertex";
        const int32_t* v = &c.elems[size_t{index} * COMPONENTS];
        // The limits need 64 bits: a height of 32768 times kOne is 2^31, one more than int32_t
        // holds.
        if (v[0] < 0 || v[0] >= int64_t{W} * kOne || v[1] < 0 || v[1] >= int64_t{H} * kOne || v[2] != 0)
            return "an indexed vertex outside the box";
        used[index] = true;
    }
    for (bool u : used)
        if (!u) return "a vertex no index uses";
    return nullptr;
}
