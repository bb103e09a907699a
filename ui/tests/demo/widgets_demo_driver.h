// Driving the widget demo as a player does: keys sent with xdotool to the
// demo on the X display, screenshots kept in the artifacts folder, each
// taken once the display shows what only the state waited for has. Shared
// by the test files widgets_test_<page>.cpp of this folder.
#pragma once

#include "demo_session.h"
#include "devsim.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace widgetsdemo {

struct Rgb {
    int r, g, b;
};

inline bool isAccent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
inline bool isWhite(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

// A screenshot of the whole display, read back by the test kit, taken once
// `ready` holds of one: the X server shows a frame a moment after the demo
// announced it, and under emulation a window's first frame comes well after.
// Not ok() when it never held.
class Shot : public devsim::Screenshot {
public:
    Shot(const std::string& name, const std::function<bool(const Shot&)>& ready)
        : devsim::Screenshot(devsim::shotWhen(name, [&](const devsim::Screenshot& s) { return ready(Shot(s)); })) {}
    bool ok() const { return devsim::Screenshot::ok() && width() == 1280 && height() == 720; }
    Rgb at(int x, int y) const {
        const devsim::Rgba c = pixel(x, y);
        return {c.r, c.g, c.b};
    }
    // Pixels of area that are near the theme's accent green, or near white.
    int count(const SDL_Rect& area, bool accent) const {
        return devsim::Screenshot::count({area.x, area.y, area.w, area.h}, accent ? isAccent : isWhite);
    }

private:
    explicit Shot(const devsim::Screenshot& taken) : devsim::Screenshot(taken) {}
};

// The top of the dialog panel, centred on the screen: the dialogs place
// their title, text and buttons from it.
inline int dialogTop() {
    static const int top = (720 - devsim::Screenshot::load("/usr/zorvik/res/skin/pop-bg.png").height()) / 2;
    return top;
}

class WidgetsDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::makeFolders("/tmp/widgetsdemo");
        devsim::removePath("/tmp/widgetsdemo/release");
        startDemo({WIDGETS_DEMO_PATH});
        waitShown("home 0");
    }
    // Every test ends on the home page, where MENU ends the demo: a demo
    // that ignores it fails (and is killed).
    void TearDown() override {
        if (mDemo.running()) {
            key("Escape");  // MENU on the home page ends the demo
            EXPECT_EQ(mDemo.wait(devsim::underEmulation() ? 60000 : 20000), 0)
                << "MENU on the home page did not end the demo; its log ends:\n"
                << mDemo.outTail(2000) << mDemo.err();
        }
        DemoSession::TearDown();
    }
    // The home row of label, as the demo listed its rows.
    int homeRow(const std::string& label) {
        const std::string out = mDemo.out();
        const std::string tail = ": " + label + "\n";
        size_t at = out.find(tail);
        if (at == std::string::npos) return -1;
        size_t start = out.rfind("home row ", at);
        return atoi(out.substr(start + 9, at - start - 9).c_str());
    }
    // From the home page's first row: down to label's row, then A.
    void openFromHome(const std::string& label) {
        const int row = homeRow(label);
        ASSERT_GE(row, 0) << label;
        for (int i = 0; i < row; ++i) key("Down");
        if (row > 0) waitShown("home " + std::to_string(row));
        key("space");
    }
};

}  // namespace widgetsdemo
