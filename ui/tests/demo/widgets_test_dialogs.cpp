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
// A question with its button at x focused, the other one not.
bool focusedButton(const Shot& shot, int x) {
    return dimmed(shot) && buttonAccent(shot, x) > buttonAccent(shot, x == 680 ? 340 : 680) + 100;
}
// A notice: its one focused button, and no question's title in the accent
// above (a question's OK button lies partly where the notice's goes).
SDL_Rect noticeButton() { return {520, 720 - dialogTop() - 64 - 90, 240, 64}; }
bool notice(const Shot& shot) {
    return dimmed(shot) && shot.count(noticeButton(), true) > 1000 &&
           shot.count(SDL_Rect{240, dialogTop() + 80, 800, 43}, true) < 20;
}
// The countdown's text, in the notice's place.
SDL_Rect countdownText() { return {240, dialogTop() + 186, 800, 120}; }
// True when a pixel of the area differs between the two pictures.
bool differs(const Shot& a, const Shot& b, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (a.rgb(x, y) != b.rgb(x, y)) return true;
        }
    }
    return false;
}

// The searched list's row numbers in the accent, which the home page has not.
bool searchList(const Shot& shot) { return shot.count(SDL_Rect{28, 100, 60, 40}, true) > 100; }
// The hit highlighted in the accent in a stretch of a row's text, clear of
// the focused row's frame.
int highlight(const Shot& shot, int row, int x, int w) { return shot.count(SDL_Rect{x, 105 + 96 * row, w, 45}, true); }

TEST_F(WidgetsDemo, ConfirmationMovesItsFocusAndEndsInANotice) {
    {
        // The focused row's edge.
        Shot shot("widgets-01-home", [](const Shot& s) { return s.count(SDL_Rect{10, 92, 1260, 72}, true) > 500; });
        ASSERT_TRUE(shot.ok());
    }
    openFromHome("Confirmation dialog");
    waitShown("dialog 106 ok");
    {
        Shot shot("widgets-02-confirm-ok", [](const Shot& s) { return focusedButton(s, 680); });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 80, 800, 43}, true), 100);     // the title in the accent
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 100}, false), 200);  // the question
    }
    key("Left");
    waitShown("dialog 106 cancel");
    {
        Shot shot("widgets-03-confirm-cancel", [](const Shot& s) { return focusedButton(s, 340); });
        ASSERT_TRUE(shot.ok());
    }
    key("Right");
    waitShown("dialog 106 ok");
    key("space");
    waitShown("notice");
    {
        Shot shot("widgets-04-notice-after-ok", notice);
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 120}, false), 200);
    }
    // The notice closes by its own timer: a key sent now could come after
    // that on a slow machine and open the dialog again from the home page.
    waitShown("home 0");
}

TEST_F(WidgetsDemo, PopupMenuOpensAConfirmationAndAProgressDialog) {
    openFromHome("Pop-up menu");
    waitShown("popup 0");
    {
        // The focused choice over the dimmed page.
        Shot shot("widgets-05-popup", [](const Shot& s) {
            return dimmed(s) && s.count(SDL_Rect{338, 270, 604, 60}, true) > 200;
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Down");
    waitShown("popup 1");
    key("space");
    waitShown("dialog 81 ok");
    {
        Shot shot("widgets-06-popup-confirm-multiline", [](const Shot& s) { return focusedButton(s, 680); });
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
        Shot shot("widgets-08-notice", notice);
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(SDL_Rect{240, dialogTop() + 186, 800, 120}, false), 200);
    }
    waitShown("home 3");  // five seconds later, untouched
}

TEST_F(WidgetsDemo, CountdownTicksAndAnyKeyCancelsIt) {
    openFromHome("Power-off countdown");
    waitShown("countdown 10");
    Shot ten("widgets-09-countdown-10",
             [](const Shot& s) { return notice(s) && s.count(countdownText(), false) > 200; });
    ASSERT_TRUE(ten.ok());
    {
        // A second later its text reads otherwise. Not waited for as
        // "countdown 9": a slow machine may draw no frame in that second.
        Shot shot("widgets-09-countdown", [&](const Shot& s) {
            return notice(s) && s.count(countdownText(), false) > 200 && differs(s, ten, countdownText());
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Down");
    waitShown("home 4");
    EXPECT_EQ(mDemo.out().find("demo poweroff"), std::string::npos);
}

TEST_F(WidgetsDemo, SearchedListHighlightsTheHit) {
    openFromHome("Search list");
    waitShown("search - 0/13");
    {
        Shot shot("widgets-10-search-all", searchList);
        ASSERT_TRUE(shot.ok());
    }
    key("Up");  // wraps to the last row: the page scrolls
    waitShown("search - 12/13");
    {
        // The last row, focused.
        Shot shot("widgets-10b-search-last-page", [](const Shot& s) {
            return searchList(s) && s.count(SDL_Rect{10, 572, 1260, 72}, true) > 500;
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Down");
    waitShown("search - 0/13");
    key("BackSpace");  // R: the next search text
    waitShown("search jj 0/1");
    {
        // Both characters of the first row's title highlighted.
        Shot shot("widgets-11-search-jj", [](const Shot& s) { return highlight(s, 0, 96, 75) > 100; });
        ASSERT_TRUE(shot.ok());
    }
    key("BackSpace");
    waitShown("search mario 0/1");
    {
        // "Mario" in "Super Mario Bros.", right of where the hit before lay.
        Shot shot("widgets-12-search-mario", [](const Shot& s) { return highlight(s, 0, 190, 110) > 100; });
        ASSERT_TRUE(shot.ok());
        EXPECT_LT(highlight(shot, 0, 96, 75), 20);
    }
    key("BackSpace");
    waitShown("search mslug 0/2");
    {
        // The file name in brackets, its hit highlighted, on both rows.
        Shot shot("widgets-13-search-file-name", [](const Shot& s) { return highlight(s, 1, 100, 800) > 100; });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(highlight(shot, 0, 100, 800), 100);
    }
    key("Down");
    waitShown("search mslug 1/2");
    key("Control_L");
    waitShown("home 5");
}

}  // namespace
}  // namespace widgetsdemo
