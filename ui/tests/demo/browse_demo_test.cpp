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
        Shot shot("browse-01-icon-grid");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {27, 105, 280, 240}), 800) << "the focused cell";
        EXPECT_LT(accent(shot, {342, 105, 280, 240}), accent(shot, {27, 105, 280, 240}) / 2);
        EXPECT_GT(white(shot, {20, 290, 295, 40}), 30) << "the label under the icon";
        EXPECT_GT(white(shot, {1180, 671, 80, 40}), 10) << "the page indicator";
    }
    key("Down");
    waitShown("icons 4");
    key("Right");
    waitShown("icons 5");
    {
        Shot shot("browse-02-icon-grid-moved");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {342, 395, 280, 240}), 800);
    }
    key("space");
    waitShown("open Theme 24");
    backHome("Icon grid");
}

TEST_F(BrowseDemo, SlidingStripScrollsAndEndsAtTheRight) {
    openFromHome("Icon strip");
    waitShown("icons 1 slot 1");
    {
        Shot shot("browse-03-icon-strip");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {205, 240, 320, 320}), 1000) << "the big card in slot 1 at 205";
        EXPECT_GT(white(shot, {40, 100, 400, 60}), 100) << "its title above the row";
    }
    for (int i = 0; i < 8; ++i) key("Right");
    waitShown("icons 9 slot 4");
    {
        Shot shot("browse-04-icon-strip-end");
        ASSERT_TRUE(shot.ok());
        // The last card ends the row at 1272.
        EXPECT_GT(accent(shot, {1272 - 340, 240, 320, 320}), 1000);
        // Its label of two lines ("Neo", "Geo") stands above its count,
        // which is the card's last line, apart from them and in half-white.
        const std::vector<TextLine> lines = textLines(shot, {1272 - 340 + 28, 405, 264, 135});
        ASSERT_GE(lines.size(), 3u);
        const TextLine& count = lines.back();
        EXPECT_LT(count.brightest, 0xD0) << "the last line, y " << count.top << "-" << count.bottom;
        EXPECT_GE(lines[lines.size() - 2].brightest, 0xF0) << "the label's second line";
    }
    key("Return");  // START: the focus goes to the tabs
    waitShown("icons 9 slot 4 unfocused");
    {
        Shot shot("browse-05-icon-strip-unfocused");
        ASSERT_TRUE(shot.ok());
        EXPECT_LT(accent(shot, {1272 - 340, 240, 320, 320}), 500);
    }
    key("Right");
    waitShown("icons 0 slot 0 unfocused");
    backHome("Icon strip");
}

TEST_F(BrowseDemo, ThreeCardStripEnlargesTheMiddleCard) {
    openFromHome("Three-card strip");
    waitShown("icons 1 slot 1");
    {
        Shot shot("browse-06-best-strip");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(white(shot, {390, 110, 500, 500}), 300) << "the big card's name";
        EXPECT_LT(white(shot, {40, 160, 350, 400}), 50) << "the side cards under their masks";
    }
    key("Left");
    waitShown("icons 0 slot 0");
    Shot("browse-07-best-strip-first");
    backHome("Three-card strip");
}

TEST_F(BrowseDemo, EditorModeTicksAndSavesOnce) {
    openFromHome("Check boxes");
    waitShown("icons 0 shown 5");
    {
        Shot shot("browse-08-check-boxes");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {37, 107, 40, 40}), 100) << "FC is shown: a ticked box";
        EXPECT_GT(accent(shot, {37, 107, 40, 40}), accent(shot, {37 + 315 * 3, 107, 40, 40}) + 100)
            << "GB is hidden: an empty box";
    }
    key("space");
    waitShown("icons 0 shown 4");
    keys({"Right", "Right", "Right"});
    waitShown("icons 3 shown 4");
    key("space");
    waitShown("icons 3 shown 5");
    Shot("browse-09-check-boxes-changed");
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
        Shot shot("browse-10-browser-root");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {10, 80, 1260, 96}), 500) << "the selected row";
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
        Shot shot("browse-11-browser-games");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {10, 176, 1260, 96}), 500);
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
        Shot shot("browse-12-poweroff-dialog");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(accent(shot, {680, 540, 240, 64}), accent(shot, {340, 540, 240, 64}) + 100) << "OK focused";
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
    devsim::clearCalls();
    devsim::writeFile("/tmp/poweroff_flag", "");
    const devsim::Screenshot shot =
        devsim::shotWhen("browse-14-poweroff-flag", [](const devsim::Screenshot& s) { return poweroffPanel(s); });
    EXPECT_TRUE(poweroffPanel(shot));
    waitShown("poweroff progress");  // one job has ended, the next dialog is up
    devsim::removePath("/tmp/poweroff_flag");
    waitShown("home 0");
    EXPECT_TRUE(devsim::callsOf("poweroff").empty());
}

}  // namespace
}  // namespace widgetsdemo
