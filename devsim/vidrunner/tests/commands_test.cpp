// The decoder stand-in's command lines and report texts.
#include "commands.h"
#include "reports.h"

#include <gtest/gtest.h>

namespace {

using vidrunner::Command;
using vidrunner::CommandKind;
using vidrunner::parseCommand;

// Trailing blanks and a carriage return are accepted, and words without a number leave it at 0.
// The volume of -3 comes through unchanged, since the range is applied later, in Playback::apply,
// which makes it 0.
TEST(Commands, LinesTheDecoderTakes) {
    struct Case {
        const char* line;
        CommandKind kind;
        int number;
    } cases[] = {
        {"play", CommandKind::kPlay, 0},
        {"pause\r", CommandKind::kPause, 0},
        {"fastforward", CommandKind::kFastForward, 0},
        {"rewind  ", CommandKind::kRewind, 0},
        {"audiotrack 1", CommandKind::kAudioTrack, 1},
        {"volume -3", CommandKind::kVolume, -3},
    };
    for (const Case& c : cases) {
        Command got = parseCommand(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.number, c.number) << c.line;
    }
    Command win = parseCommand("win 650 85 610 360");
    // An ASSERT, because comparing the rectangle means nothing if the line was not taken as a
    // window command.
    ASSERT_EQ(win.kind, CommandKind::kWindow);
    EXPECT_EQ(win.window, (vidrunner::Rect{650, 85, 610, 360}));
}

// Covers blank lines, wrong case, missing, extra and malformed numbers, one too large for a 32-bit
// int, and an unknown word. The reason must not be empty, as Playback hands it on with the
// refusal.
TEST(Commands, LinesItRefuses) {
    for (const char* line : {"", "   ", "Play", "play now", "audiotrack", "audiotrack one", "audiotrack 1x",
                             "volume 99999999999", "win 1 2 3", "win 1 2 3 4 5", "seek 10"}) {
        Command got = parseCommand(line);
        EXPECT_EQ(got.kind, CommandKind::kInvalid) << line;
        EXPECT_FALSE(got.why.empty()) << line;
    }
}

TEST(Reports, StatusAndInfoTexts) {
    vidrunner::Status playing;
    playing.state = "playing";
    playing.durationMs = 30000;
    playing.positionMs = 1234;
    playing.volume = 100;
    playing.audioTrack = 1;
    // Compares the exact text, so key order, blanks and the final line feed are fixed too. With no
    // error set, that key is absent.
    EXPECT_EQ(vidrunner::statusText(playing),
              "{\"status\": \"playing\", \"duration\": 30000, \"position\": 1234, \"volume\": 100, "
              "\"audiotrack\": 1}\n");
    vidrunner::Status failed;
    failed.state = "error";
    // Holds a quote, a backslash and a line feed, one for each kind of escape.
    failed.error = "bad \"file\"\\\n";
    EXPECT_EQ(vidrunner::statusText(failed),
              "{\"status\": \"error\", \"duration\": 0, \"position\": 0, \"volume\": 0, \"audiotrack\": 0, "
              "\"error\": \"bad \\\"file\\\"\\\\\\u000a\"}\n");
    EXPECT_EQ(vidrunner::infoText({320, 240, 2}), "{\"width\": 320, \"height\": 240, \"audiostreamcount\": 2}\n");
}

}  // namespace
