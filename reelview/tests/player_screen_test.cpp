// The player driven by keys alone under X, as a user drives it: browse,
// play, pause and resume, jumps, full screen, the ratios, the audio track,
// L and R, a folder's end, a video that cannot be played, quit; the
// decoder's argument and commands from its record, the picture's places
// from the composed screen (saved under artifacts/reelview_screens/).
#include "player_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>

using namespace rvtest;

namespace {

const std::string kFolderPath = "/mnt/SDCARD/Videos";
const std::string kOddName = "it's \"a\" $x; b.mp4";

// The control panel's area and the video area's middle.
const devsim::Area kVideoArea = {650, 85, 610, 360};
const devsim::Area kPanel = {650, 455, 610, 190};

// Bright pixels of an area: the row markers, the panel's glyphs.
int whiteIn(const devsim::Screenshot& shot, const devsim::Area& area) {
    return shot.count(area, [](const devsim::Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
}

// The marker's place on browser row `row` (of the first page).
devsim::Area markerArea(int row) { return devsim::Area{560, 80 + 96 * row + 30, 36, 36}; }

// The notice of a video that cannot be played, over the page: its text
// where the page has only row pictures and the gap before the video area,
// its focused OK button's edge across that gap, and its panel over the
// page's large play icon.
bool showsNotice(const devsim::Screenshot& shot) {
    return shot.ok() && whiteIn(shot, devsim::Area{356, 330, 290, 60}) > 300 &&
           shot.count(devsim::Area{604, 450, 42, 72}, isAccent) > 150 &&
           whiteIn(shot, devsim::Area{900, 215, 110, 80}) == 0;
}

// The share of the area's picture pixels that the composed screen shows.
double shownShare(const devsim::ComposedScreen& screen, const devsim::Area& area) {
    const std::vector<uint32_t> layer = devsim::videoLayer();
    const int picture = pictureIn(layer, area);
    return picture > 0 ? static_cast<double>(videoShownIn(screen, layer, area)) / picture : 0.0;
}

class PlayerScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        if (!devsim::artifactsDir().empty()) devsim::makeFolders(devsim::artifactsDir() + "/reelview_screens");
        ASSERT_EQ(devsim::setKillallEndsProcesses(), 0);
        devsim::clearCalls();
        devsim::clearVideoLayer();
        devsim::removePath(devsim::logDir() + "/vidrunner.log");
        devsim::removePath("/mnt/SDCARD/Videos");
        putVideo("clip.mp4", kFolderPath + "/" + kOddName);
        putVideo("clip.mkv", kFolderPath + "/clip.mkv");
        putVideo("seek.mp4", kFolderPath + "/seek.mp4");
        putVideo("damaged/text.mp4", kFolderPath + "/broken.mp4");
        putVideo("clip.mp4", kFolderPath + "/shouting.MP4");
        ASSERT_EQ(devsim::writeFile(kFolderPath + "/notes.txt", "not a video\n"), 0);
    }

    // Composed once the picture shows in `area`.
    devsim::ComposedScreen shotWithPicture(const std::string& name, const devsim::Area& area) {
        return devsim::composedShotWhen("reelview_screens/" + name, [&](const devsim::ComposedScreen& screen) {
            return shownShare(screen, area) > 0.7;
        });
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : playerLog()) std::cerr << line;
    }

    Player mPlayer;
};

// A on a folder's row: the folder is read after the key, so the keys that
// follow wait until it is listed (an emulated player takes seconds).
void enterFolder(Player& player, const std::string& folder) {
    player.key("A");
    ASSERT_TRUE(waitForLog("loaddir " + folder + " ")) << folder;
}

// Rows of /mnt/SDCARD/Videos: "..", broken.mp4, clip.mkv, the odd name,
// seek.mp4 (clip.MP4 and notes.txt are not listed).
void openVideosFolder(Player& player) {
    // /mnt/: SDCARD, UDISK; /mnt/SDCARD: "..", Videos.
    enterFolder(player, "/mnt/SDCARD");
    player.key("DOWN");
    enterFolder(player, kFolderPath);
}

TEST_F(PlayerScreen, KeysDriveBrowsingPlayingAndTheSettings) {
    if (devsim::underEmulation())
        GTEST_SKIP() << "the host's decoder plays each clip in its own time, which an emulated player and the "
                        "composed screenshots lag far behind: the two-second clip and the next are over before "
                        "the windowed picture is shot";
    mPlayer.start();
    devsim::ComposedScreen browse =
        devsim::composedShotWhen("reelview_screens/browse", [](const auto& s) { return s.shot.ok() && s.pixelAlpha; });
    ASSERT_TRUE(browse.shot.ok());
    EXPECT_EQ(browse.windowDepth, 32);
    EXPECT_TRUE(browse.pixelAlpha);
    // The rows keep the page's margin: the focused row's edge starts 10 px
    // in from the screen's edge.
    EXPECT_EQ(browse.shot.count(devsim::Area{0, 110, 9, 40}, isAccent), 0);
    EXPECT_GT(browse.shot.count(devsim::Area{9, 110, 6, 40}, isAccent), 60);

    openVideosFolder(mPlayer);
    // X runs the row's second action, which the player's rows leave empty:
    // the folder and the cursor stay.
    mPlayer.keys({"DOWN", "DOWN", "DOWN", "X", "A"});
    const std::string odd = kFolderPath + "/" + kOddName;
    ASSERT_TRUE(mPlayer.waitForStart(odd));
    ASSERT_TRUE(mPlayer.waitForCommand("play"));
    EXPECT_EQ(decoderCommands().front(), "win 650 85 610 360");
    // The picture comes from the decoder, the play marker on the playing row
    // from the UI's own frame: a frame may show the one and not yet the
    // other, so the shot waits for both.
    devsim::ComposedScreen windowed =
        devsim::composedShotWhen("reelview_screens/windowed", [](const devsim::ComposedScreen& screen) {
            return shownShare(screen, kVideoArea) > 0.7 && whiteIn(screen.shot, markerArea(3)) > 50;
        });
    EXPECT_GT(shownShare(windowed, kVideoArea), 0.7);
    // The play marker on the playing row, none on the others; the panel's
    // bar has begun to fill.
    EXPECT_GT(whiteIn(windowed.shot, markerArea(3)), 50);
    EXPECT_EQ(whiteIn(windowed.shot, markerArea(2)), 0);
    // The panel's bar and buttons lie over the video area's foot, not the picture.
    EXPECT_EQ(pictureIn(devsim::videoLayer(), kPanel), 0);

    // The two-second clip ends and the next video row follows by itself.
    const std::string seek = kFolderPath + "/seek.mp4";
    ASSERT_TRUE(mPlayer.waitForStart(seek));
    ASSERT_TRUE(mPlayer.waitForCommand("play", 2));
    ASSERT_TRUE(devsim::waitFor([] { return reportedPosition() > 500; }));

    // START pauses: the position holds; START again resumes.
    mPlayer.key("START");
    ASSERT_TRUE(mPlayer.waitForCommand("pause"));
    usleep(700 * 1000);
    const int held = reportedPosition();
    usleep(1000 * 1000);
    EXPECT_EQ(reportedPosition(), held);
    mPlayer.key("START");
    ASSERT_TRUE(mPlayer.waitForCommand("play", 3));
    EXPECT_TRUE(devsim::waitFor([&] { return reportedPosition() > held + 300; }));

    // RIGHT and LEFT jump ten seconds.
    mPlayer.key("RIGHT");
    ASSERT_TRUE(mPlayer.waitForCommand("fastforward"));
    EXPECT_TRUE(devsim::waitFor([&] { return reportedPosition() >= held + 10000; }));
    mPlayer.key("LEFT");
    ASSERT_TRUE(mPlayer.waitForCommand("rewind"));
    EXPECT_TRUE(devsim::waitFor([&] { return reportedPosition() < held + 10000; }));

    // SELECT: full screen, the panel hidden until a key shows it.
    mPlayer.key("SELECT");
    ASSERT_TRUE(mPlayer.waitForCommand("win 0 0 1280 720"));
    devsim::ComposedScreen full = shotWithPicture("fullscreen", devsim::Area{0, 0, 1280, 720});
    EXPECT_GT(shownShare(full, devsim::Area{0, 0, 1280, 720}), 0.7);
    mPlayer.key("UP");
    devsim::ComposedScreen panel = devsim::composedShotWhen("reelview_screens/fullscreen-panel", [](const auto& s) {
        return videoShownIn(s, devsim::videoLayer(), devsim::Area{20, 596, 1240, 104}) < 1240 * 104 / 10;
    });
    EXPECT_LT(videoShownIn(panel, devsim::videoLayer(), devsim::Area{20, 596, 1240, 104}), 1240 * 104 / 10);
    EXPECT_GT(shownShare(panel, devsim::Area{0, 120, 1280, 450}), 0.7);
    mPlayer.key("B");
    ASSERT_TRUE(mPlayer.waitForCommand("win 650 85 610 360", 3));

    // MENU, Aspect Ratio RIGHT: 4:3; again: 16:9; B applies each.
    mPlayer.keys({"MENU", "DOWN", "RIGHT", "B"});
    ASSERT_TRUE(mPlayer.waitForCommand("win 715 85 480 360"));
    devsim::ComposedScreen ratio43 = shotWithPicture("ratio-4-3", devsim::Area{715, 85, 480, 360});
    EXPECT_EQ(pictureIn(devsim::videoLayer(), devsim::Area{650, 85, 60, 360}), 0);
    EXPECT_GT(shownShare(ratio43, devsim::Area{715, 85, 480, 360}), 0.7);
    mPlayer.keys({"MENU", "DOWN", "RIGHT", "B"});
    ASSERT_TRUE(mPlayer.waitForCommand("win 650 93 610 343"));
    devsim::ComposedScreen ratio169 = shotWithPicture("ratio-16-9", devsim::Area{650, 93, 610, 343});
    EXPECT_EQ(pictureIn(devsim::videoLayer(), devsim::Area{650, 85, 610, 6}), 0);
    EXPECT_GT(shownShare(ratio169, devsim::Area{650, 93, 610, 343}), 0.7);

    // START resumed with the cursor on the odd name's row, where next and
    // previous now count from: L plays clip.mkv, R the odd name, R seek.mp4;
    // R at the folder's end stops the decoder and starts nothing.
    const std::string mkv = kFolderPath + "/clip.mkv";
    mPlayer.key("L");
    ASSERT_TRUE(mPlayer.waitForStart(mkv));
    mPlayer.key("R");
    ASSERT_TRUE(mPlayer.waitForStart(odd, 2));
    mPlayer.key("R");
    ASSERT_TRUE(mPlayer.waitForStart(seek, 2));
    const int startsBefore = mPlayer.starts();
    const size_t killsBefore = devsim::callsOf("killall").size();
    mPlayer.key("R");
    ASSERT_TRUE(devsim::waitFor([&] { return devsim::callsOf("killall").size() > killsBefore; }));
    usleep(1500 * 1000);
    EXPECT_EQ(mPlayer.starts(), startsBefore);

    // A video the decoder cannot play gives its notice; the player goes on.
    mPlayer.keys({"UP", "UP", "A"});
    ASSERT_TRUE(waitForLog("cannot play broken.mp4: "));
    devsim::Screenshot notice = devsim::shotWhen("reelview_screens/cannot-play", showsNotice);
    EXPECT_TRUE(showsNotice(notice));
    mPlayer.key("A");

    // Quit from the settings window; player.json keeps the ratio and folder.
    // The notice above was a pop-up too: its line and its frame come before.
    const int popups = logCount("add popup window");
    mPlayer.keys({"MENU", "A"});
    ASSERT_TRUE(devsim::waitFor([&] { return logCount("add popup window") > popups; }));
    // The question's title and its focused OK button, which the notice has not.
    const auto accent = [](const devsim::Rgba& p) { return p.g > 0xC0 && p.r < 0x80 && p.b > 0x60 && p.b < 0xE0; };
    devsim::Screenshot question = devsim::shotWhen("reelview_screens/quit-dialog", [&](const devsim::Screenshot& s) {
        return s.ok() && s.count(devsim::Area{240, 190, 800, 50}, accent) > 300 &&
               s.count(devsim::Area{680, 500, 240, 70}, accent) > 500;
    });
    EXPECT_GT(question.count(devsim::Area{240, 190, 800, 50}, accent), 300);
    mPlayer.key("A");
    EXPECT_EQ(mPlayer.finish(), 0);
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/player.json"),
              "{\n\t\"ratio\":\t2,\n\t\"rotation\":\t0,\n\t\"speed\":\t4,\n\t\"dir\":\t\"/mnt/SDCARD/Videos\"\n}");
    EXPECT_TRUE(logHas("quit mediaplayer"));
}

}  // namespace

namespace {

// The notice of a video that cannot be played, shown and closed with A.
void expectNotice(Player& player, const std::string& name) {
    const int popups = logCount("add popup window");
    ASSERT_TRUE(waitForLog("cannot play " + name + ": ")) << name;
    ASSERT_TRUE(devsim::waitFor([&] { return logCount("add popup window") > popups; })) << name;
    player.key("A");
}

TEST_F(PlayerScreen, AudioTrackOfATwoTrackClip) {
    mPlayer.start();
    openVideosFolder(mPlayer);
    // A pressed twice at once: the second choice comes while the first
    // start blocks the window and is ignored.
    mPlayer.keys({"DOWN", "DOWN"});
    ASSERT_EQ(devsim::sendXKeys({"space", "space"}), 0);
    ASSERT_TRUE(mPlayer.waitForStart(kFolderPath + "/clip.mkv"));
    ASSERT_TRUE(mPlayer.waitForCommand("play"));
    ASSERT_TRUE(devsim::waitFor([] { return logCount("event play file ") == 2; }));
    usleep(300 * 1000);
    EXPECT_EQ(decoderCommands().back(), "play");
    // A on the playing row pauses it; the marker becomes the pause marker
    // and the panel shows the play button.
    mPlayer.key("A");
    ASSERT_TRUE(mPlayer.waitForCommand("pause"));
    devsim::Screenshot paused = devsim::shotWhen("reelview_screens/paused", [](const devsim::Screenshot& s) {
        return s.ok() && whiteIn(s, markerArea(2)) > 50;
    });
    EXPECT_GT(whiteIn(paused, markerArea(2)), 50);
    mPlayer.key("SELECT");
    usleep(500 * 1000);
    EXPECT_EQ(decoderCommands().back(), "pause");
    // Settings: the track row shows "AudioTrack 0", RIGHT makes it 1; B sends it.
    mPlayer.keys({"MENU", "DOWN", "DOWN", "RIGHT"});
    devsim::Screenshot settings = devsim::shotWhen("reelview_screens/settings", [](const devsim::Screenshot& s) {
        return s.ok() && s.count(devsim::Area{0, 272, 1280, 96},
                                 [](const devsim::Rgba& p) { return p.g > 200 && p.r < 120; }) > 100;
    });
    EXPECT_TRUE(settings.ok());
    mPlayer.key("B");
    ASSERT_TRUE(mPlayer.waitForCommand("audiotrack 1"));
    EXPECT_TRUE(logHas("set audio track 1"));
    EXPECT_TRUE(logHas("AudioTrackHandler max track 2"));
    EXPECT_TRUE(devsim::waitFor([] { return reportedNumber("audiotrack") == 1; }));
    usleep(700 * 1000);  // one watch cycle: the player has read it too
    // Closing it again without a change sends nothing.
    const size_t sent = decoderCommands().size();
    mPlayer.keys({"MENU", "B"});
    usleep(800 * 1000);
    EXPECT_EQ(decoderCommands().size(), sent);
}

TEST_F(PlayerScreen, DamagedFilesGiveTheirNoticeAndATruncatedClipPlaysToItsCut) {
    const std::string folder = "/mnt/SDCARD/Damaged";
    devsim::removePath(folder);
    const std::vector<std::string> unplayable = {"audio-only.mp4", "cut-after-header.mp4", "cut-before-index.mp4",
                                                 "empty.mp4",      "random.mp4",           "text.mp4"};
    for (const std::string& name : unplayable) putVideo("damaged/" + name, folder + "/" + name);
    putVideo("damaged/truncated.avi", folder + "/truncated.avi");
    putVideo("clip.mp4", folder + "/zz-next.mp4");
    mPlayer.start();
    // /mnt/SDCARD: "..", Damaged, Videos.
    enterFolder(mPlayer, "/mnt/SDCARD");
    mPlayer.key("DOWN");
    enterFolder(mPlayer, folder);
    for (const std::string& name : unplayable) {
        mPlayer.keys({"DOWN", "A"});
        expectNotice(mPlayer, name);
        EXPECT_TRUE(mPlayer.running()) << name;
    }
    mPlayer.keys({"DOWN", "A"});
    ASSERT_TRUE(mPlayer.waitForStart(folder + "/truncated.avi"));
    ASSERT_TRUE(mPlayer.waitForStart(folder + "/zz-next.mp4"));
    EXPECT_FALSE(logHas("cannot play truncated.avi"));
    EXPECT_TRUE(mPlayer.running());
}

// Without a screen the player cannot go on: SDL's dummy driver has no
// accelerated renderer.
TEST(PlayerStart, WithoutAScreenEndsWithStatusTwo) {
    ASSERT_EQ(devsim::makeFolders(kFolder), 0);
    ASSERT_EQ(chdir(kFolder), 0);
    devsim::removePath("/mnt/UDISK/player.json");
    skipLeakCheckOfPlayer();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    devsim::RunResult run = devsim::runProgram({"/usr/zorvik/reelview/reelview"});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(waitForLog("Couldn't set video mode in UI: "));
    EXPECT_TRUE(logHas("num of joysticks 0"));
    EXPECT_FALSE(devsim::fileExists("/mnt/UDISK/player.json"));
}

}  // namespace
