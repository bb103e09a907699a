// The widget demo's dialogs, pop-up menu, progress dialog, notice,
// countdown and searched list, driven by keys on the X display; the
// screenshots stay in the artifacts folder for a look.
#include "widgets_demo_driver.h"

namespace widgetsdemo {
namespace {

// The page behind a float window is dimmed by the mask.
bool dimmed(const Shot& shot) {
    Rgb c = shot.at(640, 700);
    return c.r < 0x14 && c.g < 0x1A && c.b < 0x22;
}

// Accent pixels in the rectangle of a 240 x 64 dialog button at x.
int buttonAccent(const Shot& shot, int x) { return shot.count(SDL_Rect{x, dialogTop() + 390, 240, 64}, true); }

TEST_F(WidgetsDemo, ConfirmationMovesItsFocusAndEndsInANotice) {
    {
        Shot shot("widgets-01-home");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{10, 92, 1260, 72}, true), 500);  // the focused row's edge
    }
    openFromHome("Confirmation dialog");
    waitShown("dialog 106 ok");
    {
        Shot shot("widgets-02-confirm-ok");
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(dimmed(shot));
        EXPECT_GT(buttonAccent(shot, 680), buttonAccent(shot, 340) + 100);
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 80, 800, 43}, true), 100);     // the title in the accent
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 100}, false), 200);  // the question
    }
    key("Left");
    waitShown("dialog 106 cancel");
    {
        Shot shot("widgets-03-confirm-cancel");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(buttonAccent(shot, 340), buttonAccent(shot, 680) + 100);
    }
    key("Right");
    waitShown("dialog 106 ok");
    key("space");
    waitShown("notice");
    {
        Shot shot("widgets-04-notice-after-ok");
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(dimmed(shot));
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 120}, false), 200);
    }
    key("space");
    waitShown("home 0");
}

TEST_F(WidgetsDemo, PopupMenuOpensAConfirmationAndAProgressDialog) {
    openFromHome("Pop-up menu");
    waitShown("popup 0");
    {
        Shot shot("widgets-05-popup");
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(dimmed(shot));
        EXPECT_GT(shot.count(SDL_Rect{338, 270, 604, 60}, true), 200);  // the focused choice
    }
    key("Down");
    waitShown("popup 1");
    key("space");
    waitShown("dialog 81 ok");
    {
        Shot shot("widgets-06-popup-confirm-multiline");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 100}, false), 300);
    }
    key("Control_L");  // B: cancelled, back to the home page
    waitShown("home 1");
    key("space");
    waitShown("popup 0");
    key("space");  // Refresh Roms: the work behind a progress dialog
    waitShown("progress");
    {
        // The pop-up's frame has text there too: the dialog's own comes with
        // its busy dots above it.
        auto titled = [](const Shot& s) {
            return s.ok() && s.count(SDL_Rect{240, 370, 800, 43}, false) > 100 &&
                   s.count(SDL_Rect{580, 355, 120, 12}, true) > 20;
        };
        Shot shot("widgets-07-progress", titled);  // "Scan Games"
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(titled(shot));
        EXPECT_TRUE(dimmed(shot));  // as behind every other dialog
    }
    devsim::writeFile("/tmp/widgetsdemo/release", "");
    waitShown("home 1");
}

TEST_F(WidgetsDemo, NoticeClosesByItself) {
    openFromHome("Notice");
    waitShown("notice");
    {
        Shot shot("widgets-08-notice");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{520, 720 - dialogTop() - 64 - 90, 240, 64}, true), 300);  // its one button
    }
    waitShown("home 3");  // five seconds later, untouched
}

TEST_F(WidgetsDemo, CountdownTicksAndAnyKeyCancelsIt) {
    openFromHome("Power-off countdown");
    waitShown("countdown 10");
    waitShown("countdown 9");
    {
        Shot shot("widgets-09-countdown");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 120}, false), 200);
    }
    key("Down");
    waitShown("home 4");
    EXPECT_EQ(mDemo.out().find("demo poweroff"), std::string::npos);
}

TEST_F(WidgetsDemo, SearchedListHighlightsTheHit) {
    openFromHome("Search list");
    waitShown("search - 0/13");
    {
        Shot shot("widgets-10-search-all");
        ASSERT_TRUE(shot.ok());
    }
    key("Up");  // wraps to the last row: the page scrolls
    waitShown("search - 12/13");
    {
        Shot shot("widgets-10b-search-last-page");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{10, 572, 1260, 72}, true), 500);  // the last row, focused
    }
    key("Down");
    waitShown("search - 0/13");
    key("BackSpace");  // R: the next search text
    waitShown("search jj 0/1");
    {
        Shot shot("widgets-11-search-jj");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{100, 100, 600, 60}, true), 100);  // both characters highlighted
    }
    key("BackSpace");
    waitShown("search mario 0/1");
    {
        Shot shot("widgets-12-search-mario");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{100, 100, 600, 60}, true), 100);
    }
    key("BackSpace");
    waitShown("search mslug 0/2");
    {
        Shot shot("widgets-13-search-file-name");
        ASSERT_TRUE(shot.ok());
        // The file name in brackets, its hit highlighted, on both rows.
        EXPECT_GT(shot.count(SDL_Rect{100, 100, 800, 60}, true), 100);
        EXPECT_GT(shot.count(SDL_Rect{100, 196, 800, 60}, true), 100);
    }
    key("Down");
    waitShown("search mslug 1/2");
    key("Control_L");
    waitShown("home 5");
}

}  // namespace
}  // namespace widgetsdemo
