// The answers as the result FIFO's reads cut them: every complete answer
// comes out whole and in order, whatever the cuts, and nothing that starts
// no answer holds up the ones behind it.
#include "bt_answer_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds every read to the one stream in turn and collects what the callback hands out. Each answer
// comes as a string_view and is copied into a string, so the result doesn't depend on how long the
// viewed bytes stay valid. Bytes left over stay in the stream for a later call.
std::vector<std::string> feedAll(BtAnswerStream& stream, const std::vector<std::string>& reads) {
    std::vector<std::string> answers;
    for (const std::string& bytes : reads) {
        stream.feed(bytes, [&](std::string_view answer) { answers.emplace_back(answer); });
    }
    return answers;
}

const std::string kPing = R"({"func":"ping","addr":"11:22:33:44:55:66","ping":1})";
// The name holds both braces and an escaped quote, so counting braces without following strings
// and escapes would end this answer too early or too late.
const std::string kScan = R"({"func":"scan","addr":"AA:BB:CC:DD:EE:FF","name":"a}\"{b","icon":"","connected":0})";

std::string deviceList(int devices) {
    std::string text = R"({"func":"getdevs","devices":[)";
    for (int i = 0; i < devices; ++i) {
        // The longest entry for a two-digit index takes 107 bytes with its comma, so nothing is
        // cut. Sixty devices make a list of 6440 bytes.
        char entry[160];
        snprintf(
            entry, sizeof entry,
            R"(%s{"addr":"00:11:22:33:44:%02X","icon":"audio-card","name":"Headset %d","path":"","theclass":"","connected":0})",
            i ? "," : "", i, i);
        text += entry;
    }
    return text + "]}";
}

// One row of the table: the reads in order, the answers they must give, and the bytes the stream
// must still hold after the last read. A pending count of 0 means that garbage and abandoned
// answers are gone too, not just skipped.
struct Case {
    const char* what;
    std::vector<std::string> reads;
    std::vector<std::string> answers;
    size_t pending;
};

TEST(BtAnswerStream, ReadsGiveEveryCompleteAnswerInOrder) {
    const std::string list = deviceList(60);
    ASSERT_GT(list.size(), 5000u);
    const std::vector<Case> cases = {
        {"one answer", {kPing}, {kPing}, 0},
        {"two in one read", {kPing + kScan}, {kPing, kScan}, 0},
        {"cut inside a string", {kScan.substr(0, 40), kScan.substr(40)}, {kScan}, 0},
        {"cut inside the key that starts it", {"{\"fu", kPing.substr(4)}, {kPing}, 0},
        {"garbage first", {"xx}]\n" + kPing}, {kPing}, 0},
        {"a brace that starts no answer", {"{oops " + kPing}, {kPing}, 0},
        {"an object without func is no answer", {R"({"addr":"x"})" + kPing}, {kPing}, 0},
        {"a cut answer overtaken by the next", {list.substr(0, 300), kPing}, {kPing}, 0},
        {"an answer still arriving waits", {kPing + kScan.substr(0, 20)}, {kPing}, 20},
        {"garbage after the last answer", {kPing + "}}]"}, {kPing}, 0},
        {"spaces inside an answer", {R"({ "func" : "ping" })"}, {R"({ "func" : "ping" })"}, 0},
    };
    for (const Case& c : cases) {
        // A fresh stream for each case, since bytes held back from one would join the reads of the
        // next.
        BtAnswerStream stream;
        EXPECT_EQ(feedAll(stream, c.reads), c.answers) << c.what;
        EXPECT_EQ(stream.pending(), c.pending) << c.what;
    }
}

TEST(BtAnswerStream, ALongDeviceListSurvivesEveryCut) {
    const std::string list = deviceList(60);
    const std::string both = list + kPing;
    // Entries are 106 or 107 bytes long, one or two more than a multiple of 7, so the cut lands at
    // a shifting place from entry to entry.
    for (size_t cut = 1; cut < both.size(); cut += 7) {
        BtAnswerStream stream;
        EXPECT_EQ(feedAll(stream, {both.substr(0, cut), both.substr(cut)}), (std::vector<std::string>{list, kPing}))
            << "cut at " << cut;
    }
    // As the FIFO gives it: reads of 1024 bytes.
    BtAnswerStream stream;
    std::vector<std::string> reads;
    // The 6491 bytes make seven reads; the last one carries both the tail of the list and the
    // whole ping.
    for (size_t at = 0; at < both.size(); at += 1024) reads.push_back(both.substr(at, 1024));
    EXPECT_EQ(feedAll(stream, reads), (std::vector<std::string>{list, kPing}));
}

TEST(BtAnswerStream, AnAnswerPastTheBoundIsDroppedAndTheNextOneComes) {
    BtAnswerStream stream;
    // The array is never closed, so this answer can't complete. It grows until it is just past
    // kMaxPending, by at most one entry of 29 bytes.
    std::string endless = R"({"func":"getdevs","devices":[)";
    while (endless.size() <= BtAnswerStream::kMaxPending) endless += R"({"addr":"00:11:22:33:44:55"},)";
    EXPECT_TRUE(feedAll(stream, {endless}).empty());
    EXPECT_EQ(stream.pending(), 0u);
    // Its rest arrives as bytes that start no answer.
    EXPECT_EQ(feedAll(stream, {R"({"addr":"00:11:22:33:44:66"}]})" + kPing}), std::vector<std::string>{kPing});
}

}  // namespace
