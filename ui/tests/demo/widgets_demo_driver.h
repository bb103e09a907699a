// Driving the widget demo as a player does: keys sent with xdotool to the
// demo on the X display, screenshots kept in the artifacts folder, and the
// demo's "shown <state>" lines telling when to look. Shared by the test
// files widgets_test_<page>.cpp of this folder.
#pragma once

#include "devsim.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace widgetsdemo {

struct Rgb {
    int r, g, b;
};

inline bool isAccent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
inline bool isWhite(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

// A screenshot of the whole display, read back by the test kit.
class Shot : public devsim::Screenshot {
public:
    explicit Shot(const std::string& name) : devsim::Screenshot(devsim::Screenshot::take(name)) {}
    // Screenshots until `ready` holds of one: for a window whose first frame
    // may come well after its announcement under emulation.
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

class WidgetsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::makeFolders("/tmp/widgetsdemo");
        devsim::removePath("/tmp/widgetsdemo/release");
        ASSERT_EQ(mDemo.startOnDisplay({WIDGETS_DEMO_PATH}), 0);
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
        waitShown("home 0");
    }
    void TearDown() override {
        if (!mDemo.running()) return;
        key("Escape");  // MENU on the home page ends the demo
        int status = mDemo.wait();
        if (status == -1) {
            // Still running: said, and MENU once more, so a press lost on a
            // loaded machine is told apart from a demo that ignores MENU.
            std::cerr << "the demo was still running after MENU; its log ends:\n" << mDemo.outTail(2000);
            key("Escape");
            status = mDemo.wait();
        }
        EXPECT_EQ(status, 0) << mDemo.err();
    }
    // Waits for the demo to announce state (after its earlier announcements).
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return seen(line) || !mDemo.running(); })) << mDemo.out() << mDemo.err();
        ASSERT_TRUE(seen(line)) << mDemo.out() << mDemo.err();
        mSeenUpTo = mDemo.out().find(line, mSeenUpTo) + line.size();
        SDL_Delay(150);  // a frame for the X server to show it
    }
    void key(const std::string& name) { ASSERT_EQ(devsim::sendXKeys({name}), 0); }
    void keys(const std::vector<std::string>& names) { ASSERT_EQ(devsim::sendXKeys(names), 0); }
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
    devsim::Process mDemo;

private:
    bool seen(const std::string& line) { return mDemo.out().find(line, mSeenUpTo) != std::string::npos; }
    size_t mSeenUpTo = 0;
};

}  // namespace widgetsdemo
