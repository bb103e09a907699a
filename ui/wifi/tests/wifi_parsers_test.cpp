// wpa_cli's status, scan and saved-network texts as the parsers read them.
#include "wifi_parsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bssid line stands before the ssid and id lines and contains both of their keys, so a search
// that ignored line starts would take the name and the id from it.
const std::string kStatusAssociated =
    "bssid=04:d9:f5:8c:12:a0\n"
    "freq=2437\n"
    "ssid=Home\n"
    "id=2\n"
    "mode=station\n"
    "pairwise_cipher=CCMP\n"
    "group_cipher=CCMP\n"
    "key_mgmt=WPA2-PSK\n"
    "wpa_state=COMPLETED\n"
    "ip_address=192.168.1.23\n"
    "address=a0:b1:c2:d3:e4:f5\n";
// Its FREQUENCY key is the one the parser reads; the lower-case freq of the status text is a
// different key and is left alone.
const std::string kSignalPoll = "RSSI=-58\nLINKSPEED=72\nNOISE=9999\nFREQUENCY=2437\n";

// Ten Chinese characters and "ab": 32 bytes, 122 characters escaped.
const std::string kLongChineseEscaped =
    "\\xe4\\xbd\\xa0\\xe5\\xa5\\xbd\\xe4\\xbd\\xa0\\xe5\\xa5\\xbd"
    "\\xe4\\xbd\\xa0\\xe5\\xa5\\xbd\\xe4\\xbd\\xa0\\xe5\\xa5\\xbd"
    "\\xe4\\xbd\\xa0\\xe5\\xa5\\xbdab";
// The 122 escaped characters exceed the 63 a name field can hold, while the 32 decoded bytes fit,
// so the whole name survives only if decoding comes before the cut.
const std::string kLongChinese = "你好你好你好你好你好ab";

// Takes its own copy because the decoder rewrites the text in place. Returning through c_str ends
// the result at the decoder's NUL and drops the old bytes behind it.
std::string decoded(std::string text, int len) {
    rxSsidFixUnicode(&text[0], len);
    return text.c_str();
}

// All four characters of an escape must lie within len. For \x41 with a len of 3 the test 0 + 3 <
// 3 fails, so three characters are copied as they are and the NUL replaces the fourth, which
// leaves \x4.
TEST(SsidEscapes, OnlyWholeHexEscapesBecomeBytes) {
    const struct {
        std::string text;
        int len;  // -1: the whole text
        std::string expected;
    } cases[] = {
        {"\\x41\\x42", -1, "AB"},       {"\\xe4\\xBD\\xa0", -1, "你"},  // either case of hex digit
        {"My\\x20Net", -1, "My Net"},   {"\\xZZ", -1, "\\xZZ"},         // not hexadecimal
        {"ab\\x4", -1, "ab\\x4"},                                       // cut short at the end
        {"a\\\\b\\n", -1, "a\\\\b\\n"},                                 // other escapes stay
        {"\\x41rest", 4, "A"},                                          // only the first len bytes count
        {"\\x41", 3, "\\x4"},           {"", -1, ""},
    };
    for (const auto& c : cases) {
        int len = c.len < 0 ? static_cast<int>(c.text.size()) : c.len;
        EXPECT_EQ(decoded(c.text, len), c.expected) << c.text;
    }
}

TEST(StatusText, AssociatedSampleWithItsSignal) {
    // The two outputs are joined into one text, as a sample keeps them, so the status keys and the
    // signal keys are found in a single parse.
    WPA_MSG msg = parseWpaStatus((kStatusAssociated + kSignalPoll).c_str());
    EXPECT_EQ(msg.stage, WIFI_STAGE_CONNECTED);
    // parseWpaStatus leaves this field at zero; it is the saved-list lines that fill it.
    EXPECT_EQ(msg.status, 0);
    EXPECT_STREQ(msg.ssid, "Home");
    EXPECT_STREQ(msg.ipaddr, "192.168.1.23");
    EXPECT_EQ(msg.id, 2);  // not the 4 of the bssid line
    EXPECT_EQ(msg.sig.rssi, -58);
    EXPECT_EQ(msg.sig.speed, 72);
    EXPECT_EQ(msg.sig.noice, 9999);
    EXPECT_EQ(msg.sig.freq, 2437);
}

TEST(StatusText, Cases) {
    const struct {
        const char* what;
        std::string text;
        // Written as plain numbers: 4 is the stage for COMPLETED, 2 the one for SCANNING, and 0
        // stands where the text names no state.
        int stage;
        // Overlong values end one byte short of their field to leave room for the NUL: 63 of 100
        // letters for the name, 23 of 40 digits for the address.
        std::string ssid, ip;
        // In the first case bssid= and ssid= both contain id=, but there it follows an s and not a
        // line break. The search moves on to the real line and gives 2; stopping at the first
        // match would give 12.
        int id;
    } cases[] = {
        {"bssid starting with digits before id 2", "bssid=12:34:56:78:9a:bc\nssid=Lab\nid=2\n", 0, "Lab", "", 2},
        {"a name with a space samples whole", "ssid=My Net\nwpa_state=COMPLETED\n", 4, "My Net", "", 0},
        {"name with spaces around", "ssid= two  words \r\nid=1\n", 0, " two  words ", "", 1},
        {"keys on the first line", "ssid=First\nid=5\nwpa_state=SCANNING\n", 2, "First", "", 5},
        {"id on the first line", "id=7\nbssid=70:00:00:00:00:01\n", 0, "", "", 7},
        {"escaped Chinese name", "ssid=\\xe4\\xbd\\xa0\\xe5\\xa5\\xbd\n", 0, "你好", "", 0},
        {"long escaped name decoded whole", "ssid=" + kLongChineseEscaped + "\n", 0, kLongChinese, "", 0},
        {"overlong name bounded by its field", "ssid=" + std::string(100, 'n') + "\n", 0, std::string(63, 'n'), "", 0},
        {"overlong address bounded", "ip_address=" + std::string(40, '1') + "\n", 0, "", std::string(23, '1'), 0},
        {"address ends at white space", "ip_address=10.0.0.5 extra\n", 0, "", "10.0.0.5", 0},
        {"nothing", "", 0, "", "", 0},
    };
    for (const auto& c : cases) {
        WPA_MSG msg = parseWpaStatus(c.text.c_str());
        EXPECT_EQ(msg.stage, c.stage) << c.what;
        EXPECT_EQ(std::string(msg.ssid), c.ssid) << c.what;
        EXPECT_EQ(std::string(msg.ipaddr), c.ip) << c.what;
        EXPECT_EQ(msg.id, c.id) << c.what;
    }
}

// A state must equal a table entry in full, so COMPLETED_NOT does not count as COMPLETED, and
// states outside the table become WIFI_STAGE_NONE.
TEST(StatusText, StatesMapToStages) {
    const struct {
        const char* state;
        int stage;
    } cases[] = {
        {"COMPLETED", WIFI_STAGE_CONNECTED}, {"INACTIVE", WIFI_STAGE_IDLE},
        {"SCANNING", WIFI_STAGE_CONNECTING}, {"4WAY_HANDSHAKE", WIFI_STAGE_4WAY_HANDSHAKE},
        {"ASSOCIATING", WIFI_STAGE_NONE},    {"DISABLED", WIFI_STAGE_NONE},
        {"COMPLETED_NOT", WIFI_STAGE_NONE},
    };
    for (const auto& c : cases) {
        std::string text = std::string("wpa_state=") + c.state + "\n";
        EXPECT_EQ(parseWpaStatus(text.c_str()).stage, c.stage) << c.state;
    }
}

class ScanLines : public ::testing::Test {
protected:
    // Scan lines are compared with the last stored sample, which outlives a single test, so each
    // test starts from an empty one.
    void SetUp() override { storeWpaMsg(WPA_MSG{}); }
    // Stores a sample with nothing but a name, which is all that the connected mark looks at.
    void sampleSsid(const char* ssid) {
        WPA_MSG msg{};
        snprintf(msg.ssid, sizeof msg.ssid, "%s", ssid);
        storeWpaMsg(msg);
    }
};

TEST_F(ScanLines, Cases) {
    // Must come before the lines are parsed: the mark is worked out while a line is read, not when
    // the item is looked at.
    sampleSsid("My Net");
    const struct {
        std::string line;
        // Empty columns are not counted, so the line that ends in a tab has 4 columns and no name.
        int columns;
        // The heading has no tabs, so the whole of it is the first column and is cut to the 23
        // bytes the field can hold.
        std::string bssid;
        // A frequency that is no number gives 0 and such a signal gives -127; the heading has no
        // signal column at all and keeps the 0 of the cleared item.
        int freq, rssi;
        std::string ssid;
        // WPA or WEP in the flags makes a network locked, so [ESS] alone leaves it open. The one
        // connected line is the one with the sampled name.
        int locked, connected;
    } cases[] = {
        {"04:d9:f5:8c:12:a0\t2437\t-58\t[WPA2-PSK-CCMP][ESS]\tHome", 5, "04:d9:f5:8c:12:a0", 2437, -58, "Home", 1, 0},
        {"04:d9:f5:8c:12:a1\t5180\t-71\t[WEP][ESS]\tOld", 5, "04:d9:f5:8c:12:a1", 5180, -71, "Old", 1, 0},
        {"04:d9:f5:8c:12:a2\t2412\t-40\t[ESS]\tMy Net", 5, "04:d9:f5:8c:12:a2", 2412, -40, "My Net", 0, 1},
        {"04:d9:f5:8c:12:a3\tx\tweak\t[ESS]\tOdd", 5, "04:d9:f5:8c:12:a3", 0, -127, "Odd", 0, 0},
        {"04:d9:f5:8c:12:a4\t2412\t-60\t[ESS]\t\\xe4\\xbd\\xa0", 5, "04:d9:f5:8c:12:a4", 2412, -60, "你", 0, 0},
        {"04:d9:f5:8c:12:a5\t2412\t-60\t[WPA2-PSK-CCMP][ESS]\t", 4, "04:d9:f5:8c:12:a5", 2412, -60, "", 1, 0},
        {"bssid / frequency / signal level / flags / ssid", 1, "bssid / frequency / sig", 0, 0, "", 0, 0},
    };
    for (const auto& c : cases) {
        // Left uninitialised on purpose of the check: the parser has to clear the fields that a
        // short line does not reach.
        WIFI_ITEM item;
        EXPECT_EQ(lineToWifiScanItem(c.line.c_str(), &item), c.columns) << c.line;
        EXPECT_EQ(std::string(item.bssid), c.bssid) << c.line;
        EXPECT_EQ(item.msg.sig.freq, c.freq) << c.line;
        EXPECT_EQ(item.msg.sig.rssi, c.rssi) << c.line;
        EXPECT_EQ(std::string(item.msg.ssid), c.ssid) << c.line;
        EXPECT_EQ(item.locked, c.locked) << c.line;
        EXPECT_EQ(item.connected, c.connected) << c.line;
    }
}

TEST_F(ScanLines, NothingIsConnectedWithoutASampledName) {
    WIFI_ITEM item;
    // SetUp stored a sample without a name, so even a complete line has nothing to match.
    lineToWifiScanItem("04:d9:f5:8c:12:a2\t2412\t-40\t[ESS]\tMy Net", &item);
    EXPECT_EQ(item.connected, 0);
}

// Copies the names of the first count items into strings, so that whole lists can be compared by
// content and order.
std::vector<std::string> ssidsOf(const WIFI_ITEM* items, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(items[i].msg.ssid);
    return names;
}

// Both line-end characters separate lines, so no name keeps a carriage return. The heading and the
// line with an empty last column yield no name and are left out.
TEST_F(ScanLines, ListKeepsTheFirstOfEachNameAndDropsHiddenOnes) {
    const char* text =
        "bssid / frequency / signal level / flags / ssid\r\n"
        "04:d9:f5:8c:12:a0\t2437\t-58\t[WPA2-PSK-CCMP][ESS]\tHome\r\n"
        "04:d9:f5:8c:12:b0\t2412\t-80\t[WPA2-PSK-CCMP][ESS]\t\r\n"
        "\r\n"
        "04:d9:f5:8c:12:c0\t5180\t-49\t[WPA2-PSK-CCMP][ESS]\tHome\r\n"
        "04:d9:f5:8c:12:d0\t2462\t-66\t[ESS]\tCafe\n";
    WIFI_ITEM items[kWifiListMax];
    int count = parseWifiScanList(text, items);
    EXPECT_EQ(ssidsOf(items, count), (std::vector<std::string>{"Home", "Cafe"}));
    // The second Home has the stronger signal, -49 against -58, and is still dropped: the order of
    // the lines decides, not the signal.
    EXPECT_STREQ(items[0].bssid, "04:d9:f5:8c:12:a0");  // the first line of the two
    // The array starts uninitialised, so an empty last slot shows that the parser clears all the
    // slots and not just those it fills.
    EXPECT_STREQ(items[kWifiListMax - 1].msg.ssid, "");
}

TEST_F(ScanLines, ListStopsAt32Names) {
    std::string text;
    // Eighty lines with 40 different names: if repeats took slots, the list would be full at
    // Net15.
    for (int i = 0; i < 40; ++i) {
        text += "04:d9:f5:8c:12:00\t2437\t-58\t[ESS]\tNet" + std::to_string(i) + "\n";
        text += "04:d9:f5:8c:12:01\t2437\t-58\t[ESS]\tNet" + std::to_string(i) + "\n";  // repeats take no slot
    }
    WIFI_ITEM items[kWifiListMax];
    int count = parseWifiScanList(text.c_str(), items);
    // An assertion, since the last slot is read next and means something only when the list is
    // full.
    ASSERT_EQ(count, 32);
    EXPECT_STREQ(items[31].msg.ssid, "Net31");
}

TEST(SavedLines, Cases) {
    const struct {
        std::string line;
        // Empty columns count here, unlike in scan lines: a trailing tab makes a fourth column,
        // while the line that stops after any has 3. An id that is no number reads as 0.
        int columns, id;
        std::string ssid;
        // The opening bracket is part of the match, so [TEMP-DISABLED] does not contain [DISABLED]
        // and stays 0.
        int status;
    } cases[] = {
        {"0\tHome\tany\t[CURRENT]", 4, 0, "Home", 3},
        {"1\tOffice\tany\t[DISABLED]", 4, 1, "Office", 4},
        {"2\tCafe\tany\t", 4, 2, "Cafe", 0},  // empty flags still count
        {"3\tTemp\tany\t[TEMP-DISABLED]", 4, 3, "Temp", 0},
        {"4\tOld\tany", 3, 4, "Old", 0},
        {"5\t\\xe4\\xbd\\xa0\tany\t", 4, 5, "你", 0},
        {"x\tNet\tany\t", 4, 0, "Net", 0},
        {"6\t\t\t[CURRENT]", 4, 6, "", 3},
        {"network id / ssid / bssid / flags", 1, 0, "", 0},
    };
    for (const auto& c : cases) {
        WIFI_ITEM item;
        EXPECT_EQ(lineToWifiSavedItem(c.line.c_str(), &item), c.columns) << c.line;
        EXPECT_EQ(item.msg.id, c.id) << c.line;
        EXPECT_EQ(std::string(item.msg.ssid), c.ssid) << c.line;
        EXPECT_EQ(item.msg.status, c.status) << c.line;
    }
}

TEST(SavedLines, ListKeepsNamedLinesOfFourColumnsAndRepeats) {
    const char* text =
        "network id / ssid / bssid / flags\n"
        "0\tHome\tany\t[CURRENT]\n"
        "1\tOld\tany\n"
        "\n"
        "2\t\tany\t\n"
        "3\tCafe\tany\t\n"
        "4\tHome\tany\t[DISABLED]\n";
    WIFI_ITEM items[kWifiListMax];
    int count = parseWifiSavedList(text, items);
    // The heading has one column, Old has three and network 2 has no name, so three lines remain.
    // The repeated Home stays, as each saved line has its own id.
    EXPECT_EQ(ssidsOf(items, count), (std::vector<std::string>{"Home", "Cafe", "Home"}));
    // The third slot holds network 4: once lines are left out, the position in the list is not the
    // id.
    EXPECT_EQ(items[2].msg.id, 4);
    EXPECT_EQ(items[2].msg.status, 4);
}

TEST(SavedLines, ListStopsAt32) {
    std::string text;
    // Each line ends in a tab, which gives it the fourth column it needs to be kept.
    for (int i = 0; i < 40; ++i) text += std::to_string(i) + "\tNet" + std::to_string(i) + "\tany\t\n";
    WIFI_ITEM items[kWifiListMax];
    ASSERT_EQ(parseWifiSavedList(text.c_str(), items), 32);
    // Ids run from 0 and no line is left out, so the last of the 32 slots holds id 31.
    EXPECT_EQ(items[31].msg.id, 31);
}

}  // namespace
