// The icon menus, the file browser and the power-off dialogs of the widget
// demo, driven by keys on the X display as a player drives them; the
// screenshots stay in artifacts/ui_browse for a look.
#include "widgets_demo_driver.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace widgetsdemo {
namespace {

// Accent pixels in a box: a focus frame, the selected row's edge.
int accent(const devsim::Screenshot& shot, const SDL_Rect& box) {
    return shot.count({box.x, box.y, box.w, box.h}, isAccent);
}
int white(const devsim::Screenshot& shot, const SDL_Rect& box) {
    return shot.count({box.x, box.y, box.w, box.h}, isWhite);
}

// The lines of text in a box, top to bottom: each a run of rows with ink
// (brighter than the card behind), with the brightest channel it holds.
struct TextLine {
    int top, bottom, brightest;
};
std::vector<TextLine> textLines(const devsim::Screenshot& shot, const SDL_Rect& box) {
    std::vector<TextLine> lines;
    bool inLine = false;
    for (int y = box.y; y < box.y + box.h; ++y) {
        int brightest = 0;
        for (int x = box.x; x < box.x + box.w; ++x) {
            const devsim::Rgba c = shot.pixel(x, y);
            brightest = std::max({brightest, c.r, c.g, c.b});
        }
        const bool ink = brightest > 0x70;
        if (ink && !inLine) lines.push_back({y, y, 0});
        if (ink) lines.back().bottom = y, lines.back().brightest = std::max(lines.back().brightest, brightest);
        inLine = ink;
    }
    return lines;
}

// The card in the icon strip's row at x focused, and no accent elsewhere in
// the row (the home page's focused row would run across it).
bool stripFocus(const devsim::Screenshot& shot, int x) {
    const int card = accent(shot, {x, 240, 320, 320});
    return card > 1000 && accent(shot, {0, 240, 1280, 320}) - card < 100;
}
// The strip's last card, Neo Geo, whose label takes two lines above its count.
SDL_Rect lastCardText() { return {1272 - 340 + 28, 405, 264, 135}; }
// The tick in the editor's box of the first row's column.
bool ticked(const devsim::Screenshot& shot, int column) { return accent(shot, {45 + 315 * column, 115, 25, 25}) > 200; }

class BrowseDemo : public WidgetsDemo {
protected:
    // B on a page opened from the home row label.
    void backHome(const std::string& label) {
        key("Control_L");
        waitShown("home " + std::to_string(homeRow(label)));
    }
};

TEST_F(BrowseDemo, SettingsGridShowsItsIconsAndPage) {
    openFromHome("Icon grid");
    waitShown("icons 0");
    {
        // The focused cell, and not its neighbour, which the home page's
        // focused row would light too.
        Shot shot("browse-01-icon-grid", [](const Shot& s) {
            return accent(s, {27, 105, 280, 240}) > 800 &&
                   accent(s, {342, 105, 280, 240}) < accent(s, {27, 105, 280, 240}) / 2;
        });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(white(shot, {20, 290, 295, 40}), 30) << "the label under the icon";
        EXPECT_GT(white(shot, {1180, 671, 80, 40}), 10) << "the page indicator";
    }
    key("Down");
    waitShown("icons 4");
    key("Right");
    waitShown("icons 5");
    {
        Shot shot("browse-02-icon-grid-moved", [](const Shot& s) { return accent(s, {342, 395, 280, 240}) > 800; });
        ASSERT_TRUE(shot.ok());
    }
    key("space");
    waitShown("open Theme 24");
    backHome("Icon grid");
}

TEST_F(BrowseDemo, SlidingStripScrollsAndEndsAtTheRight) {
    openFromHome("Icon strip");
    waitShown("icons 1 slot 1");
    {
        // The big card in slot 1 at 205.
        Shot shot("browse-03-icon-strip", [](const Shot& s) { return stripFocus(s, 205); });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(white(shot, {40, 100, 400, 60}), 100) << "its title above the row";
    }
    for (int i = 0; i < 8; ++i) key("Right");
    waitShown("icons 9 slot 4");
    {
        // The last card ends the row at 1272; its label of two lines
        // ("Neo", "Geo") stands above its count, where the cards before
        // have one.
        Shot shot("browse-04-icon-strip-end",
                  [](const Shot& s) { return stripFocus(s, 1272 - 340) && textLines(s, lastCardText()).size() >= 3; });
        ASSERT_TRUE(shot.ok());
        // The count is the card's last line, apart from the label and in half-white.
        const std::vector<TextLine> lines = textLines(shot, lastCardText());
        ASSERT_GE(lines.size(), 3u);
        const TextLine& count = lines.back();
        EXPECT_LT(count.brightest, 0xD0) << "the last line, y " << count.top << "-" << count.bottom;
        EXPECT_GE(lines[lines.size() - 2].brightest, 0xF0) << "the label's second line";
    }
    key("Return");  // START: the focus goes to the tabs
    waitShown("icons 9 slot 4 unfocused");
    {
        Shot shot("browse-05-icon-strip-unfocused", [](const Shot& s) {
            return accent(s, {1272 - 340, 240, 320, 320}) < 500 && textLines(s, lastCardText()).size() >= 3;
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Right");
    waitShown("icons 0 slot 0 unfocused");
    backHome("Icon strip");
}

TEST_F(BrowseDemo, ThreeCardStripEnlargesTheMiddleCard) {
    openFromHome("Three-card strip");
    waitShown("icons 1 slot 1");
    {
        // The big card's name, the side cards under their masks.
        Shot shot("browse-06-best-strip", [](const Shot& s) {
            return white(s, {390, 110, 500, 500}) > 300 && white(s, {40, 160, 350, 400}) < 50;
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Left");
    waitShown("icons 0 slot 0");
    {
        // The first card, big, at the left.
        Shot shot("browse-07-best-strip-first", [](const Shot& s) { return white(s, {40, 160, 350, 400}) > 300; });
        ASSERT_TRUE(shot.ok());
    }
    backHome("Three-card strip");
}

TEST_F(BrowseDemo, EditorModeTicksAndSavesOnce) {
    openFromHome("Check boxes");
    waitShown("icons 0 shown 5");
    {
        // FC is shown: a ticked box; GB is hidden: an empty box.
        Shot shot("browse-08-check-boxes", [](const Shot& s) { return ticked(s, 0) && !ticked(s, 3); });
        ASSERT_TRUE(shot.ok());
    }
    key("space");
    waitShown("icons 0 shown 4");
    keys({"Right", "Right", "Right"});
    waitShown("icons 3 shown 4");
    key("space");
    waitShown("icons 3 shown 5");
    {
        Shot shot("browse-09-check-boxes-changed", [](const Shot& s) { return !ticked(s, 0) && ticked(s, 3); });
        ASSERT_TRUE(shot.ok());
    }
    backHome("Check boxes");
    EXPECT_NE(mDemo.out().find("saved 5 shown\n"), std::string::npos);
}

TEST_F(BrowseDemo, BrowserWalksTheCardsFolders) {
    devsim::makeFolders("/mnt/SDCARD/Roms/.cache");
    devsim::makeFolders("/mnt/SDCARD/Roms/GBA");
    for (const char* game : {"Contra.nes", "Super Mario Bros.nes", "Zelda II.nes", "notes.txt"}) {
        devsim::writeFile(std::string("/mnt/SDCARD/Roms/FC/") + game, "");
    }
    devsim::writeFile("/mnt/SDCARD/Roms/GBA/Metroid Fusion.gba", "");
    openFromHome("File browser");
    waitShown("browser /mnt/ 0/2");
    {
        // The selected row, under the short title "File" (the home page's
        // "Widgets" reaches further right).
        Shot shot("browse-10-browser-root", [](const Shot& s) {
            return accent(s, {10, 80, 1260, 96}) > 500 && white(s, {165, 25, 60, 35}) == 0;
        });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(white(shot, {88, 80, 400, 96}), 50) << "its name";
    }
    key("space");
    waitShown("browser /mnt/SDCARD 0/2");
    keys({"Down", "space"});
    waitShown("browser /mnt/SDCARD/Roms 0/3");
    keys({"Down", "Down", "space"});
    waitShown("browser /mnt/SDCARD/Roms/GBA 0/2");
    key("Control_L");
    waitShown("browser /mnt/SDCARD/Roms 0/3");
    keys({"Down", "space"});
    waitShown("browser /mnt/SDCARD/Roms/FC 0/4");
    key("Down");
    waitShown("browser /mnt/SDCARD/Roms/FC 1/4");
    {
        Shot shot("browse-11-browser-games", [](const Shot& s) { return accent(s, {10, 176, 1260, 96}) > 500; });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(white(shot, {88, 368, 500, 96}), 50) << "the fourth row";
        EXPECT_LT(white(shot, {88, 464, 500, 96}), 10) << "no fifth row: notes.txt is not a game";
    }
    key("space");
    waitShown("chose /mnt/SDCARD/Roms/FC/Contra.nes");
    keys({"Up", "space"});  // the ".." row
    waitShown("browser /mnt/SDCARD/Roms 0/3");
    key("Control_L");
    waitShown("browser /mnt/SDCARD 0/2");
    key("Control_L");
    waitShown("browser /mnt/ 0/2");
    backHome("File browser");
}

// Holds the Power key down as a player does, the X server repeating it.
void holdPower(int ms) {
    ASSERT_EQ(devsim::runProgram({"xdotool", "keydown", "XF86PowerOff"}).status, 0);
    SDL_Delay(ms);
    ASSERT_EQ(devsim::runProgram({"xdotool", "keyup", "XF86PowerOff"}).status, 0);
}

// The power-off progress panel: its dots above its title.
bool poweroffPanel(const devsim::Screenshot& shot) {
    return accent(shot, {560, 345, 160, 35}) > 30 && white(shot, {540, 375, 200, 40}) > 100;
}

TEST_F(BrowseDemo, HeldPowerKeyAsksThenPowersOffOnce) {
    devsim::clearCalls();
    holdPower(800);
    SDL_Delay(300);
    EXPECT_EQ(mDemo.out().find("shown dialog 86"), std::string::npos) << "too short";
    holdPower(2500);
    waitShown("dialog 86 ok");
    {
        Shot shot("browse-12-poweroff-dialog", [](const Shot& s) {
            return accent(s, {680, 540, 240, 64}) > accent(s, {340, 540, 240, 64}) + 100;  // OK focused
        });
        ASSERT_TRUE(shot.ok());
    }
    // The stand-in holds the job until the panel's picture is taken: its
    // few seconds could pass between two screenshots on a loaded machine.
    const char kPoweroffRelease[] = "/tmp/poweroff-release";
    devsim::setCanned("poweroff", std::string("while [ ! -e ") + kPoweroffRelease + " ]; do sleep 0.05; done\n");
    key("space");  // OK: the power-off job behind its progress dialog
    const devsim::Screenshot progress =
        devsim::shotWhen("browse-13-poweroff-progress", [](const devsim::Screenshot& s) {
            return s.ok() && poweroffPanel(s) && accent(s, {340, 540, 600, 64}) < 50;
        });
    devsim::writeFile(kPoweroffRelease, "");
    EXPECT_TRUE(poweroffPanel(progress)) << "the dialog's buttons gone, its dots and title";
    EXPECT_TRUE(devsim::waitFor([] { return devsim::callsOf("poweroff").size() == 1; }));
    waitShown("home 0");
    devsim::clearCanned("poweroff");
    EXPECT_EQ(devsim::callsOf("poweroff").size(), 1u);
}

TEST_F(BrowseDemo, TheKeyMonitorsFlagShowsThePoweroffWithoutRunningIt) {
    // While the flag stands the key monitor powers off and the page only
    // shows it: a poweroff run then is recorded. Once the flag is taken away
    // the job starting at that moment may run it, as it should.
    const std::string flagged = devsim::logDir() + "/poweroff.flagged";
    devsim::removePath(flagged);
    devsim::setCanned("poweroff", "test -e /tmp/poweroff_flag && echo flagged >> $DEVSIM_LOG/poweroff.flagged\n");
    devsim::writeFile("/tmp/poweroff_flag", "");
    const devsim::Screenshot shot =
        devsim::shotWhen("browse-14-poweroff-flag", [](const devsim::Screenshot& s) { return poweroffPanel(s); });
    EXPECT_TRUE(poweroffPanel(shot));
    waitShown("poweroff progress");  // one whole job has run under the flag, the next dialog is up
    devsim::removePath("/tmp/poweroff_flag");
    waitShown("home 0");
    devsim::clearCanned("poweroff");
    EXPECT_FALSE(devsim::fileExists(flagged)) << "poweroff ran while the key monitor's flag stood";
}

}  // namespace
}  // namespace widgetsdemo
