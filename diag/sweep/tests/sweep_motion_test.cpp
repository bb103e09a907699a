// The bar of fbsweep and vsyncbar as code: its steps over time, the speed
// argument, and the picture with its clipped bar on SDL 1.2 surfaces.
#include "bar_motion.h"
#include "bar_paint.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The frame times of a case build on each other. At speed 40, 1 ms and 2 ms give 40 / 100 and 80 /
// 100, both 0, and the start time stays; 3 ms gives 120 / 100 = 1 and restarts the count, so the
// next pixel falls due at 6 ms. The huge speed needs 64 bits: 1000 * INT_MAX / 100 is 21474836470,
// and its remainder by 740 is 210.
TEST(BarMotion, StepsOverTime) {
    struct Case {
        const char* name;
        int speed;
        uint32_t run;
        uint32_t startMs;
        std::vector<uint32_t> frameMs;
        std::vector<uint32_t> positions;
    } cases[] = {
        {"a pixel a millisecond, wrapping at 1280", 100, 1280, 1000, {1500, 2000, 2500, 3000}, {500, 1000, 220, 720}},
        {"time adds up until a whole pixel is due", 40, 740, 0, {1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 1, 2}},
        {"across the 32-bit wrap", 100, 1280, 0xFFFFFF00u, {0x100u}, {512}},
        {"a clock set back moves nothing", 100, 1280, 5000, {5100, 100, 300}, {100, 100, 300}},
        {"a huge speed stays in range", INT_MAX, 740, 0, {1000, 2000}, {210, 420}},
        {"vsyncbar's run past the right edge", 40, 740, 0, {1850, 1851, 1853}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case, standing at 0.
        BarMotion bar;
        bar.lastms = c.startMs;
        std::vector<uint32_t> positions;
        for (uint32_t ms : c.frameMs) {
            bar_step(bar, ms, c.speed, c.run);
            ASSERT_LT(bar.pos, c.run);
            positions.push_back(bar.pos);
        }
        EXPECT_EQ(positions, c.positions);
    }
}

// Values below 40 and text without digits both come out as 40, so "abc" and "10" cannot be told
// apart; trailing letters are ignored.
TEST(BarMotion, SpeedArgument) {
    struct Case {
        const char* text;
        int speed;
    } cases[] = {
        {"100", 100}, {"10", 40}, {"abc", 40}, {"40", 40}, {"-500", 40}, {"250fast", 250}, {"99999999999", INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(read_speed(c.text), c.speed) << c.text;
}

// Holds for 16-bit surfaces only: pitch counts bytes, so half of it is the step between rows in
// pixels.
Uint16 pixel(SDL_Surface* s, int x, int y) { return static_cast<const Uint16*>(s->pixels)[y * s->pitch / 2 + x]; }

TEST(BarPaint, BlackWithTheBarClippedToTheCanvas) {
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 720, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(canvas, nullptr);
    struct Case {
        int loop;
        Sint16 x;
        Uint16 drawnWidth;
        // Full red, green or blue fills its whole 5-6-5 mask, so the expected pixel equals the
        // mask.
        Uint16 colour;
    } cases[] = {{0, 100, 20, 0xF800}, {1, 1270, 10, 0x07E0}, {2, 1260, 20, 0x001F}, {3, 0, 20, 0xF800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Uint8 r, g, b;
        sweep_colour(c.loop, r, g, b);
        SDL_Rect rect = {c.x, 0, 20, 720};
        paint_bar(canvas, &rect, r, g, b);
        EXPECT_EQ(rect.x, c.x);
        // Shows the clipping in place: a bar at 1270 would end at 1290, so 10 of its 20 pixels
        // remain.
        EXPECT_EQ(rect.w, c.drawnWidth);
        EXPECT_EQ(rect.h, 720);
        for (int y : {0, 359, 719}) {
            EXPECT_EQ(pixel(canvas, c.x, y), c.colour);
            EXPECT_EQ(pixel(canvas, c.x + c.drawnWidth - 1, y), c.colour);
            // The neighbours are read only where they exist: a bar at 0 has none on its left, one
            // ending at 1280 none on its right.
            if (c.x > 0) {
                EXPECT_EQ(pixel(canvas, c.x - 1, y), 0);
            }
            if (c.x + c.drawnWidth < 1280) {
                EXPECT_EQ(pixel(canvas, c.x + c.drawnWidth, y), 0);
            }
        }
    }
    SDL_FreeSurface(canvas);
}

}  // namespace
