/*
 * Checks three ways of turning pixels: whole frames through prebuilt index tables, a zoom table
 * that also scales, and small 16-bit SDL surfaces. The frame tests fill the source with its own
 * indices, so the turned frame shows directly which source pixel landed where. The surface tests
 * turn pixels into letters and compare rows of text. The tables and the remembered zoom sizes live
 * for the whole process, so several expectations depend on the order in which the tests run.
 */
#include "surface_rotation.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Frame = std::vector<uint32_t>;

// Each frame pixel holds its own index, so a turned pixel names its source.
Frame indexFrame() {
    Frame frame(ROTATE_FRAME_PIXELS);
    for (uint32_t i = 0; i < frame.size(); ++i) frame[i] = i;
    return frame;
}

// Row-major index of a source pixel: at(1279, 0) is 1279 and at(0, 719) is 719 * 1280 = 920320.
uint32_t at(int x, int y) { return static_cast<uint32_t>(y * ROTATE_FRAME_WIDTH + x); }

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface surface16(int w, int h) { return Surface(SDL_CreateRGBSurface(0, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)); }

// Rows of the surface as text, one letter per pixel ('a' + value - 1).
std::vector<std::string> rows(SDL_Surface* s) {
    std::vector<std::string> text;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to 16-bit pixels.
        const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        std::string line;
        for (int x = 0; x < s->w; ++x) line += static_cast<char>('a' + row[x] - 1);
        text.push_back(line);
    }
    return text;
}

// a b c / d e f
void fillAbcDef(SDL_Surface* s) {
    for (int y = 0; y < 2; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Values run from 1 to 6: the last pixel, y = 1 and x = 2, gets 1 + 3 + 2 = 6, which
        // rows() prints as 'f'.
        for (int x = 0; x < 3; ++x) row[x] = static_cast<Uint16>(1 + y * 3 + x);
    }
}

std::string zoomCall(int sw, int sh, int tw, int th) {
    testing::internal::CaptureStdout();
    make_zoom_rotate_table90(sw, sh, tw, th);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// Runs first: the tables are process-wide and still hold zeros here.
TEST(FrameTables, UnbuiltTableCopiesTheFirstPixelEverywhere) {
    // An entry of zero means source index 0, so a marker there must spread over the whole result.
    // The target starts out as ones, which would reveal a pixel that was not written.
    Frame frame = indexFrame();
    frame[0] = 0xABCDEF;
    Frame turned(ROTATE_FRAME_PIXELS, 1);
    rotate_surface(frame.data(), turned.data());
    EXPECT_EQ(turned, Frame(ROTATE_FRAME_PIXELS, 0xABCDEF));
}

TEST(FrameTables, BothTurnsPutTheCornersInPlace) {
    struct Case {
        const char* name;
        void (*build)();
        void (*turn)(const uint32_t*, uint32_t*);
        std::vector<std::pair<int, uint32_t>> turnedIndexToSource;
    };
    // The turned frame is 720 wide and 1280 high, so its last row starts at 1279 * 720 = 920880.
    // The four corners fix the direction, and row 1, column 5 catches swapped axes:
    // counter-clockwise it comes from x = 1279 - 1, y = 5, clockwise from x = 1, y = 719 - 5 =
    // 714.
    const Case cases[] = {
        {"counter-clockwise",
         make_menu_rotate_table90,
         rotate_surface,
         {{0, at(1279, 0)},
          {719, at(1279, 719)},
          {920880, at(0, 0)},
          {921599, at(0, 719)},
          {1 * 720 + 5, at(1278, 5)}}},
        {"clockwise",
         make_menu_rotate_table_n90,
         rotate_surface_n90,
         {{0, at(0, 719)}, {719, at(0, 0)}, {920880, at(1279, 719)}, {921599, at(1279, 0)}, {1 * 720 + 5, at(1, 714)}}},
    };
    const Frame frame = indexFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        c.build();  // building again changes nothing
        Frame turned(ROTATE_FRAME_PIXELS);
        c.turn(frame.data(), turned.data());
        for (const auto& [index, source] : c.turnedIndexToSource) EXPECT_EQ(turned[index], source) << index;
    }
}

// The first expected line shows 0x0 sizes, so no test that runs earlier may call the zoom builder.
TEST(ZoomTable, LogsThePreviousAndTheNewSizes) {
    EXPECT_EQ(zoomCall(640, 480, 720, 720),
              "make_zoom_rotate_table90 orig: 0x0 -> 0x0\n"
              "make_zoom_rotate_table90 set : 640x480 -> 720x720\n");
    EXPECT_EQ(zoomCall(720, 720, 720, 720),
              "make_zoom_rotate_table90 orig: 640x480 -> 720x720\n"
              "make_zoom_rotate_table90 set : 720x720 -> 720x720\n");
    const int32_t* table = surface_rotation::zoomTable();
    for (int m : {0, 1, 359, 719}) {
        // With equal sizes this is a pure quarter turn: row 1, column 500 takes source x = 718, y
        // = 500, which is index 500 * 720 + 718 = 360718.
        for (int r : {0, 1, 500, 719}) EXPECT_EQ(table[m * 720 + r], r * 720 + 719 - m) << m << "," << r;
    }
}

TEST(ZoomTable, ScaledTargetSpansTheSource) {
    zoomCall(320, 240, 360, 640);
    const int32_t* table = surface_rotation::zoomTable();
    // Target row m, column r takes source x = (th-1-m)*sw/720, y = r*sh/720.
    for (int m : {0, 100, 639}) {
        for (int r : {0, 200, 359}) {
            // Multiplying before the integer division keeps the precision. For m = 100 and r =
            // 200, x = 539 * 320 / 720 = 239 and y = 200 * 240 / 720 = 66, so the entry is 66 *
            // 320 + 239 = 21359.
            int x = (639 - m) * 320 / 720, y = r * 240 / 720;
            EXPECT_EQ(table[m * 360 + r], y * 320 + x) << m << "," << r;
        }
    }
}

TEST(ZoomTable, EmptyOrOversizedTargetLeavesTheTable) {
    // Fills the table with known content and compares the whole of it at the end, including the
    // part beyond the 720 * 720 entries in use.
    zoomCall(720, 720, 720, 720);
    std::vector<int32_t> before(surface_rotation::zoomTable(), surface_rotation::zoomTable() + ROTATE_FRAME_PIXELS);
    // A target of zero width counts as set: its sizes are remembered and appear as "orig" in the
    // next call, though no entry changes. The skipped calls below are not remembered, so their
    // "orig" line stays at 100x100 -> 0x50. 721 and 1281 lie one past the largest width and
    // height.
    EXPECT_EQ(zoomCall(100, 100, 0, 50),
              "make_zoom_rotate_table90 orig: 720x720 -> 720x720\n"
              "make_zoom_rotate_table90 set : 100x100 -> 0x50\n");
    EXPECT_EQ(zoomCall(100, 100, 721, 50),
              "make_zoom_rotate_table90 orig: 100x100 -> 0x50\n"
              "make_zoom_rotate_table90 skip: 100x100 -> 721x50 is out of range\n");
    EXPECT_EQ(zoomCall(100, 100, 10, 1281),
              "make_zoom_rotate_table90 orig: 100x100 -> 0x50\n"
              "make_zoom_rotate_table90 skip: 100x100 -> 10x1281 is out of range\n");
    EXPECT_EQ(zoomCall(100, 100, -5, 10),
              "make_zoom_rotate_table90 orig: 100x100 -> 0x50\n"
              "make_zoom_rotate_table90 skip: 100x100 -> -5x10 is out of range\n");
    EXPECT_EQ(std::vector<int32_t>(surface_rotation::zoomTable(), surface_rotation::zoomTable() + ROTATE_FRAME_PIXELS),
              before);
}

TEST(RotateSurface, QuarterTurnsOfASmallSurface) {
    Surface src = surface16(3, 2);
    ASSERT_TRUE(src);
    fillAbcDef(src.get());
    struct Case {
        int turns;
        std::vector<std::string> rows;
    };
    // One turn is clockwise: the left column, read from the bottom up, becomes the top row "da".
    // Counts wrap around at four in both directions, so -1 equals 3, 5 equals 1 and -6 equals 2.
    const std::vector<Case> cases = {{1, {"da", "eb", "fc"}}, {2, {"fed", "cba"}}, {3, {"cf", "be", "ad"}},
                                     {0, {"abc", "def"}},     {4, {"abc", "def"}}, {-1, {"cf", "be", "ad"}},
                                     {5, {"da", "eb", "fc"}}, {-6, {"fed", "cba"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        Surface turned(rotateSurface90Degrees(src.get(), c.turns));
        ASSERT_TRUE(turned);
        // Even zero turns must give a surface of its own; src and turned both free what they hold,
        // and a shared pointer would be freed twice.
        EXPECT_NE(turned.get(), src.get());
        EXPECT_EQ(turned->format->BitsPerPixel, 16);
        EXPECT_EQ(turned->format->Rmask, 0xF800u);
        EXPECT_EQ(rows(turned.get()), c.rows);
    }
    EXPECT_EQ(rows(src.get()), (std::vector<std::string>{"abc", "def"})) << "the source is unchanged";
}

TEST(RotateSurface, PlainCopyOfASurfaceWithWiderRows) {
    // Rows 5 pixels apart: the copy must go row by row.
    std::vector<Uint16> pixels = {1, 2, 3, 9, 9, 4, 5, 6, 9, 9};
    // The pitch of 10 bytes is 5 pixels, and the 9s are padding that would show up as 'i'. SDL
    // borrows this buffer rather than copying it, so the vector is declared first and outlives the
    // surface.
    Surface src(SDL_CreateRGBSurfaceFrom(pixels.data(), 3, 2, 16, 10, 0xF800, 0x07E0, 0x001F, 0));
    ASSERT_TRUE(src);
    Surface copy(rotateSurface90Degrees(src.get(), 0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(rows(copy.get()), (std::vector<std::string>{"abc", "def"}));
    Surface turned(rotateSurface90Degrees(src.get(), 1));
    EXPECT_EQ(rows(turned.get()), (std::vector<std::string>{"da", "eb", "fc"}));
}

TEST(RotateSurface, OnlySixteenBitSurfaces) {
    EXPECT_EQ(rotateSurface90Degrees(nullptr, 1), nullptr);
    Surface wide(SDL_CreateRGBSurface(0, 3, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    Surface narrow(SDL_CreateRGBSurface(0, 3, 2, 8, 0, 0, 0, 0));
    // Without this check a failed creation would pass a null source, and the null results below
    // would prove nothing about the depth.
    ASSERT_TRUE(wide && narrow);
    EXPECT_EQ(rotateSurface90Degrees(wide.get(), 1), nullptr);
    EXPECT_EQ(rotateSurface90Degrees(narrow.get(), 1), nullptr);
}
