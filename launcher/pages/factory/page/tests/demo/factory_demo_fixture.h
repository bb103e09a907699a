// The factory demo under a test: started with the window to show, keys
// held and released with xdotool.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "demo_session.h"
#include "devsim.h"
#include "shared_files.h"

constexpr char kSwitch[] = "/sys/class/gpio/gpio243/value";

class FactoryDemoTest : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::writeFile(kSwitch, "0");
        devsim::removePath(kKeyTestFlag);
    }
    void start(const std::string& what) { startDemo({FACTORY_DEMO_PATH, what}); }
    static void xdotool(const std::string& action, const std::string& key) {
        ASSERT_EQ(devsim::runProgram({"xdotool", action, key}).status, 0);
    }
};

// A lit key's picture is drawn at its point: the pixel there is no longer the console drawing's.
inline bool differs(const devsim::Screenshot& lit, const devsim::Screenshot& plain, int x, int y) {
    const devsim::Rgba a = lit.pixel(x, y), b = plain.pixel(x, y);
    return a.r != b.r || a.g != b.g || a.b != b.b;
}

// The rightmost and leftmost columns of area holding text ink: a pixel
// that stands out from the area's commonest colour by a contrast above 2
// (a glyph's core, not its soft edge); -1 when there is none.
inline int inkEdge(const devsim::Screenshot& shot, const devsim::Area& area, bool right) {
    const devsim::Rgba behind = shot.commonest(area);
    int found = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (devsim::contrastRatio(shot.pixel(x, y), behind) <= 2) continue;
            if (found < 0 || (right ? x > found : x < found)) found = x;
        }
    }
    return found;
}
inline int inkRight(const devsim::Screenshot& shot, const devsim::Area& area) { return inkEdge(shot, area, true); }
inline int inkLeft(const devsim::Screenshot& shot, const devsim::Area& area) { return inkEdge(shot, area, false); }

// A pixel of colour rgb, give or take tolerance in each channel.
inline bool near(const devsim::Rgba& c, long rgb, int tolerance = 8) {
    return std::abs(c.r - static_cast<int>(rgb >> 16 & 0xFF)) <= tolerance &&
           std::abs(c.g - static_cast<int>(rgb >> 8 & 0xFF)) <= tolerance &&
           std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}
constexpr long kWarm = 0xFF6B5E;
constexpr long kAccent = 0x36FFA0;

// The hardware test menu's rows, 96 pixels apart from y 80: the band of
// a row's text, clear of the focus frame's edges, left or right of x 640.
inline devsim::Area menuRowText(int row, bool right) {
    return right ? devsim::Area{640, 80 + 96 * row + 24, 622, 48} : devsim::Area{30, 80 + 96 * row + 24, 600, 48};
}
