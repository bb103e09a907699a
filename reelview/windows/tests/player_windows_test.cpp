// The pure parts of the player's windows: the picture rectangle for each
// mode and ratio, the panel's time texts and progress pieces, the value
// handlers' steps and the browser's file test.
#include "panel_values.h"
#include "picture_rect.h"
#include "player_browser.h"
#include "player_setting_window.h"
#include "player_settings.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// SDL_Rect has no == of its own, so the four fields are compared one by one.
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(PictureRect, EachModeAndRatio) {
    struct Case {
        bool fullscreen;
        PLAYER_ASPECT_RATIO ratio;
        SDL_Rect expected;
    };
    // The windowed area is 610 by 360 at 650,85. 4:3 keeps the height: 360 * 4 / 3 = 480 wide,
    // shifted by (610 - 480) / 2 = 65 to x 715. 16:9 keeps the width: 610 * 9 / 16 = 343 high,
    // shifted by 17 / 2 = 8 to y 93. The cast 3 is none of the ratios and must fill the area like
    // RATIO_DEFAULT.
    const Case cases[] = {
        {false, RATIO_DEFAULT, {650, 85, 610, 360}},
        {false, RATIO4_3, {715, 85, 480, 360}},
        {false, RATIO16_9, {650, 93, 610, 343}},
        {true, RATIO_DEFAULT, {0, 0, 1280, 720}},
        {true, RATIO4_3, {160, 0, 960, 720}},
        {true, RATIO16_9, {0, 0, 1280, 720}},
        {false, static_cast<PLAYER_ASPECT_RATIO>(3), {650, 85, 610, 360}},
    };
    for (const Case& c : cases) {
        // playerDisplayRect takes the ratio from this global, not as an argument, so it is set
        // before each call.
        gPlayerAspectRatio = c.ratio;
        const SDL_Rect got = playerDisplayRect(c.fullscreen);
        EXPECT_TRUE(sameRect(got, c.expected))
            << c.fullscreen << " " << c.ratio << ": " << got.x << "," << got.y << "," << got.w << "," << got.h;
    }
    gPlayerAspectRatio = RATIO_DEFAULT;
    // For RATIO_DEFAULT calcDisplayRect returns false and leaves its output alone; the values 1 to
    // 4 would reveal a write.
    SDL_Rect untouched = {1, 2, 3, 4};
    EXPECT_FALSE(calcDisplayRect(RATIO_DEFAULT, kWindowedVideoRect, untouched));
    EXPECT_TRUE(sameRect(untouched, SDL_Rect{1, 2, 3, 4}));
}

TEST(PanelValues, TimeTexts) {
    struct Case {
        int ms;
        const char* position;
        const char* duration;
    };
    // Milliseconds are cut to whole seconds, so 59999 shows 00:59. The hour form starts only above
    // 3600 seconds: 3600000 is still 60:00. Below zero the texts differ: -5000 is 00:00 as a
    // position but 00:-5 as a duration.
    const Case cases[] = {
        {0, "00:00", "00:00"},
        {-1, "00:00", "00:00"},
        {-5000, "00:00", "00:-5"},
        {59999, "00:59", "00:59"},
        {3600000, "60:00", "60:00"},
        {3601000, "1:00:01", "1:00:01"},
        {36125000, "10:02:05", "10:02:05"},
    };
    for (const Case& c : cases) {
        char text[32];
        formatPositionText(c.ms, text, sizeof text);
        EXPECT_STREQ(text, c.position) << c.ms;
        formatDurationText(c.ms, text, sizeof text);
        EXPECT_STREQ(text, c.duration) << c.ms;
    }
}

TEST(PanelValues, ProgressPieces) {
    struct Case {
        int length, caps, piece, position, duration, expected;
    };
    // The room is the length less the caps. In the last case 1184 * 2147483647 does not fit 32
    // bits, so the product needs a wider type to reach 1184 / 8 = 148.
    const Case cases[] = {
        {570, 16, 8, 15000, 30000, 34},  // half of 554 pixels in 8-pixel pieces
        {570, 16, 8, 30000, 30000, 69},  // the whole room
        {570, 16, 8, 90000, 30000, 69},  // past the end: full, no more
        {570, 16, 8, 1, 30000, 0},
        {570, 16, 0, 15000, 30000, 0},  // no piece width
        {10, 16, 8, 15000, 30000, 0},   // caps wider than the bar
        {570, 16, 8, 15000, 0, 0},      // no duration
        {1200, 16, 8, 2147483647, 2147483647, 148},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPieces(c.length, c.caps, c.piece, c.position, c.duration), c.expected)
            << c.length << " " << c.position << "/" << c.duration;
}

TEST(SettingHandlers, RatioStepsBothWays) {
    AspectRatioHandler handler;
    gPlayerAspectRatio = RATIO_DEFAULT;
    // Each step starts from the ratio the previous one left, so three steps close the circle in
    // either direction.
    const PLAYER_ASPECT_RATIO right[] = {RATIO4_3, RATIO16_9, RATIO_DEFAULT};
    for (PLAYER_ASPECT_RATIO expected : right) {
        EXPECT_EQ(handler.changeValue(KEY_RIGHT), 1);
        EXPECT_EQ(gPlayerAspectRatio, expected);
    }
    const PLAYER_ASPECT_RATIO left[] = {RATIO16_9, RATIO4_3, RATIO_DEFAULT};
    for (PLAYER_ASPECT_RATIO expected : left) {
        handler.changeValue(KEY_LEFT);
        EXPECT_EQ(gPlayerAspectRatio, expected);
    }
    // A key that steps nothing still brings an unknown ratio back to RATIO_DEFAULT, and then
    // leaves that default in place.
    gPlayerAspectRatio = static_cast<PLAYER_ASPECT_RATIO>(3);  // no ratio of the three
    handler.changeValue(KEY_UP);
    EXPECT_EQ(gPlayerAspectRatio, RATIO_DEFAULT);
    handler.changeValue(KEY_UP);
    EXPECT_EQ(gPlayerAspectRatio, RATIO_DEFAULT);
}

TEST(SettingHandlers, AudioTrackStaysWithinTheTracks) {
    struct Case {
        int tracks, start, key, expected;
    };
    // Tracks stop at both ends and do not wrap: with two tracks, right from 1 stays 1. A start of
    // -1 is not moved by left, and changeValue returns 1 even when nothing changes.
    const Case cases[] = {
        {0, 0, KEY_RIGHT, 0}, {1, 0, KEY_RIGHT, 0}, {2, 0, KEY_RIGHT, 1}, {2, 1, KEY_RIGHT, 1},
        {2, 0, KEY_LEFT, 0},  {2, 1, KEY_LEFT, 0},  {2, 1, KEY_UP, 1},    {3, -1, KEY_LEFT, -1},
    };
    for (const Case& c : cases) {
        AudioTrackHandler handler(c.tracks);
        gAudioTrack = c.start;
        EXPECT_EQ(handler.changeValue(c.key), 1);
        EXPECT_EQ(gAudioTrack, c.expected) << c.tracks << " tracks from " << c.start;
    }
    gAudioTrack = 0;
}

TEST(BrowserFilter, SuffixesCountCase) {
    struct Case {
        const char* name;
        bool listed;
    };
    // Only the last suffix counts, in lower case: x.mp4.txt is refused, while .mp4 passes with
    // nothing before its dot.
    const Case cases[] = {
        {"movie.ts", true}, {"clip.mp4", true}, {"clip.MP4", false},  {"noext", false}, {"a.b.mkv", true},
        {"x.mpeg", true},   {"x.pmp", true},    {"x.mp4.txt", false}, {".mp4", true},   {"x.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(file_filter(c.name, c.name), c.listed) << c.name;
}

TEST(BrowserActions, VideoPathWithoutDotIsRefused) {
    FileAction action("/mnt/SDCARD/noext", FILE_TYPE_VIDEO);
    EXPECT_EQ(action.dowork(nullptr), -1);
    EXPECT_EQ(takeChosenVideo(), "");
}

}  // namespace
