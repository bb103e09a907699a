// The keyboard window: its input through wait_event, its codes to the loop,
// its restored keys, and its page in the built-in theme.
#include "ime_window.h"
#include "ime_fixture.h"
#include "text_ids.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using imetest::RecordingAction;

// The video driver posts events of its own; each code goes on an empty queue.
int send(ZorvisWindow& window, int code) {
    uitest::drainEvents();
    uitest::pushCode(code);
    return window.eventHandling();
}

class ImeWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/imewindow/" + std::to_string(getpid())));
    }
    void SetUp() override { uitest::drainEvents(); }
};

TEST_F(ImeWindowTest, IsTheKeyboardTypeWithTheCreatorsTitleHintAndName) {
    ImeWindow window(STRING_WIFI, nullptr, STRING_CONNECT, "home-net");
    EXPECT_EQ(window.mType, MENU_KEYBOARD);
    EXPECT_EQ(window.mTitleStrIdx, STRING_WIFI);
    EXPECT_STREQ(window.widget().hint(), "Connect");
    EXPECT_EQ(window.emuName(), "home-net");
    EXPECT_EQ(window.parentType(), -1);
}

TEST_F(ImeWindowTest, KeysComeThroughWaitEventAndCodesGoUpUnchanged) {
    bool deleted = false;
    auto* action = new RecordingAction(EVENT_POP_WINDOW, &deleted);
    auto window = std::make_unique<ImeWindow>(STRING_WIFI, action, STRING_CONNECT, "");
    uitest::drainEvents();
    EXPECT_EQ(window->eventHandling(), -1);                   // nothing pending: handled, nothing to do
    EXPECT_EQ(send(*window, KEY_A), EVENT_IME_TEXT_CHANGED);  // "1"
    EXPECT_EQ(send(*window, KEY_LEFT), -1);                   // wraps to "0"
    EXPECT_EQ(send(*window, KEY_A), EVENT_IME_TEXT_CHANGED);
    EXPECT_STREQ(window->widget().text(), "10");
    EXPECT_EQ(send(*window, KEY_START), EVENT_POP_WINDOW);
    EXPECT_EQ(action->mTexts, std::vector<std::string>{"10"});
    for (int code : {EVENT_REFRESH, EVENT_SDCARD_MOUNTED, EVENT_SDCARD_UMOUNTED, EVENT_EXTUDISK_MOUNTED,
                     EVENT_EXTUDISK_UMOUNTED, EVENT_WIFI_SCAN_END}) {
        EXPECT_EQ(send(*window, code), code);
    }
    EXPECT_EQ(send(*window, KEY_B), EVENT_CLOSE_WINDOW);
    window.reset();
    EXPECT_TRUE(deleted);  // the window owns its action
}

TEST_F(ImeWindowTest, RestoreTakesParentTypeAndNameOnlyWhenPresent) {
    struct Case {
        const char* json;
        int parentType;
        const char* name;
    };
    const std::vector<Case> cases = {
        {R"({"title":134,"type":26,"parenttype":25,"emuname":"FC"})", 25, "FC"},
        {R"({"parenttype":38})", 38, "given"},
        {R"({"EmuName":"MD"})", -1, "MD"},
        {R"({})", -1, "given"},
        {R"({"parenttype":"25","emuname":7})", -1, "given"},
    };
    for (const Case& c : cases) {
        ImeWindow window(STRING_SEARCH, nullptr, STRING_SEARCH, "given");
        cJSON* json = cJSON_Parse(c.json);
        EXPECT_EQ(window.restoreState(json), 0);
        cJSON* saved = cJSON_CreateObject();
        window.saveState(saved);
        EXPECT_EQ(cJSON_GetArraySize(saved), 0);  // nothing of its own
        cJSON_Delete(saved);
        cJSON_Delete(json);
        EXPECT_EQ(window.parentType(), c.parentType) << c.json;
        EXPECT_EQ(window.emuName(), c.name) << c.json;
    }
}

TEST_F(ImeWindowTest, PageShowsThePanelFieldAndKeysOfTheTheme) {
    ImeWindow window(STRING_WIFI, nullptr, STRING_CONNECT, "");
    uitest::clearScreen(0xFFFF00FF);
    window.draw();
    // The frame covers the screen, the panel lies at (10, 80) and the keys on it.
    EXPECT_NE(uitest::pixelAt(5, 360), 0xFFFF00FFu);
    const uint32_t panel = uitest::pixelAt(20, 200);
    EXPECT_NE(panel, uitest::pixelAt(5, 360));
    const SDL_Rect one = window.widget().keys()[0].mRect;
    const SDL_Rect two = window.widget().keys()[1].mRect;
    EXPECT_NE(uitest::pixelAt(one.x + 8, one.y + one.h / 2), uitest::pixelAt(two.x + 8, two.y + two.h / 2));
    EXPECT_NE(uitest::pixelAt(two.x + 8, two.y + two.h / 2), panel);
    // The keys fill the field's width, and the bottom row sits above the hint bar.
    EXPECT_EQ(window.widget().keys()[9].mRect.x + window.widget().keys()[9].mRect.w, 42 + 1196);
    const SDL_Rect ok = window.widget().keys()[44].mRect;
    EXPECT_EQ(ok.x + ok.w, 42 + 1196);
    EXPECT_LE(ok.y + ok.h, 652);
}

}  // namespace
