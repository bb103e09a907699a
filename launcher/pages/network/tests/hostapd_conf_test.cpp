// hostapd's file: the values as the rows show them, the rewrites byte for
// byte, the refusals that leave the file untouched, and the access point
// restarted only while the hotspot is on.
#include "radio_fixture.h"

#include "hostapd_conf.h"
#include "radio_mode.h"
#include "system_state.h"

#include <sys/stat.h>

namespace {

const char kConf[] = "/tmp/hostapd-test.conf";
// "ssid2" starts with the letters of "ssid", so a rewrite that matched keys by prefix could touch
// both lines and fail the comparison.
const std::string kSample =
    "interface=wlan0\n"
    "ssid=Zorvik Hall 01\n"
    "ssid2=other\n"
    "channel=6\n"
    "wpa_passphrase=12345678\n"
    "wpa_key_mgmt=WPA-PSK";  // no line end at the end

// Permission bits as decimal text: the mask drops the file type, so mode 0600 reads "384", just as
// std::to_string(0600) does. A failed stat gives "".
std::string mode(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 ? std::to_string(info.st_mode & 07777) : "";
}

using HostapdConfTest = RadioDevice;

TEST_F(HostapdConfTest, ValuesAreTheRestOfTheFirstLine) {
    // The leading line break ends the sample's unfinished last line; without it the second ssid
    // would become part of the wpa_key_mgmt value.
    ASSERT_EQ(devsim::writeFile(kConf, kSample + "\nssid=second\n"), 0);
    EXPECT_EQ(getkeyvalue(kConf, "ssid"), "Zorvik Hall 01");
    EXPECT_EQ(getkeyvalue(kConf, "wpa_passphrase"), "12345678");
    EXPECT_EQ(getkeyvalue(kConf, "bssid"), "");
    EXPECT_EQ(getkeyvalue("/tmp/none.conf", "ssid"), "");
    EXPECT_TRUE(syslogHolds("opening /tmp/none.conf fail"));
    // The device's own file has both rows' values.
    EXPECT_FALSE(getkeyvalue(kHostapdConf, "ssid").empty());
    EXPECT_FALSE(getkeyvalue(kHostapdConf, "wpa_passphrase").empty());
}

TEST_F(HostapdConfTest, AnAcceptedValueChangesOnlyItsLine) {
    struct Case {
        const char* key;
        std::string value;
        std::string file;  // after the rewrite
    };
    // Replaces the first match in the sample. from must occur in kSample, otherwise find gives
    // npos and replace throws std::out_of_range.
    auto with = [](const std::string& from, const std::string& to) {
        std::string text = kSample;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Quotes, $( ), / and & must reach the file unchanged; 32 and 63 characters are the longest
    // values accepted.
    const Case cases[] = {
        {"ssid", "My Hall with spaces", with("ssid=Zorvik Hall 01", "ssid=My Hall with spaces")},
        {"ssid", "a/b&c'd\"$(x)", with("ssid=Zorvik Hall 01", "ssid=a/b&c'd\"$(x)")},
        {"ssid", std::string(32, 'x'), with("ssid=Zorvik Hall 01", "ssid=" + std::string(32, 'x'))},
        {"wpa_passphrase", "pass word 8", with("wpa_passphrase=12345678", "wpa_passphrase=pass word 8")},
        {"wpa_passphrase", std::string(63, 'p'),
         with("wpa_passphrase=12345678", "wpa_passphrase=" + std::string(63, 'p'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case starts from a new copy with mode 0600, so a rewrite that changed the
        // permissions would show.
        ASSERT_EQ(devsim::writeFile(kConf, kSample, 0600), 0);
        EXPECT_EQ(writeHotspotValue(kConf, c.key, c.value), 0);
        EXPECT_EQ(devsim::readFile(kConf), c.file);
        EXPECT_EQ(mode(kConf), std::to_string(0600));
        EXPECT_EQ(getkeyvalue(kConf, c.key), c.value);
    }
}

TEST_F(HostapdConfTest, RefusedValuesLeaveTheFileUntouched) {
    struct Case {
        const char* key;
        std::string value;
        std::string file;    // before and after
        const char* notice;  // what the keyboard shows of the length
    };
    // The notice is length/limit: the minimum when too short (7/8), the maximum when too long
    // (33/32). It is empty when the length fits and something else refuses: "ends in\r" has 8
    // characters, so only the carriage return is at fault.
    const Case cases[] = {
        {"ssid", "", kSample, "0/1"},
        {"ssid", std::string(33, 'x'), kSample, "33/32"},
        {"ssid", "two\nlines", kSample, ""},
        {"ssid", "tab\there", kSample, ""},
        {"wpa_passphrase", "1234567", kSample, "7/8"},
        {"wpa_passphrase", std::string(64, 'p'), kSample, "64/63"},
        {"wpa_passphrase", "ends in\r", kSample, ""},
        // No line to replace: a line with only the key and "=" stays, none is added.
        {"wpa_passphrase", "goodpassword", "ssid=x\nwpa_passphrase=\n", ""},
        {"ssid", "NewName", "interface=wlan0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(devsim::writeFile(kConf, c.file), 0);
        EXPECT_EQ(writeHotspotValue(kConf, c.key, c.value), -1);
        EXPECT_EQ(devsim::readFile(kConf), c.file);
        EXPECT_EQ(hotspotLengthNotice(c.key, c.value), c.notice);
    }
    EXPECT_EQ(hotspotLengthNotice("wpa_passphrase", "12345678"), "");
    EXPECT_EQ(hotspotLengthNotice("ssid", std::string(32, 'x')), "");
    // A missing file is an error, not a reason to create one.
    EXPECT_EQ(writeHotspotValue("/tmp/none.conf", "ssid", "Name"), -1);
    EXPECT_FALSE(devsim::fileExists("/tmp/none.conf"));
}

TEST_F(HostapdConfTest, OnlyAnAccessPointThatIsOnRestarts) {
    // The off case has to come first: the calls are not cleared in between, so the list is empty
    // only until the restart records its own.
    setHostApFlag(0);
    EXPECT_FALSE(radio::restartHotspotIfOn());
    EXPECT_TRUE(waitedCalls().empty());
    setHostApFlag(1);
    EXPECT_TRUE(radio::restartHotspotIfOn());
    EXPECT_EQ(devsim::callsOf("hostapd"), (std::vector<devsim::Call>{{"hostapd", "/etc/wifi/hostapd.conf", "-B"}}));
}

}  // namespace
