// The in-game menu as a host sees it: keys written to an event device
// stand-in, the frames it presents, the callbacks it calls, what it
// returns and what it leaves in system.json and the key shared memory.
#include "game_menu.h"
#include "devsim.h"

#include <SDL_image.h>
#include <linux/input.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

enum Key { A, B, UP, DOWN, LEFT, RIGHT, PAUSE };

// What the host saw, reset for every test.
struct Host {
    std::vector<int> saved;  // what listSavedSlots reports
    int reportedCount = -1;  // when not negative, the count it returns
    int saveResult = 0, loadResult = 0;
    std::string log;
    std::vector<SDL_Surface*> frames;
    bool fullscreen = false;
} sHost;

int listSlots(int maxSlots, int* slots) {
    sHost.log += "list;";
    int count = 0;
    for (int slot : sHost.saved)
        if (count < maxSlots) slots[count++] = slot;
    return sHost.reportedCount >= 0 ? sHost.reportedCount : count;
}
char* thumbPath(int slot) { return strdup(("/tmp/thumbs/slot" + std::to_string(slot) + ".bmp").c_str()); }
int saveSlot(int slot) {
    sHost.log += "save " + std::to_string(slot) + ";";
    if (sHost.saveResult >= 0) sHost.saved.insert(sHost.saved.begin(), slot);
    return sHost.saveResult;
}
int loadSlot(int slot) {
    sHost.log += "load " + std::to_string(slot) + ";";
    return sHost.loadResult;
}
void exitGame() { sHost.log += "exit;"; }
void setFullscreen(int on) { sHost.log += "fullscreen " + std::to_string(on) + ";"; }
int getFullscreen() { return sHost.fullscreen; }
void present(SDL_Surface* screen) { sHost.frames.push_back(SDL_DuplicateSurface(screen)); }
void resetHost() {
    for (SDL_Surface* frame : sHost.frames) SDL_FreeSurface(frame);
    sHost = Host{};
}

class GameMenu : public testing::Test {
protected:
    void SetUp() override {
        resetHost();
        sMenuShow[ingame::ITEM_VOLUME] = 0;
        devsim::removePath("/tmp/thumbs");
        devsim::makeFolders("/tmp/thumbs");
        devsim::writeFile("/mnt/UDISK/system.json", "{\"vol\":12}");
        devsim::EventDeviceSpec spec;
        spec.keys = {BTN_SOUTH, BTN_EAST};
        spec.axes = {{ABS_HAT0X, -1, 1}, {ABS_HAT0Y, -1, 1}};
        ASSERT_EQ(pad.create("/dev/input/event0", spec), 0);
        screen = SDL_CreateRGBSurface(0, 1280, 720, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        snapshot = gamePicture();
    }
    void TearDown() override {
        resetHost();
        SDL_FreeSurface(screen);
        SDL_FreeSurface(snapshot);
    }

    // A stand-in for a frozen game frame: sky, ground and a few blocks.
    static SDL_Surface* gamePicture() {
        SDL_Surface* picture = SDL_CreateRGBSurface(0, 1280, 720, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        for (int band = 0; band < 12; ++band) {
            SDL_Rect sky = {0, band * 45, 1280, 45};
            SDL_FillRect(picture, &sky, SDL_MapRGB(picture->format, 60 + band * 8, 120 + band * 6, 220));
        }
        SDL_Rect ground = {0, 540, 1280, 180};
        SDL_FillRect(picture, &ground, SDL_MapRGB(picture->format, 70, 160, 60));
        for (int i = 0; i < 6; ++i) {
            SDL_Rect block = {120 + i * 190, 420 - (i % 3) * 60, 90, 90};
            SDL_FillRect(picture, &block, SDL_MapRGB(picture->format, 200, 120 + i * 20, 40));
        }
        return picture;
    }

    // Runs the menu while a second thread presses the keys once the menu
    // has opened the pad.
    int run(const std::vector<Key>& keys, bool withFullscreen = false, int slotCount = 10) {
        GameMenuCallbacks callbacks = {listSlots,
                                       thumbPath,
                                       saveSlot,
                                       loadSlot,
                                       exitGame,
                                       withFullscreen ? setFullscreen : nullptr,
                                       withFullscreen ? getFullscreen : nullptr,
                                       slotCount};
        std::thread presser([&] {
            if (!pad.waitForReaders(1)) return;
            for (Key key : keys) press(key);
        });
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int result = ShowMenu(&callbacks, screen, snapshot, "game", present);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        presser.join();
        return result;
    }

    void press(Key key) {
        switch (key) {
            case A:
                pad.send({{EV_KEY, BTN_EAST, 1}, {EV_SYN, 0, 0}, {EV_KEY, BTN_EAST, 0}, {EV_SYN, 0, 0}});
                break;
            case B:
                pad.send({{EV_KEY, BTN_SOUTH, 1}, {EV_SYN, 0, 0}, {EV_KEY, BTN_SOUTH, 0}, {EV_SYN, 0, 0}});
                break;
            case UP:
                hat(ABS_HAT0Y, -1);
                break;
            case DOWN:
                hat(ABS_HAT0Y, 1);
                break;
            case LEFT:
                hat(ABS_HAT0X, -1);
                break;
            case RIGHT:
                hat(ABS_HAT0X, 1);
                break;
            case PAUSE:  // past the message's time
                std::this_thread::sleep_for(std::chrono::milliseconds(ingame::gNotifyShownMs + 200));
                break;
        }
    }
    void hat(uint16_t axis, int value) {
        pad.send({{EV_ABS, axis, value}, {EV_SYN, 0, 0}, {EV_ABS, axis, 0}, {EV_SYN, 0, 0}});
    }

    // Keeps a frame as a screenshot of the build.
    static void keep(SDL_Surface* frame, const std::string& name) {
        if (!devsim::artifactsDir().empty() && frame)
            IMG_SavePNG(frame, (devsim::artifactsDir() + "/" + name + ".png").c_str());
    }
    // True when the frame shows something other than the backdrop in the
    // message line's area.
    static bool showsMessage(SDL_Surface* frame) {
        const Uint32* pixels = static_cast<const Uint32*>(frame->pixels);
        for (int y = 640; y < 690; ++y)
            for (int x = 0; x < 300; ++x)
                if ((pixels[y * frame->pitch / 4 + x] & 0xFF) > 200) return true;
        return false;
    }

    devsim::EventDevice pad;
    SDL_Surface* screen = nullptr;
    SDL_Surface* snapshot = nullptr;
    std::string out, err;
};

TEST_F(GameMenu, BadArgumentsLeaveTheMenuClosed) {
    for (int count : {0, 101}) {
        GameMenuCallbacks callbacks = {listSlots, thumbPath, saveSlot, loadSlot, exitGame, nullptr, nullptr, count};
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(ShowMenu(&callbacks, screen, snapshot, "game", present), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("invalid slotnumber " + std::to_string(count) + "\n"),
                  std::string::npos);
    }
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    GameMenuCallbacks callbacks = {listSlots, thumbPath, saveSlot, loadSlot, exitGame, nullptr, nullptr, 10};
    EXPECT_EQ(ShowMenu(nullptr, screen, snapshot, "game", present), 0);
    EXPECT_EQ(ShowMenu(&callbacks, nullptr, snapshot, "game", present), 0);
    EXPECT_EQ(ShowMenu(&callbacks, screen, snapshot, "game", nullptr), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "invalid menu argument\ninvalid menu argument\ninvalid menu argument\n");
    EXPECT_EQ(sHost.log, "");
    EXPECT_TRUE(sHost.frames.empty());
}

TEST_F(GameMenu, MainPageKeysAndResults) {
    struct Case {
        std::vector<Key> keys;
        bool fullscreen;
        int result;
        std::string log;
        size_t frames;
    } cases[] = {
        {{B}, false, 1, "list;", 1},
        {{A}, false, 1, "list;", 1},                                      // Continue
        {{DOWN, DOWN, DOWN, A}, false, 2, "list;", 4},                    // Load, Volume hidden, Advanced Menu
        {{UP, UP, A}, false, 3, "list;", 3},                              // Exit Game, Fullscreen hidden, Netplay
        {{UP, A}, false, 1, "list;exit;", 2},                             // Up from Continue wraps to Exit Game
        {{DOWN, DOWN, DOWN, DOWN, DOWN, DOWN, A}, false, 1, "list;", 7},  // down from Exit Game wraps
        {{DOWN, DOWN, A, B}, false, 1, "list;", 4},                       // Load with nothing saved only redraws
        {{UP, UP, A, B}, true, 1, "list;", 3},                            // A on Fullscreen draws nothing
        {{UP, UP, LEFT, RIGHT, B}, true, 1, "list;fullscreen 1;fullscreen 0;", 5},
    };
    for (const Case& c : cases) {
        resetHost();
        EXPECT_EQ(run(c.keys, c.fullscreen), c.result) << c.log;
        EXPECT_EQ(sHost.log, c.log);
        EXPECT_EQ(sHost.frames.size(), c.frames) << c.log;
        if (c.log == "list;fullscreen 1;fullscreen 0;") keep(sHost.frames[3], "menu-fullscreen-on");
        if (c.keys.size() == 1 && c.keys[0] == B) keep(sHost.frames[0], "menu-main-hidden-items");
    }
    EXPECT_NE(out.find("QUIT MENU\n"), std::string::npos);
}

TEST_F(GameMenu, VolumeStepsReachTheSharedSlotAndSystemJson) {
    sMenuShow[ingame::ITEM_VOLUME] = 1;
    devsim::writeFile("/mnt/UDISK/system.json", "{\"vol\":20}");
    // At the top a step up changes nothing; down and up again is no change.
    EXPECT_EQ(run({DOWN, DOWN, DOWN, RIGHT, LEFT, RIGHT, B}), 1);
    EXPECT_EQ(sHost.frames.size(), 7u);
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/system.json"), "{\"vol\":20}");
    keep(sHost.frames[3], "menu-volume");

    // The host's Volume item stays shown at the next opening.
    EXPECT_EQ(run({DOWN, DOWN, DOWN, LEFT, LEFT, B}), 1);
    KeyShmInfo info;
    InitKeyShm(&info);
    EXPECT_EQ(GetKeyShm(&info, MONITOR_VOLUME), 18);
    UninitKeyShm(&info);
    EXPECT_NE(devsim::readFile("/mnt/UDISK/system.json").find("\"vol\":\t18"), std::string::npos)
        << devsim::readFile("/mnt/UDISK/system.json");
}

TEST_F(GameMenu, SaveWritesTheThumbnailAndRelists) {
    sHost.saved = {4};
    EXPECT_EQ(run({DOWN, A, RIGHT, A, B, A}), 1);
    EXPECT_EQ(sHost.log, "list;save 1;list;");
    SDL_Surface* thumb = SDL_LoadBMP("/tmp/thumbs/slot1.bmp");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->w, 560);
    EXPECT_EQ(thumb->h, 315);
    SDL_FreeSurface(thumb);
    ASSERT_EQ(sHost.frames.size(), 6u);  // the last A chose Continue: the save reset the highlight
    EXPECT_TRUE(showsMessage(sHost.frames[4]));
    keep(sHost.frames[4], "menu-save-page");
    EXPECT_NE(out.find("save thumb /tmp/thumbs/slot1.bmp, snpashot is "), std::string::npos);
}

TEST_F(GameMenu, FailedSaveChangesNothingAndItsMessageExpires) {
    sHost.saveResult = -1;
    // The console's 2 s shortened; still many frames long.
    const uint64_t shownMs = ingame::gNotifyShownMs;
    ingame::gNotifyShownMs = 800;
    EXPECT_EQ(run({DOWN, A, A, RIGHT, PAUSE, RIGHT, RIGHT, B, A, B, B}), 1);
    ingame::gNotifyShownMs = shownMs;
    EXPECT_EQ(sHost.log, "list;save 0;");
    EXPECT_FALSE(devsim::fileExists("/tmp/thumbs/slot0.bmp"));
    ASSERT_EQ(sHost.frames.size(), 10u);  // after B, A opened the save page again
    EXPECT_TRUE(showsMessage(sHost.frames[3]));
    EXPECT_TRUE(showsMessage(sHost.frames[4]));
    EXPECT_TRUE(showsMessage(sHost.frames[5]));  // the first frame past its time still shows it
    EXPECT_FALSE(showsMessage(sHost.frames[6]));
}

TEST_F(GameMenu, LoadPageWalksTheHostsListAndLoads) {
    sHost.saved = {5, 2};
    EXPECT_EQ(run({DOWN, DOWN, A, RIGHT, A}), 1);
    EXPECT_EQ(sHost.log, "list;load 2;");
    ASSERT_EQ(sHost.frames.size(), 5u);  // no frame after a successful load
    keep(sHost.frames[3], "menu-load-page");

    resetHost();
    sHost.saved = {5, 2};
    sHost.loadResult = -1;
    EXPECT_EQ(run({DOWN, DOWN, A, A, B, B}), 1);
    EXPECT_EQ(sHost.log, "list;load 5;");
    ASSERT_EQ(sHost.frames.size(), 6u);
    EXPECT_TRUE(showsMessage(sHost.frames[4]));
}

TEST_F(GameMenu, SavedSlotListsAreHeldToTheSlotCount) {
    sHost.saved = {0, 1, 2, 3, 12};
    sHost.reportedCount = 40;  // more than the room it was given
    EXPECT_EQ(run({DOWN, DOWN, A, LEFT, A}, false, 5), 1);
    EXPECT_EQ(sHost.log, "list;load 12;");
}

TEST_F(GameMenu, LoadCursorFollowsItsSlotAcrossASave) {
    sHost.saved = {1, 5};
    // Load page, cursor to slot 5, back; save into slot 0; load page again.
    EXPECT_EQ(run({DOWN, DOWN, A, RIGHT, B, UP, A, A, B, DOWN, DOWN, A, A}), 1);
    EXPECT_EQ(sHost.log, "list;save 0;list;load 5;");
    // The save's message shows on the save page, and not on the pages the
    // player goes on to, though its two seconds have not run out.
    ASSERT_EQ(sHost.frames.size(), 13u);
    EXPECT_TRUE(showsMessage(sHost.frames[8]));
    EXPECT_FALSE(showsMessage(sHost.frames[9]));
    EXPECT_FALSE(showsMessage(sHost.frames[12]));
}

TEST(MenuMessage, KeepsAtMostThirtyTwoBytesOfWholeCharacters) {
    GameMenuState state{};
    notify(&state, "0123456789012345678901234567890123456789");
    EXPECT_STREQ(state.notifyText, "01234567890123456789012345678901");
    EXPECT_NE(state.notifyTime, 0u);
    // "a" and ten three-byte characters make 31 bytes; the eleventh would be cut in half.
    std::string wide = "a";
    for (int i = 0; i < 11; ++i) wide += "\xe5\xad\x98";
    notify(&state, wide.c_str());
    EXPECT_EQ(std::string(state.notifyText), wide.substr(0, 31));
    clearnotify(&state);
    EXPECT_STREQ(state.notifyText, "");
}

}  // namespace
