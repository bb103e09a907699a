// The sample host in a real window under Xvfb, driven by keys written to
// an event device stand-in; a screenshot of each screen is kept.
#include "devsim.h"

#include <SDL.h>
#include <linux/input.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using devsim::Rgba;

bool isAccent(const Rgba& c) { return c.g > 0xC0 && c.r < 0x90 && c.b > 0x60 && c.b < 0xE0; }
bool isWhite(const Rgba& c) { return c.r > 0xD0 && c.g > 0xD0 && c.b > 0xD0; }

// The rightmost column of the area holding a pixel that passes test; -1 if none.
int rightmostColumn(const devsim::Screenshot& shot, const devsim::Area& area, bool (*test)(const Rgba&)) {
    for (int x = area.x + area.w - 1; x >= area.x; --x) {
        if (shot.count({x, area.y, 1, area.h}, test) > 0) return x;
    }
    return -1;
}

// Pixels of the area in which the two screenshots differ.
int differingPixels(const devsim::Screenshot& a, const devsim::Screenshot& b, const devsim::Area& area) {
    int differing = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) differing += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
    return differing;
}

// The menu panel (600 x 600, centred): its title above the rows, its
// button hints at its foot.
const devsim::Area kPanelTitle = {340, 60, 600, 60};
const devsim::Area kPanelHints = {340, 600, 600, 60};
// A slot page's title over the cards and its hints under them; the
// labels of the cards the screen edges cut.
const devsim::Area kSlotTitle = {0, 60, 1280, 60};
const devsim::Area kSlotHints = {0, 584, 1280, 48};
const devsim::Area kLeftLabel = {0, 508, 300, 39};
const devsim::Area kRightLabel = {980, 508, 300, 39};
// The message line, where "slot0 saved" shows.
const devsim::Area kMessage = {32, 640, 400, 45};

const char* kSample = "/usr/zorvik/bin/ingame_sample";
enum Key { A, B, UP, DOWN, RIGHT };

class SampleHost : public testing::Test {
protected:
    void SetUp() override {
        // The sample runs on the host's own SDL, X and GL libraries, whose
        // start-up allocations live until exit; sanitizer builds check the
        // library through the menu test instead.
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        folder = "/tmp/sample-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
        devsim::makeFolders(folder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        writeGamePicture(folder + "/test.png");
        devsim::EventDeviceSpec spec;
        spec.name = "ZORVIK Player1";
        spec.keys = {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST};
        spec.axes = {{ABS_HAT0X, -1, 1}, {ABS_HAT0Y, -1, 1}};
        ASSERT_EQ(pad.create("/dev/input/event0", spec), 0);
    }

    // The sample loads "./test.png" as the game frame behind the menu.
    static void writeGamePicture(const std::string& path) {
        SDL_Surface* picture = SDL_CreateRGBSurface(0, 1280, 720, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        for (int band = 0; band < 16; ++band) {
            SDL_Rect sky = {0, band * 34, 1280, 34};
            SDL_FillRect(picture, &sky, SDL_MapRGB(picture->format, 250 - band * 6, 150 + band * 4, 90 + band * 8));
        }
        SDL_Rect ground = {0, 544, 1280, 176};
        SDL_FillRect(picture, &ground, SDL_MapRGB(picture->format, 90, 70, 50));
        for (int i = 0; i < 7; ++i) {
            SDL_Rect pipe = {60 + i * 180, 400 + (i % 2) * 40, 70, 144};
            SDL_FillRect(picture, &pipe, SDL_MapRGB(picture->format, 40, 170, 80));
        }
        SDL_SaveBMP(picture, path.c_str());  // the image loader reads it by content
        SDL_FreeSurface(picture);
    }

    void startMenu(const char* mode) {
        const std::string before = devsim::displayImage();
        ASSERT_EQ(sample.start({kSample, mode}), 0);
        ASSERT_TRUE(devsim::waitFor([&] {
            return sample.out().find("add device 0: /dev/input/event0") != std::string::npos;
        })) << sample.out()
            << sample.err();
        ASSERT_TRUE(devsim::waitForDisplayChange(before)) << "the menu never showed";
    }
    // A key that changes the screen: the next screenshot waits for that.
    void press(Key key) {
        const std::string before = devsim::displayImage();
        send(key);
        EXPECT_TRUE(devsim::waitForDisplayChange(before)) << "key " << key << " changed nothing on the screen";
    }
    void send(Key key) {
        switch (key) {
            case A:
                button(BTN_EAST);
                break;
            case B:
                button(BTN_SOUTH);
                break;
            case UP:
                hat(ABS_HAT0Y, -1);
                break;
            case DOWN:
                hat(ABS_HAT0Y, 1);
                break;
            case RIGHT:
                hat(ABS_HAT0X, 1);
                break;
        }
    }
    void button(uint16_t code) { pad.send({{EV_KEY, code, 1}, {EV_SYN, 0, 0}, {EV_KEY, code, 0}, {EV_SYN, 0, 0}}); }
    void hat(uint16_t axis, int value) {
        pad.send({{EV_ABS, axis, value}, {EV_SYN, 0, 0}, {EV_ABS, axis, 0}, {EV_SYN, 0, 0}});
    }
    static devsim::Screenshot screenshot(const std::string& name) {
        devsim::Screenshot shot = devsim::Screenshot::take(name);
        EXPECT_TRUE(shot.ok()) << name;
        return shot;
    }
    // Waits for the sample to end by itself and returns its output.
    std::string finish() {
        EXPECT_EQ(sample.wait(20000), 0) << sample.err();
        return sample.out();
    }

    std::string folder;
    devsim::EventDevice pad;
    devsim::Process sample;
};

TEST_F(SampleHost, LoadingBarFillsInAboutThreeSecondsAndCloses) {
    pad.remove();  // no gamepad: the sample goes on without one
    const std::string before = devsim::displayImage();
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(sample.start({kSample}), 0);
    // The bar closes after three seconds, maybe before an emulated program's
    // first frame.
    devsim::waitFor([&] { return devsim::displayImage() != before || !sample.running(); });
    if (sample.running()) {
        // The bar's fill (y 346 to 374 of the centred frame) ends in a round
        // front wherever it stands, on a light, neutral trough.
        auto midway = [](const devsim::Screenshot& s) {
            const int front = rightmostColumn(s, {330, 360, 620, 1}, isAccent);
            return front > 360 && front < 940;
        };
        devsim::Screenshot bar = devsim::shotWhen("sample-loading-bar", midway, 3000);
        EXPECT_TRUE(midway(bar) || !sample.running()) << "the bar was never seen filling";
        if (midway(bar)) {
            const int front = rightmostColumn(bar, {330, 360, 620, 1}, isAccent);
            EXPECT_FALSE(isAccent(bar.pixel(front, 347))) << "a square front at " << front;
            EXPECT_TRUE(isAccent(bar.pixel(front - 16, 347)));
            const Rgba trough = bar.pixel(944, 360);
            EXPECT_GT(trough.r, 0x80);
            EXPECT_LE(std::abs(trough.r - trough.b), 12);
        }
    }
    std::string out = finish();
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(2900));
    EXPECT_NE(out.find("num of joysticks 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("arg is 0\n"), std::string::npos);
    EXPECT_NE(out.find("show progress bar at "), std::string::npos);
    EXPECT_NE(sample.err().find("show progress bar 100\n"), std::string::npos);
}

TEST_F(SampleHost, MenuWithFullscreenSavesLoadsAndExits) {
    startMenu("1");
    devsim::Screenshot main = screenshot("sample-main-page");
    // The panel says what it is and what the buttons do: its title in the
    // accent above the rows, the white A and B badges at its foot.
    EXPECT_GT(main.count(kPanelTitle, isAccent), 100);
    EXPECT_GT(main.count(kPanelHints, isWhite), 600);
    press(DOWN);
    press(A);
    screenshot("sample-save-page-empty-thumbnails");
    press(A);
    devsim::Screenshot save = screenshot("sample-save-page");
    EXPECT_GT(save.count(kSlotTitle, isAccent), 50);
    EXPECT_GT(save.count(kSlotHints, isWhite), 600);
    // The cut cards' labels stay whole on the screen, clear of its edges.
    for (const devsim::Area& label : {kLeftLabel, kRightLabel}) {
        EXPECT_GT(save.count(label, isWhite), 100) << label.x;
        EXPECT_EQ(save.count({label.x == 0 ? 0 : 1260, label.y, 20, label.h}, isWhite), 0) << label.x;
    }
    EXPECT_GT(save.count(kMessage, isWhite), 100);
    SDL_Surface* thumb = SDL_LoadBMP((folder + "/thumb.png").c_str());
    ASSERT_NE(thumb, nullptr) << "the save writes the slot's thumbnail as BMP";
    EXPECT_EQ(thumb->w, 560);
    EXPECT_EQ(thumb->h, 315);
    SDL_FreeSurface(thumb);
    press(B);
    press(DOWN);
    press(DOWN);
    press(A);
    // The load page is not the save page: its own title and hints, and
    // the save's message stays with the save page.
    devsim::Screenshot load = screenshot("sample-load-page");
    EXPECT_GT(load.count(kSlotTitle, isAccent), 50);
    EXPECT_GT(differingPixels(save, load, kSlotTitle), 100);
    EXPECT_GT(differingPixels(save, load, kSlotHints), 100);
    EXPECT_EQ(load.count(kMessage, isWhite), 0);
    press(B);
    for (Key key : {UP, UP, UP, UP}) press(key);  // Save, Continue, Exit Game, Fullscreen
    press(RIGHT);
    devsim::Screenshot fullscreen = screenshot("sample-fullscreen-on");
    // The rows' right column lines up: the Save row's chevron tip ends
    // where the Fullscreen row's value does (give or take the last
    // glyph's side bearing), both well inside the highlight's edge.
    const int chevronTip = rightmostColumn(fullscreen, {800, 180, 140, 60}, isAccent);
    const int valueEnd = rightmostColumn(fullscreen, {800, 420, 140, 60}, isWhite);
    const int focusEdge = rightmostColumn(fullscreen, {800, 420, 140, 60}, isAccent);
    EXPECT_GT(chevronTip, 860);
    EXPECT_NEAR(valueEnd, chevronTip, 4);
    EXPECT_GE(focusEdge - valueEnd, 16) << "the value ends at " << valueEnd << ", the highlight at " << focusEdge;
    press(DOWN);
    screenshot("sample-exit-game");
    send(A);
    std::string out = finish();
    EXPECT_NE(out.find("arg is 1\n"), std::string::npos);
    EXPECT_NE(out.find("QUIT MENU\nShowMenu\n"), std::string::npos) << out;
}

TEST_F(SampleHost, MenuWithoutFullscreenAsksForTheAdvancedMenu) {
    startMenu("2");
    screenshot("sample-main-page-hidden-items");
    for (Key key : {DOWN, DOWN, DOWN}) press(key);  // Volume hidden: Load, then Advanced Menu
    screenshot("sample-advanced-menu");
    send(A);
    EXPECT_NE(finish().find("QUIT MENU\nOldMenu\n"), std::string::npos) << sample.out();
}

TEST_F(SampleHost, NetplayItemAsksForNetplay) {
    startMenu("-4");
    for (Key key : {UP, UP}) press(key);  // Exit Game, then Netplay past the hidden Fullscreen
    screenshot("sample-netplay");
    send(A);
    EXPECT_NE(finish().find("QUIT MENU\nNetPlay\n"), std::string::npos) << sample.out();
}

}  // namespace
