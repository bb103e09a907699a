// Readers of the client's output: info, connect, l2ping, the device list
// and the scan, with the texts the tools really print.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_runner.h"
#include "output_parsers.h"
#include "scan_parser.h"

namespace {

const std::string kAddr = "11:22:33:44:55:66";

// A stream that reads `text`, like a command's output.
class TextStream {
public:
    // The answer is registered under the same command line that is started next, so the two calls
    // must stay in this order.
    explicit TextStream(const std::string& text) {
        mRunner.answer({"x"}, text);
        mRunner.start({"x"}, tool_runner::kOutputOnly, mCommand);
    }
    // Ends the command while both members still exist, since a destructor body runs before the
    // members go. The FILE* from get() must not be used after that.
    ~TextStream() { mRunner.finish(mCommand); }
    FILE* get() const { return mCommand.output; }

private:
    FakeRunner mRunner;
    RunningCommand mCommand;
};

// Only the three flags vary. The address, icon and name are the same in each text, so a test can
// expect "audio-card" and "JBL Flip 5" whatever flags it passes.
std::string infoOutput(const std::string& paired, const std::string& trusted, const std::string& connected) {
    return "Device " + kAddr +
           " (public)\n"
           "\tName: JBL Flip 5\n"
           "\tAlias: JBL Flip 5\n"
           "\tClass: 0x00240414\n"
           "\tIcon: audio-card\n"
           "\tPaired: " +
           paired +
           "\n"
           "\tTrusted: " +
           trusted +
           "\n"
           "\tBlocked: no\n"
           "\tConnected: " +
           connected +
           "\n"
           "\tUUID: Audio Sink                (0000110b-0000-1000-8000-00805f9b34fb)\n";
}

// One row has all three flags at "yes"; each other row turns exactly one to "no", so a check
// dropped from the parser makes its own row fail.
TEST(CheckAddrConn, ConnectedOnlyWhenConnectedPairedAndTrusted) {
    const struct {
        const char *paired, *trusted, *connected;
        bool expected;
    } cases[] = {
        {"yes", "yes", "yes", true},
        {"no", "yes", "yes", false},
        {"yes", "no", "yes", false},
        {"yes", "yes", "no", false},
    };
    for (const auto& c : cases) {
        TextStream out(infoOutput(c.paired, c.trusted, c.connected));
        std::string icon, name;
        EXPECT_EQ(checkAddrConn(out.get(), kAddr, icon, name), c.expected);
        // Icon and name are filled in for the three false rows too: the result tells the state of
        // the device, not whether its data was read.
        EXPECT_EQ(icon, "audio-card");
        EXPECT_EQ(name, "JBL Flip 5");
    }
}

TEST(CheckAddrConn, OtherOrUnknownDeviceYieldsNothing) {
    // The second text differs from kAddr only in the last digit, and the third has an address cut
    // short. Both have all flags at "yes", so the address alone must turn them down. The last text
    // is a command that printed nothing.
    const std::string outputs[] = {
        "Device " + kAddr + " not available\n",
        "Device 11:22:33:44:55:67 (public)\n\tName: Other\n\tIcon: input-gaming\n"
        "\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n",
        "Device 11:22:33:4\n\tName: Garbled\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n",
        "",
    };
    for (const std::string& text : outputs) {
        TextStream out(text);
        std::string icon, name;
        EXPECT_FALSE(checkAddrConn(out.get(), kAddr, icon, name)) << text;
        EXPECT_EQ(icon, "");
        EXPECT_EQ(name, "");
    }
}

TEST(CheckAddrConn, AddressComparedWithoutRegardToCase) {
    TextStream out(infoOutput("yes", "yes", "yes"));
    std::string icon, name;
    EXPECT_TRUE(checkAddrConn(out.get(), "11:22:33:44:55:66", icon, name));
    // Lower case in the output against upper case in the argument. The address here is followed
    // directly by the line end, without the "(public)" of the other texts.
    TextStream lower("Device aa:bb:cc:dd:ee:ff\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n");
    EXPECT_TRUE(checkAddrConn(lower.get(), "AA:BB:CC:DD:EE:FF", icon, name));
}

TEST(ParseBTConnResult, NeedsTheAddressAndConnectionSuccessful) {
    // Either half alone fails: the second and third rows show the address without success, the
    // last one shows success without the address.
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"Attempting to connect to " + kAddr + "\n[CHG] Device " + kAddr + " Connected: yes\nConnection successful\n",
         true},
        {"Attempting to connect to " + kAddr + "\nFailed to connect: org.bluez.Error.Failed\n", false},
        {"Device " + kAddr + " not available\n", false},
        {"Connection successful\n", false},
    };
    for (const auto& c : cases) {
        TextStream out(c.text);
        // The strings start with a value, because empty ones could not show whether the parser had
        // cleared them.
        std::string icon = "kept", name = "kept";
        EXPECT_EQ(parseBTConnResult(out.get(), kAddr, icon, name), c.expected) << c.text;
        EXPECT_EQ(icon, "kept");  // no Icon line: the values to answer with stay
    }
    // These lines end in "\r\n" as on a terminal. The expected icon has neither character, so the
    // parser has to strip both.
    TextStream shown("[CHG] Device " + kAddr + " Icon: audio-headset\r\nConnection successful\r\n");
    std::string icon, name;
    EXPECT_TRUE(parseBTConnResult(shown.get(), kAddr, icon, name));
    EXPECT_EQ(icon, "audio-headset");
}

TEST(ParsePingResult, OneReceivedMeansReachable) {
    // The first line holds the peer's address and a second one, and the summary line follows the
    // reply. Only the result 1 or 0 is compared.
    TextStream ok("Ping: " + kAddr +
                  " from AA:BB:CC:DD:EE:FF (data size 44) ...\n"
                  "44 bytes from " +
                  kAddr + " id 0 time 12.34ms\n1 sent, 1 received, 0% loss\n");
    EXPECT_EQ(parsePingResult(ok.get()), 1);
    TextStream down("Can't connect: Host is down\n");
    EXPECT_EQ(parsePingResult(down.get()), 0);
}

TEST(DeviceText, TrimAndCut) {
    char field[8] = " \r\n";
    // Six characters and the NUL take 7 of the 8 bytes. Blanks go from the front and the line end
    // from the back.
    strcpy(field, "  ab\r\n");
    trimstr(field, sizeof field);
    EXPECT_STREQ(field, "ab");
    // A name is cut below the field size without splitting a character.
    char name[6];
    // Six bytes leave room for five and the NUL. "ab" takes two and the first character three,
    // which fills the field exactly; the second character would need bytes six to eight and is
    // left out whole.
    setDeviceText(name, "ab\xE4\xB8\xAD\xE6\x96\x87");  // "ab" + two CJK characters
    EXPECT_STREQ(name, "ab\xE4\xB8\xAD");
    // With one-byte characters the same limit keeps five of the eight letters.
    setDeviceText(name, "abcdefgh");
    EXPECT_STREQ(name, "abcde");
}

// Six pairs joined by hyphens count in either letter case and also after other text. Colons or
// only five pairs do not.
TEST(MacAddrName, HyphenAddressAnywhereInTheName) {
    EXPECT_TRUE(macAddrName("11-22-33-44-55-66"));
    EXPECT_TRUE(macAddrName("dev aa-BB-cc-dd-ee-ff"));
    EXPECT_FALSE(macAddrName("11:22:33:44:55:66"));
    EXPECT_FALSE(macAddrName("11-22-33-44-55"));
    EXPECT_FALSE(macAddrName("JBL Flip 5"));
}

TEST(DeviceListLine, OnlyLinesWithAnAddress) {
    device_info_t record;
    // The name is all that follows the address, inner spaces included, without the newline.
    ASSERT_TRUE(parseDeviceListLine("Device " + kAddr + " JBL Flip 5\n", record));
    EXPECT_STREQ(record.addr, kAddr.c_str());
    EXPECT_STREQ(record.name, "JBL Flip 5");
    EXPECT_FALSE(parseDeviceListLine("Device 11:22:33\n", record));
    // A whole address is not enough: this line begins with Controller, not Device.
    EXPECT_FALSE(parseDeviceListLine("Controller AA:BB:CC:DD:EE:FF host\n", record));
}

// --- the scan -----------------------------------------------------------

std::string newLine(const std::string& addr, const std::string& rest) {
    // The escape codes clear the line and colour the word NEW, so the parser has to find "Device"
    // behind them.
    return "\x1b[K[\x1b[0;92mNEW\x1b[0m] Device " + addr + " " + rest + "\r\n";
}
std::string chgLine(const std::string& addr, const std::string& rest) {
    return "[\x1b[0;93mCHG\x1b[0m] Device " + addr + " " + rest + "\r\n";
}

// Runs the scan parser on a text and collects the JSON it writes into a pipe. scanList lives as
// long as the test, so a second scan() in one test starts with the devices of the first.
class ScanTest : public ::testing::Test {
protected:
    int scan(const std::string& output) {
        TextStream out(output);
        // The lambda takes the place of the stack's device list: it hands over what list() has
        // stored and counts how often the parser asks.
        return parseBTScanResult(answers.writeEnd(), out.get(), scanList, [this](std::vector<device_info_t>& names) {
            ++nameLookups;
            for (const device_info_t& d : listed) names.push_back(d);
        });
    }
    // Call this before scan(), as the lookup copies the stored records at the moment it is asked.
    void list(const std::string& addr, const std::string& name) {
        device_info_t record;
        setDeviceText(record.addr, addr);
        setDeviceText(record.name, name);
        listed.push_back(record);
    }
    static std::string answer(const std::string& addr, const std::string& icon, const std::string& name,
                              const std::string& theclass = "") {
        // Path is empty and connected is 0 in each expected answer. Nothing separates two answers,
        // so a test can join them with + to compare a whole scan.
        return "{\"func\":\"scan\",\"addr\":\"" + addr + "\",\"icon\":\"" + icon + "\",\"name\":\"" + name +
               "\",\"path\":\"\",\"theclass\":\"" + theclass + "\",\"connected\":0}";
    }

    AnswerPipe answers;
    std::vector<device_info_t> scanList;
    std::vector<device_info_t> listed;
    int nameLookups = 0;
};

TEST_F(ScanTest, EveryDeviceLineBringsOneAnswer) {
    const std::string output =
        "Discovery started\r\n"
        "[\x1b[0;93mCHG\x1b[0m] Controller AA:BB:CC:DD:EE:FF Discovering: yes\r\n" +
        newLine(kAddr, "JBL Flip 5") + chgLine(kAddr, "RSSI: -60") + chgLine(kAddr, "Icon: audio-card") +
        chgLine(kAddr, "Class: 0x00240414") + chgLine(kAddr, "ManufacturerData Key: 0x0057");
    EXPECT_EQ(scan(output), 0);
    // Five device lines give five answers, while the "Discovery started" and Controller lines give
    // none. Each answer repeats what is known so far: the icon appears from the third on, the
    // class from the fourth. The RSSI and ManufacturerData lines add nothing to the answer.
    EXPECT_EQ(answers.take(), answer(kAddr, "", "JBL Flip 5") + answer(kAddr, "", "JBL Flip 5") +
                                  answer(kAddr, "audio-card", "JBL Flip 5") +
                                  answer(kAddr, "audio-card", "JBL Flip 5", "0x00240414") +
                                  answer(kAddr, "audio-card", "JBL Flip 5", "0x00240414"));
    ASSERT_EQ(scanList.size(), 1u);
    // The signal strength is kept in the record as text, although no answer carries it.
    EXPECT_STREQ(scanList[0].rssi, "-60");
    // The NEW line already gave a usable name, so the list is not asked for.
    EXPECT_EQ(nameLookups, 0);
}

TEST_F(ScanTest, HyphenNameIsRefreshedFromTheStackAndAnsweredOnce) {
    list(kAddr, "Pro Controller");
    // A name that is only the address with hyphens counts as no name. The lookup runs before the
    // answer is written, so the hyphen form is never sent.
    EXPECT_EQ(scan(newLine(kAddr, "11-22-33-44-55-66")), 0);
    EXPECT_EQ(answers.take(), answer(kAddr, "", "Pro Controller"));
    EXPECT_EQ(nameLookups, 1);
}

TEST_F(ScanTest, UnlistedNamelessDeviceIsAnsweredAsItIs) {
    // "RSSI: -71" stands where a name would, but must not be taken for one. The lookup is tried
    // once, finds nothing, and the device is still answered with an empty name.
    EXPECT_EQ(scan(newLine(kAddr, "RSSI: -71")), 0);
    EXPECT_EQ(answers.take(), answer(kAddr, "", ""));
    EXPECT_EQ(nameLookups, 1);
}

TEST_F(ScanTest, ErrorLinesEndTheScanWithOneAnswer) {
    // The device line after the error must bring no answer, as the parser stops at the error. The
    // answer holds only the last part of the error's dotted name.
    EXPECT_EQ(scan("Failed to start discovery: org.bluez.Error.NotReady\r\n" + newLine(kAddr, "x")), -1);
    EXPECT_EQ(answers.take(), "{\"func\":\"scan\",\"error\":\"NotReady\"}");
    EXPECT_EQ(scan("Failed to start discovery: org.bluez.Error.InProgress\r\n"), -1);
    EXPECT_EQ(answers.take(), "{\"func\":\"scan\",\"error\":\"InProgress\"}");
}

TEST_F(ScanTest, LinesWithoutAWholeAddressAreSkipped) {
    // The first address is too short; the second has the right length but ends in Z, which is no
    // hex digit. Neither is an error, so the scan still returns 0.
    EXPECT_EQ(scan("Discovery started\r\n[NEW] Device 11:22:33\r\n[NEW] Device 11:22:33:44:55:6Z x\r\n"), 0);
    EXPECT_EQ(answers.take(), "");
    EXPECT_TRUE(scanList.empty());
}

}  // namespace
