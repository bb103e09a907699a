// The decoder's reports read into the values the client keeps.
#include "decoder_reports.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DecoderReports, StatusKeysReplaceOnlyTheirValues) {
    // The numbers start at 7 and complete starts as true, so an expected 7 marks a value the
    // report must leave alone. A fraction is cut (250.9 gives 250), a number beyond int stops at
    // its limit (1e12 gives INT_MAX), and "Position" is taken for "position".
    struct Case {
        const char* text;
        bool parsed, complete, failed;
        const char* error;
        int duration, position, volume, audiotrack;
    } cases[] = {
        {"{\"status\":\"playing\",\"duration\":30000,\"position\":1500,\"volume\":80,\"audiotrack\":1}", true, false,
         false, "", 30000, 1500, 80, 1},
        {"{\"status\":\"completed\",\"position\":29900}", true, true, false, "", 7, 29900, 7, 7},
        // No "status": the earlier state stays; keys of another type too.
        {"{\"position\":\"12\",\"duration\":null,\"volume\":true}", true, true, false, "", 7, 7, 7, 7},
        {"{\"status\":\"error\",\"error\":\"no video stream\"}", true, false, true, "no video stream", 7, 7, 7, 7},
        {"{\"status\":5,\"Position\":250.9}", true, true, false, "", 7, 250, 7, 7},
        {"{\"duration\":1e12,\"position\":-1e12}", true, true, false, "", INT_MAX, INT_MIN, 7, 7},
        {"{\"status\":\"completed\"", false, true, false, "", 7, 7, 7, 7},
        {"", false, true, false, "", 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        StatusValues v;
        v.complete = true;
        v.duration = v.position = v.volume = v.audiotrack = 7;
        // The values are compared even where parsing fails: a cut or empty text must return false
        // and change nothing.
        EXPECT_EQ(readStatusReport(c.text, v), c.parsed) << c.text;
        EXPECT_EQ(v.complete, c.complete) << c.text;
        EXPECT_EQ(v.failed, c.failed) << c.text;
        EXPECT_EQ(v.error, c.error) << c.text;
        EXPECT_EQ(v.duration, c.duration) << c.text;
        EXPECT_EQ(v.position, c.position) << c.text;
        EXPECT_EQ(v.volume, c.volume) << c.text;
        EXPECT_EQ(v.audiotrack, c.audiotrack) << c.text;
    }
}

TEST(DecoderReports, Info) {
    // One object goes through all three calls, so each check also sees what the earlier reports
    // left behind.
    InfoValues v;
    EXPECT_TRUE(readInfoReport("{\"width\":320,\"height\":240,\"audiostreamcount\":2}", v));
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 240);
    EXPECT_EQ(v.audiostreamcount, 2);
    // Only the width is given: 320 becomes 640, while the height keeps 240 from the first report.
    EXPECT_TRUE(readInfoReport("{\"width\":640}", v));
    EXPECT_EQ(v.width, 640);
    EXPECT_EQ(v.height, 240);
    // Text that is not JSON is refused, and the width stays 640.
    EXPECT_FALSE(readInfoReport("width=1", v));
    EXPECT_EQ(v.width, 640);
}

}  // namespace
