/*
 * Runs the installed jsonprop as a separate process against a settings file and checks its status,
 * its output and the file it leaves behind. The fixture writes a known document before a test
 * starts, and the jsonprop helper supplies the program path. Together the tests cover listing,
 * reading, replacing, refused changes, the size limit and files that cannot be loaded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "devsim.h"

namespace {

const char kJsonprop[] = "/usr/zorvik/bin/jsonprop";
const char kSystemJson[] = "/mnt/UDISK/system.json";

// Laid out as cJSON_Print writes it, with tabs and line breaks, so the listing can be compared
// byte for byte. It mixes value types, and "inner" exists just inside "nested" to show that the
// lookup stays at the top level.
const char kSettings[] =
    "{\n\t\"vol\":\t14,\n\t\"vol.en.lang\":\t3,\n\t\"language\":\t\"en.lang\",\n"
    "\t\"wifi\":\ttrue,\n\t\"theme\":\tnull,\n\t\"list\":\t[1],\n\t\"nested\":\t{\n\t\t\"inner\":\t5\n\t},\n"
    "\t\"dimtime\":\t300\n}";

// Takes args by value, so putting the program path in front leaves the caller's list unchanged.
devsim::RunResult jsonprop(std::vector<std::string> args) {
    args.insert(args.begin(), kJsonprop);
    return devsim::runProgram(args);
}

class JsonpropTest : public ::testing::Test {
protected:
    void SetUp() override { devsim::writeFile(kSystemJson, kSettings); }
};

TEST_F(JsonpropTest, NoArgumentPrintsUsageAndTheDocument) {
    devsim::RunResult run = jsonprop({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("ZORVIK jsonprop\n"
                                   "[read]\n"
                                   "  /usr/zorvik/bin/jsonprop key\n\n"
                                   "[write]\n"
                                   "  /usr/zorvik/bin/jsonprop key value\n\n") +
                           kSettings + "\n");
}

// printValue accepts numbers and strings; a boolean, null, array, object or missing key gives
// status 1 and no output. Values come without a line break, hence "14" and not "14\n".
TEST_F(JsonpropTest, ReadsNumbersAndStringsWithThePlainLookup) {
    struct Case {
        const char* key;
        int status;
        const char* out;
    } cases[] = {
        {"vol", 0, "14"},  // the per-language member is not preferred
        {"VoL", 0, "14"}, {"language", 0, "en.lang"}, {"wifi", 1, ""},  {"theme", 1, ""},
        {"list", 1, ""},  {"nested", 1, ""},          {"inner", 1, ""}, {"missing", 1, ""},
    };
    for (const Case& c : cases) {
        devsim::RunResult run = jsonprop({c.key});
        EXPECT_EQ(run.status, c.status) << c.key;
        EXPECT_EQ(run.out, c.out) << c.key;
    }
}

// The type of the existing member decides how the new text is read, so "language" stays a string.
// For numbers, "abc" has no digits and gives 0, while 4294967297 (2^32 + 1) and
// 18446744073709551617 (2^64 + 1) both keep low 32 bits of 1. "VOL" finds "vol" and renames it,
// and the neighbour in the expected text shows that its place is kept.
TEST_F(JsonpropTest, WritesReplaceTheMemberInPlace) {
    struct Case {
        std::vector<std::string> args;
        std::string member;  // the line the member has afterwards
    } cases[] = {
        {{"VOL", "12"}, "\t\"VOL\":\t12,\n\t\"vol.en.lang\""},
        {{"dimtime", "abc"}, "\t\"dimtime\":\t0\n}"},
        {{"dimtime", " -45x"}, "\t\"dimtime\":\t-45\n}"},
        {{"dimtime", "4294967297"}, "\t\"dimtime\":\t1\n}"},
        {{"dimtime", "18446744073709551617", "ignored"}, "\t\"dimtime\":\t1\n}"},
        {{"language", "fr.lang"}, "\t\"language\":\t\"fr.lang\",\n"},
    };
    for (const Case& c : cases) {
        // Starts again from the same document, since the first case renames a key and several
        // others change "dimtime".
        devsim::writeFile(kSystemJson, kSettings);
        devsim::RunResult run = jsonprop(c.args);
        EXPECT_EQ(run.status, 0) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        std::string written = devsim::readFile(kSystemJson);
        EXPECT_NE(written.find(c.member), std::string::npos) << written;
        // The saved text ends at the brace, without the line break that the listing adds.
        EXPECT_EQ(written.back(), '}');
        struct stat info;
        ASSERT_EQ(stat(kSystemJson, &info), 0);
        // The mask drops the file type bits and keeps the permission bits.
        EXPECT_EQ(info.st_mode & 07777, 0755u);
    }
}

// changeValue replaces existing numbers and strings and adds no keys, so these calls end before
// anything is saved.
TEST_F(JsonpropTest, RefusedWritesLeaveTheFileAlone) {
    for (const char* key : {"missing", "wifi", "theme", "list", "nested", "inner"}) {
        devsim::RunResult run = jsonprop({key, "1"});
        EXPECT_EQ(run.status, 1) << key;
        EXPECT_EQ(run.out, "") << key;
        EXPECT_EQ(devsim::readFile(kSystemJson), kSettings) << key;
    }
}

TEST_F(JsonpropTest, SavePastTheReadersLimitIsRefusedAndSaysWhy) {
    // This document is 130040 bytes, below the limit of 131071. Swapping the one-character name
    // for 2000 characters gives 130040 - 1 + 2000 = 132039, which is above it.
    const std::string nearLimit =
        "{\n\t\"vol\":\t14,\n\t\"pad\":\t\"" + std::string(130000, 'x') + "\",\n\t\"name\":\t\"n\"\n}";
    devsim::writeFile(kSystemJson, nearLimit);
    devsim::RunResult run = jsonprop({"name", std::string(2000, 'y')});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The document with the new value, as it would have been written.
    const size_t wouldBe = nearLimit.size() - 1 + 2000;
    EXPECT_EQ(run.err, "jsonprop: /mnt/UDISK/system.json not written: " + std::to_string(wouldBe) +
                           " bytes, more than the 131071 its readers take\n");
    EXPECT_EQ(devsim::readFile(kSystemJson), nearLimit);
    // Still readable, and a change that fits is written.
    EXPECT_EQ(jsonprop({"vol", "3"}).status, 0);
    EXPECT_EQ(jsonprop({"vol"}).out, "3");
}

// main returns as soon as the document cannot be loaded, so listing, reading and writing must all
// give the same result. The blank file of 131072 bytes is one byte past the limit; the cut-off
// JSON has an acceptable size but does not parse, and prints nothing.
TEST_F(JsonpropTest, UnreadableFileStopsBeforeTheArguments) {
    struct Case {
        std::string content;  // empty with exists false: no file
        bool exists;
        std::string out;
    } cases[] = {
        {"", false, ""},
        {"", true, "/mnt/UDISK/system.json invalid size 0\n"},
        {std::string(131072, ' '), true, "/mnt/UDISK/system.json invalid size 131072\n"},
        {"{\"vol\": ", true, ""},
    };
    for (const Case& c : cases) {
        // SetUp has already written a file, so it must go for the case that expects none.
        devsim::removePath(kSystemJson);
        if (c.exists) devsim::writeFile(kSystemJson, c.content);
        for (std::vector<std::string> args : {std::vector<std::string>{}, {"vol"}, {"vol", "3"}}) {
            devsim::RunResult run = jsonprop(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, c.out);
        }
    }
}

}  // namespace
