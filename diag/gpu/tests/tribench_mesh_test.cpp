// tribench's mesh, grid and view without a GPU: the strip's indexes, the
// self-check's faults, the grid of the defaults and where the view puts
// the mesh.
#include "frame_loop.h"
#include "mv_matrix.h"
#include "tri_mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

context screen(unsigned width, unsigned height) {
    context c;
    c.window_width = width;
    c.window_height = height;
    return c;
}

TEST(TriMesh, StripDownAndBackUpEachColumnPair) {
    context c = screen(1280, 720);
    ASSERT_EQ(create_tri_strip(c, 4, 2), 0);
    EXPECT_EQ(c.n_vertices, 8u);
    EXPECT_EQ(c.n_indices, 24u);
    EXPECT_EQ(c.indices,
              (std::vector<uint16_t>{2, 0, 3, 1, 2, 0, 2, 2, 4, 2, 5, 3, 4, 2, 4, 4, 6, 4, 7, 5, 6, 4, 6, 6}));
    // Vertex 5 is x = 2, y = 1, in 16.16 fixed point, facing the viewer.
    EXPECT_EQ(std::vector<int32_t>(c.elems.begin() + 15, c.elems.begin() + 18),
              (std::vector<int32_t>{2 * 65536, 65536, 0}));
    EXPECT_EQ(std::vector<int32_t>(c.normals.begin() + 15, c.normals.begin() + 18),
              (std::vector<int32_t>{0, 0, 65536}));
}

TEST(TriMesh, SelfCheckNamesEachFault) {
    context good = screen(1280, 720);
    ASSERT_EQ(create_tri_strip(good, 4, 2), 0);
    EXPECT_EQ(tri_strip_fault(good, 4, 2), nullptr);
    struct Case {
        const char* fault;
        void (*spoil)(context&);
    } cases[] = {
        {"an index past the last vertex", [](context& c) { c.indices[3] = 8; }},
        {"an indexed vertex outside the box", [](context& c) { c.elems[2 * 3 + 2] = 65536; }},
        {"an indexed vertex outside the box", [](context& c) { c.elems[7 * 3 + 1] = 2 * 65536; }},
        {"a vertex no index uses", [](context& c) { c.indices[1] = c.indices[5] = 2; }},  // vertex 0
        {"wrong array sizes", [](context& c) { c.indices.pop_back(); }},
    };
    for (const Case& k : cases) {
        context c = good;
        k.spoil(c);
        const char* fault = tri_strip_fault(c, 4, 2);
        ASSERT_NE(fault, nullptr) << k.fault;
        EXPECT_STREQ(fault, k.fault);
    }
}

TEST(TriMesh, DefaultsGiveTwentyByElevenBoxes) {
    context c = screen(1280, 720);
    ASSERT_EQ(compute_grid(c), 0);
    EXPECT_EQ(c.n_draws_horizontal, 20u);
    EXPECT_EQ(c.n_draws_vertical, 11u);
    ASSERT_EQ(create_tri_strip(c, c.box_width, c.box_height), 0);
    EXPECT_EQ(c.n_indices, 3968u);
    // The largest box: 65536 vertices of 16-bit indexes.
    context big = screen(1280, 720);
    big.box_width = 2;
    big.box_height = 32768;
    big.tri_scale_read = 0.01;
    EXPECT_EQ(compute_grid(big), -1);  // far taller than the screen
    EXPECT_EQ(create_tri_strip(big, 2, 32768), 0);
    EXPECT_EQ(big.indices.back(), 32768);
    context none = screen(0, 720);
    ASSERT_EQ(compute_grid(none), 0);
    EXPECT_EQ(none.n_draws_horizontal, 0u);
}

TEST(TriMesh, ViewPutsTheMeshOriginAtTheLowerLeft) {
    context c = screen(1280, 720);
    ASSERT_EQ(compute_grid(c), 0);
    set_view(c);  // no GL context: only the matrix counts
    struct Case {
        float x, y, clipX, clipY;
    } cases[] = {{0, 0, -1, -1}, {640, 360, 1, 1}, {320, 90, 0, -0.5f}, {32, 32, -0.9f, 64.0f / 360 - 1}};
    for (const Case& k : cases) {
        const float* m = model_view_matrix;
        EXPECT_FLOAT_EQ(m[0] * k.x + m[1] * k.y + m[3], k.clipX) << k.x;
        EXPECT_FLOAT_EQ(m[4] * k.x + m[5] * k.y + m[7], k.clipY) << k.y;
    }
    // A box's translation, transposed for GL, lands in the last column's place.
    mv_translate(32, 64, 0);
    matrix_transpose(model_view_matrix);
    EXPECT_FLOAT_EQ(model_view_matrix[12], 32 * 4.0f / 1280 - 1);
    EXPECT_FLOAT_EQ(model_view_matrix[13], 64 * 4.0f / 720 - 1);
}

}  // namespace
