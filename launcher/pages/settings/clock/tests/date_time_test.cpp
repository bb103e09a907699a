// The Date And Time and Set Date pages in the simulated device: rows with
// and without network time, the scripts in their order, the rows rebuilt
// under the cursor, the fields' wrapping (a table), and the clocks set on
// close only after an edit, normalised in the zone.
#include "date_fields.h"
#include "date_time_pages.h"
#include "devsim.h"
#include "edited_time.h"
#include "file_browser_menu.h"
#include "file_choice.h"
#include "langutil.h"
#include "settings_fixture.h"
#include "settings_pages.h"
#include "system_state.h"
#include "theme_fixture.h"
#include "time_zone_page.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using settingstest::press;
using settingstest::rowsOf;
using settingstest::stored;

// Page openings in order, each as type/title; recordOpened fills it in place of opening a real
// window.
std::vector<std::string> sOpened;
void recordOpened(int title, int type, void*) { sOpened.push_back(std::to_string(type) + "/" + std::to_string(title)); }

// The current local time in the format the Set Date row is expected to show.
std::string nowShown() {
    char text[64];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

// The screen, the language and the key memory are set up once for the suite, while settings,
// recorded calls and the edited time start afresh for each test.
class DateTime : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/datetime"));
        initLang();
        ASSERT_GE(InitKeyShm(&sShm), 0);
        gOpenPageWindow = recordOpened;
    }
    void SetUp() override {
        // The saved file has to go before the load, or a test would start with the settings the
        // previous one saved.
        devsim::removePath("/mnt/UDISK/system.json");
        loadSystemState(&sShm, nullptr);
        // Cleared after the load, so that a test counts only the calls it causes itself.
        devsim::clearCalls();
        sOpened.clear();
        gEditedTime = EditedTime{};
    }
    // The edited time set to a known moment, as the Set Date row had read it.
    static void editFrom(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
        gEditedTime = EditedTime{};
        // Takes a calendar year and a month from 1, while struct tm counts years from 1900 and
        // months from 0: March 2024 is stored as 124 and 2.
        gEditedTime.info.tm_year = year - 1900;
        gEditedTime.info.tm_mon = month - 1;
        gEditedTime.info.tm_mday = day;
        gEditedTime.info.tm_hour = hour;
        gEditedTime.info.tm_min = minute;
        gEditedTime.info.tm_sec = second;
        // Keeps SetDateMenu from replacing these fields with the clock's.
        gEditedTime.read = true;
    }
    static KeyShmInfo sShm;
};
KeyShmInfo DateTime::sShm = {-1, nullptr};

// Follows one page from opening to closing: three flips of network time, the rows that open other
// pages, the 24-hour switch and what is saved at the end.
TEST_F(DateTime, NetworkTimeSwitchRunsTheScriptsAndRebuildsUnderTheCursor) {
    // On the heap so that the test picks the moment of closing; the settings are written by the
    // destructor.
    auto* page = new DateTimeMenu(&sShm);
    EXPECT_EQ(rowsOf(*page),
              (std::vector<std::string>{"Time Zone=Default", "24-hour clock=on", "Network-provided Time=on"}));
    press(*page, KEY_DOWN);
    press(*page, KEY_DOWN);
    // The row reads the clock during the key press and the second may turn meanwhile, so the time
    // before and the time after are both accepted.
    const std::string before = nowShown();
    EXPECT_EQ(press(*page, KEY_A), -1);  // off
    const std::string after = nowShown();
    ASSERT_EQ(page->getListNum(), 4);
    const std::string setDate = settingstest::rowText(*page, 3);
    EXPECT_TRUE(setDate == "Set Date=" + before || setDate == "Set Date=" + after) << setDate;
    // The cursor is still on the switch although every row was made anew.
    EXPECT_EQ(page->mCurrentPos, 2);
    EXPECT_EQ(press(*page, KEY_RIGHT), -1);  // on again
    EXPECT_EQ(page->getListNum(), 3);
    EXPECT_EQ(press(*page, KEY_LEFT), -1);  // and off
    EXPECT_EQ(page->mCurrentPos, 2);
    EXPECT_EQ(settingstest::rowText(*page, 2), "Network-provided Time=off");
    // Two calls for each of the three flips: off, on, off.
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"init.d/sysntpd", "disable"},
                                                          {"init.d/ntpd", "stop"},
                                                          {"init.d/sysntpd", "enable"},
                                                          {"init.d/ntpd", "restart"},
                                                          {"init.d/sysntpd", "disable"},
                                                          {"init.d/ntpd", "stop"}}));
    // The zone and set-date rows open their pages; the 24-hour switch is live.
    page->mCurrentPos = 0;
    // A row that opens a page answers 0, where the switch above answered -1.
    EXPECT_EQ(press(*page, KEY_A), 0);
    page->mCurrentPos = 3;
    EXPECT_EQ(press(*page, KEY_A), 0);
    EXPECT_EQ(sOpened, (std::vector<std::string>{"43/176", "44/174"}));
    page->mCurrentPos = 1;
    press(*page, KEY_A);
    EXPECT_EQ(get24HourClockFlag(), 0);
    EXPECT_EQ(press(*page, KEY_B), EVENT_CLOSE_WINDOW);
    delete page;
    EXPECT_EQ(stored("usenetworktime"), "0");
    EXPECT_EQ(stored("24hourclock"), "0");
    // The flags outlive the page, so both go back to the on this test started with.
    setSyncTimeFromNetworkFlag(1);
    set24HourClockFlag(1);
}

TEST_F(DateTime, TheZoneBrowserIsReadAtOnce) {
    FileBrowserMenu* browser = buildTimeZonePage();
    EXPECT_EQ(browser->mRect.x, 10);
    EXPECT_EQ(browser->mRect.y, 80);
    EXPECT_EQ(browser->mRect.w, 1260);
    EXPECT_EQ(browser->mRect.h, 580);
    EXPECT_EQ(browser->mDir, "/usr/share/zoneinfo");
    // Checked straight after building, with nothing run in between that could fill the list later.
    EXPECT_GT(browser->getListNum(), 5);  // the zone folders, without a worker
    delete browser;
}

TEST_F(DateTime, AZoneChosenInTheBrowserShowsOnThePageAndIsSaved) {
    DateTimeMenu page(&sShm);
    // The browser's file action on a zone file, as the Time Zone row's window runs it.
    EXPECT_EQ(chooseTimeZone("/usr/share/zoneinfo/Europe/Berlin", &sShm, "../res/"), EVENT_CLOSE_WINDOW);
    // Nothing rebuilt the page since the choice, so the row has to ask for the zone anew when its
    // text is read.
    EXPECT_EQ(settingstest::rowText(page, 0), "Time Zone=Europe/Berlin");
    char target[256] = "";
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    ASSERT_GT(readlink("/tmp/localtime", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/usr/share/zoneinfo/Europe/Berlin");
    EXPECT_EQ(stored("timezone"), "Europe/Berlin");
    setTimeZone("");
}

// Each case sets a full time, presses one key on one row and compares the text shown. The shown
// month is one above the stored one: LEFT from January wraps 0 to 11 and shows 12.
TEST_F(DateTime, FieldsWrapAtTheirEnds) {
    struct Case {
        int row;  // 0 year .. 5 second
        int year, month, day, hour, minute, second;
        int key;
        const char* shown;
    } cases[] = {
        {0, 3000, 6, 1, 0, 0, 0, KEY_RIGHT, "1900"}, {0, 1900, 6, 1, 0, 0, 0, KEY_LEFT, "3000"},
        {1, 2024, 1, 1, 0, 0, 0, KEY_LEFT, "12"},    {1, 2024, 12, 1, 0, 0, 0, KEY_RIGHT, "1"},
        {2, 2024, 2, 29, 0, 0, 0, KEY_RIGHT, "1"},   {2, 2100, 2, 28, 0, 0, 0, KEY_RIGHT, "1"},
        {2, 2000, 2, 28, 0, 0, 0, KEY_RIGHT, "29"},  {2, 2023, 4, 1, 0, 0, 0, KEY_LEFT, "30"},
        {2, 2023, 1, 31, 0, 0, 0, KEY_RIGHT, "1"},   {3, 2023, 1, 1, 23, 0, 0, KEY_RIGHT, "0"},
        {3, 2023, 1, 1, 0, 0, 0, KEY_LEFT, "23"},    {4, 2023, 1, 1, 0, 59, 0, KEY_RIGHT, "0"},
        {5, 2023, 1, 1, 0, 0, 0, KEY_LEFT, "59"},    {5, 2023, 1, 1, 0, 0, 59, KEY_RIGHT, "0"},
    };
    for (const Case& c : cases) {
        // Has to run before the page is built, because the handlers take their values in the
        // constructor.
        editFrom(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SetDateMenu page;
        page.mCurrentPos = c.row;
        press(page, c.key);
        auto* row = static_cast<SettingValueItem*>(page.rowAt(c.row));
        // Asks the handler itself, so the shown offset is part of the check: year 3000 is stored
        // as 1100, wraps to 0 and shows 1900.
        EXPECT_STREQ(row->mValueChanger->getShowValue(), c.shown) << "row " << c.row << " " << c.year;
        // Fields do not carry over: the minute and the year stay.
        EXPECT_EQ(gEditedTime.info.tm_min, c.row == 4 ? atoi(c.shown) : c.minute);
        // The year row is left out, being the one that changes the year.
        if (c.row != 0) {
            EXPECT_EQ(gEditedTime.info.tm_year, c.year - 1900);
        }
        // The page closes at the end of each round, and a pending edit would then run the clock
        // commands and fail the check after the loop.
        gEditedTime.edited = false;  // the close sets nothing
    }
    EXPECT_TRUE(devsim::calls().empty());
}

// A handler writes its field back after any key it is given, but only LEFT and RIGHT mark an edit.
// Keys that move or select must therefore leave the clocks alone.
TEST_F(DateTime, ClosingUneditedSetsNoClock) {
    editFrom(2024, 3, 5);
    {
        // The inner block closes the page before the calls are checked.
        SetDateMenu page;
        press(page, KEY_A);
        press(page, KEY_DOWN);
        press(page, KEY_UP);
    }
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_EQ(gEditedTime.info.tm_mday, 5);
}

// Covers a month change that leaves a day the new month lacks. The fields may hold 31 April while
// the page is open; the correction waits for the close.
TEST_F(DateTime, AnImpossibleDayIsNormalisedThenDateAndHwclockRun) {
    // A fixed zone without summer time keeps the expected hour the same wherever the test runs.
    setenv("TZ", "UTC", 1);
    tzset();
    editFrom(2023, 3, 31, 8, 30, 15);  // 31 March
    {
        SetDateMenu page;
        page.mCurrentPos = 1;
        press(page, KEY_RIGHT);  // April: the day stays 31
    }
    // 31 April is one day past the 30th and becomes 1 May. The system clock is set first, since
    // hwclock -w copies it to the hardware clock.
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"date", "-s", "2023-05-01 08:30:15"}, {"hwclock", "-w"}}));
    // The Set Date row shows what was set.
    EXPECT_EQ(gEditedTime.info.tm_mon, 4);
    EXPECT_EQ(gEditedTime.info.tm_mday, 1);
}

// The reading carries winter's daylight saving state into a summer date; the hour the user sees
// must still be the hour that is set.
TEST_F(DateTime, SummerTimeComesFromTheZone) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    editFrom(2025, 1, 15, 10, 0, 0);  // read in winter
    {
        SetDateMenu page;
        page.mCurrentPos = 1;
        // Six steps take the month from 0 to 6, which is July.
        for (int i = 0; i < 6; ++i) press(page, KEY_RIGHT);  // July
    }
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"date", "-s", "2025-07-15 10:00:00"}, {"hwclock", "-w"}}));
    // The zone belongs to the whole process, so it goes back to UTC for the tests that follow.
    setenv("TZ", "UTC", 1);
    tzset();
}

// SetUp left gEditedTime unread, so the page's constructor has to read the clock itself.
TEST_F(DateTime, SetDateOpenedWithoutTheRowReadsTheClock) {
    SetDateMenu page;  // a restored window: no Set Date row read the time
    auto* year = static_cast<SettingValueItem*>(page.rowAt(0));
    // Without that reading the zeroed year would show as 1900. The check needs a clock that stands
    // at 2024 or later.
    EXPECT_GE(atoi(year->mValueChanger->getShowValue()), 2024);
}

}  // namespace
