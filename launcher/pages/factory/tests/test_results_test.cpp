// The verdict file byte for byte, and what a reader makes of files that
// are not this console's or hold a verdict as text.
#include "test_results.h"

#include <gtest/gtest.h>

#include "devsim.h"
#include "stress_start.h"

namespace {

// A verdict file counts only when its serial equals this one.
const char kSerial[] = "0A1B2C3D4E";

TEST(TestResultsTest, WrittenFileIsOneLineAndReadsBack) {
    const int verdicts[kHardwareTestCount] = {0, 1, -1, 1, -1};
    ASSERT_EQ(writeHardwareTestStatus(kTestResultFile, kSerial, verdicts), 0);
    EXPECT_EQ(devsim::readFile(kTestResultFile),
              "{\"testitem0\":0,\"testitem1\":1,\"testitem2\":-1,\"testitem3\":1,\"testitem4\":-1,"
              "\"serial\":\"0A1B2C3D4E\"}\n");
    // Filled with a value that is no verdict, so an entry the reader left untouched would fail the
    // comparison.
    int read[kHardwareTestCount] = {7, 7, 7, 7, 7};
    readHardwareTestStatus(kTestResultFile, kSerial, read);
    EXPECT_EQ(std::vector<int>(read, read + 5), std::vector<int>(verdicts, verdicts + 5));
}

TEST(TestResultsTest, FilesThatAreNotThisConsolesShowUntest) {
    struct Case {
        const char* content;  // nullptr: no file
        std::vector<int> shown;
    };
    // A missing, foreign or non-text serial discards the whole file. With the right serial each
    // item is judged alone: the text "1" and the value true read as 0, while a numeric -1 beside
    // them still counts.
    const Case cases[] = {
        {nullptr, {0, 0, 0, 0, 0}},
        {"not json", {0, 0, 0, 0, 0}},
        {"{\"testitem1\":1,\"serial\":\"FFFFFFFFFF\"}", {0, 0, 0, 0, 0}},
        {"{\"testitem1\":1}", {0, 0, 0, 0, 0}},
        {"{\"testitem1\":1,\"serial\":5}", {0, 0, 0, 0, 0}},
        {"{\"testitem2\":\"1\",\"testitem4\":-1,\"serial\":\"0A1B2C3D4E\"}", {0, 0, 0, 0, -1}},
        {"{\"testitem0\":1,\"testitem3\":true,\"serial\":\"0A1B2C3D4E\"}", {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        devsim::removePath(kTestResultFile);
        if (c.content) devsim::writeFile(kTestResultFile, c.content);
        int read[kHardwareTestCount] = {9, 9, 9, 9, 9};
        readHardwareTestStatus(kTestResultFile, kSerial, read);
        EXPECT_EQ(std::vector<int>(read, read + 5), c.shown) << (c.content ? c.content : "no file");
    }
}

TEST(TestResultsTest, VerdictTexts) {
    EXPECT_STREQ(verdictText(1), "PASS");
    EXPECT_STREQ(verdictText(-1), "FAIL");
    EXPECT_STREQ(verdictText(0), "UNTEST");
    // Any number other than 1 and -1 is shown as untested.
    EXPECT_STREQ(verdictText(2), "UNTEST");
}

TEST(StressStartTest, StartTimeIsFourBytesAndHandsOffTheLine) {
    devsim::removePath(kStressStartFile);
    uint32_t start = 0;
    EXPECT_EQ(readStressStart(kStressStartFile, &start), -1);
    // The top bit is set to show that the time survives as an unsigned value.
    ASSERT_EQ(startStressTest(0x80000001u), 0);
    EXPECT_EQ(devsim::readFile("/tmp/cmd_to_run.sh"), kStressLaunchLine);
    // The bytes are stored lowest first. The length is given because the text contains zero bytes,
    // which would otherwise end it after the first.
    EXPECT_EQ(devsim::readFile(kStressStartFile), std::string("\x01\x00\x00\x80", 4));
    ASSERT_EQ(readStressStart(kStressStartFile, &start), 4);
    EXPECT_EQ(start, 0x80000001u);

    // A short file returns its byte count, so a caller has to compare the result with 4 before
    // using the time.
    devsim::writeFile(kStressStartFile, "ab");
    EXPECT_EQ(readStressStart(kStressStartFile, &start), 2);
}

TEST(StressStartTest, RunSecondsNeverNegative) {
    EXPECT_EQ(stressRunSeconds(0x80000010u, 0x80000001u), 15);
    // A start later than now gives 0; a plain unsigned 100 - 200 would wrap to 4294967196.
    EXPECT_EQ(stressRunSeconds(100, 200), 0);
    EXPECT_EQ(stressRunSeconds(100, 100), 0);
}

}  // namespace
