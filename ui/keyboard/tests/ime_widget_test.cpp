// The keyboard's keys, focus moves, edits and the codes they return.
#include "ime_fixture.h"
#include "text_ids.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using imetest::focusKey;
using imetest::RecordingAction;

class ImeWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { imetest::useTheme(imetest::windowPictures()); }
    // The widget takes ownership of action, so a test's raw pointer to it is good only while the
    // widget lives.
    std::unique_ptr<ImeWidget> make(bool live, bool wrap, Action* action = nullptr) {
        return std::make_unique<ImeWidget>(imeWindowResource(), action, STRING_CONNECT, live, wrap);
    }
    // A on the key with that id; the code it returned.
    int press(ImeWidget& w, int id) {
        // The moves go through handleKey but edit nothing, so it is the A that follows which
        // changes the text or runs the action.
        focusKey(w, id);
        return w.handleKey(KEY_A);
    }
};

TEST_F(ImeWidgetTest, KeysStandWhereTheLayoutPutsThem) {
    auto w = make(false, true);
    ASSERT_EQ(w->keys().size(), 45u);
    EXPECT_EQ(w->selectedKeyId(), 6);  // "1"
    EXPECT_STREQ(w->hint(), "Connect");
    struct Case {
        size_t index;
        int id;
        SDL_Rect rect;
    };
    // Grid keys 110 x 60 from (42, 210), 4 apart; bottom keys 200 x 70 at y 546.
    const std::vector<Case> cases = {
        {0, 6, {42, 210, 110, 60}},
        {9, 15, {42 + 9 * 114, 210, 110, 60}},
        {10, 16, {42, 274, 110, 60}},
        {29, 4, {42 + 9 * 114, 338, 110, 60}},
        {39, 5, {42 + 9 * 114, 402, 110, 60}},
        {40, IME_KEY_SHIFT, {42, 546, 200, 70}},
        {41, IME_KEY_SWITCH, {246, 546, 200, 70}},
        {44, IME_KEY_OK, {42 + 4 * 204, 546, 200, 70}},
    };
    // The list runs row by row, ten keys to a grid row, with the bottom row from index 40: index
    // 29 is row 2, column 9, at y = 210 + 2 * 64 = 338.
    for (const Case& c : cases) {
        const ImeKey& key = w->keys()[c.index];
        EXPECT_EQ(key.mKeyId, c.id) << c.index;
        EXPECT_EQ(key.mRect.x, c.rect.x) << c.index;
        EXPECT_EQ(key.mRect.y, c.rect.y) << c.index;
        EXPECT_EQ(key.mRect.w, c.rect.w) << c.index;
        EXPECT_EQ(key.mRect.h, c.rect.h) << c.index;
    }
    EXPECT_TRUE(w->keys()[0].mFocusBG && w->keys()[0].mNormalBG);
    EXPECT_EQ(w->keys()[0].mIcon, nullptr);
    EXPECT_TRUE(w->keys()[44].mIcon && w->keys()[44].mTip && w->keys()[44].mSideBySide);
}

TEST_F(ImeWidgetTest, MissingKeyPicturesGiveFallbackSizesAndRowsStillPart) {
    // Replaces SetUp's theme by one with no key pictures; it must come before make, as a widget
    // holds pictures of its own.
    imetest::useTheme({});
    auto w = make(false, false);
    const ImeKey& second = w->keys()[1];
    // 42 + 100 + 4 = 146 here, 210 + 70 + 4 = 284 for the second row and 42 + 4 * 234 = 978 for
    // OK.
    EXPECT_EQ(second.mRect.x, 42 + kImeFallbackKeyW + 4);
    EXPECT_EQ(second.mRect.w, kImeFallbackKeyW);
    EXPECT_EQ(w->keys()[10].mRect.y, 210 + kImeFallbackKeyH + 4);
    const ImeKey& ok = w->keys()[44];
    EXPECT_EQ(ok.mRect.x, 42 + 4 * (kImeFallbackWideKeyW + 4));
    EXPECT_EQ(ok.mRect.h, kImeFallbackWideKeyH);
    // Each row is its own: RIGHT walks the bottom row and stops at its end.
    focusKey(*w, IME_KEY_SHIFT);
    for (int id : {IME_KEY_SWITCH, IME_KEY_SPACE, IME_KEY_DELETE, IME_KEY_OK}) {
        EXPECT_EQ(w->handleKey(KEY_RIGHT), -1);
        EXPECT_EQ(w->selectedKeyId(), id);
    }
    EXPECT_EQ(w->handleKey(KEY_RIGHT), EVENT_FOCUS_RIGHT);
    EXPECT_EQ(w->selectedKeyId(), IME_KEY_OK);
    w->draw();  // nothing to draw, nothing to fail
}

// A step past a row's end wraps or comes back as EVENT_FOCUS_LEFT or EVENT_FOCUS_RIGHT, by the
// widget's wrap flag. Mind the two meanings of -1: from moveHorizontail it says the edge was hit,
// from handleKey that the key was dealt with.
TEST_F(ImeWidgetTest, FocusMoves) {
    struct Case {
        bool wrap;
        int from;
        int code;
        int to;
        int result;
    };
    const std::vector<Case> cases = {
        {true, 6, KEY_UP, IME_KEY_OK, -1},
        {true, IME_KEY_OK, KEY_DOWN, 14, -1},
        {true, IME_KEY_OK, KEY_UP, 3, -1},
        {true, 35, KEY_DOWN, IME_KEY_SHIFT, -1},
        {true, IME_KEY_SHIFT, KEY_DOWN, 6, -1},
        {true, IME_KEY_SPACE, KEY_UP, 40, -1},
        {true, 5, KEY_DOWN, IME_KEY_OK, -1},
        {true, 6, KEY_LEFT, 15, -1},
        {false, 6, KEY_LEFT, 6, EVENT_FOCUS_LEFT},
        {true, IME_KEY_OK, KEY_RIGHT, IME_KEY_SHIFT, -1},
        {false, IME_KEY_OK, KEY_RIGHT, IME_KEY_OK, EVENT_FOCUS_RIGHT},
        {false, 15, KEY_RIGHT, 15, EVENT_FOCUS_RIGHT},
        {true, 15, KEY_RIGHT, 6, -1},
        {false, 26, KEY_LEFT, 26, EVENT_FOCUS_LEFT},
        {false, 27, KEY_LEFT, 26, -1},
        {false, IME_KEY_SPACE, KEY_LEFT, IME_KEY_SWITCH, -1},
        {true, IME_KEY_SHIFT, KEY_LEFT, IME_KEY_OK, -1},
    };
    for (const Case& c : cases) {
        auto w = make(false, c.wrap);
        focusKey(*w, c.from);
        EXPECT_EQ(w->handleKey(c.code), c.result) << c.from << " code " << c.code;
        EXPECT_EQ(w->selectedKeyId(), c.to) << c.from << " code " << c.code;
    }
}

// Modes are toggles and symbol wins over shift: L then R on "q" gives "!", L twice gives "q"
// again. Digits come out alike in the modes tried here.
TEST_F(ImeWidgetTest, TypingInTheThreeModes) {
    struct Case {
        std::vector<int> modeKeys;  // L and R before the key is pressed
        int id;
        const char* typed;
    };
    const std::vector<Case> cases = {
        {{}, 16, "q"},
        {{KEY_HOTKEY1}, 16, "Q"},
        {{KEY_HOTKEY2}, 16, "!"},
        {{KEY_HOTKEY1, KEY_HOTKEY2}, 16, "!"},
        {{KEY_HOTKEY1, KEY_HOTKEY1}, 16, "q"},
        {{}, 6, "1"},
        {{KEY_HOTKEY1}, 6, "1"},
        {{KEY_HOTKEY2}, 15, "0"},
        {{KEY_HOTKEY1, KEY_HOTKEY2}, 10, "5"},
        {{KEY_HOTKEY2}, 41, "\\"},
        {{KEY_HOTKEY1}, 2, "("},
        {{}, IME_KEY_SPACE, " "},
    };
    for (const Case& c : cases) {
        auto w = make(false, true);
        for (int code : c.modeKeys) EXPECT_EQ(w->handleKey(code), -1);
        EXPECT_EQ(w->textLength(), 0);
        // A on a key answers EVENT_IME_TEXT_CHANGED, while the X and Y shortcuts answer -1 for the
        // same kind of edit.
        EXPECT_EQ(press(*w, c.id), EVENT_IME_TEXT_CHANGED);
        EXPECT_STREQ(w->text(), c.typed) << "id " << c.id;
    }
}

TEST_F(ImeWidgetTest, ShiftAndSwitchKeysToggleTheirModeAndIcon) {
    auto w = make(false, true);
    const size_t shift = imetest::indexOf(*w, IME_KEY_SHIFT);
    const size_t sw = imetest::indexOf(*w, IME_KEY_SWITCH);
    // Icons are compared by pointer: the widget keeps both pictures, and a toggle points the key
    // at the other one.
    ZorvikSurface* shiftOff = w->keys()[shift].mIcon;
    ZorvikSurface* letters = w->keys()[sw].mIcon;
    // The mode keys return the same code as typing though the text stays empty, so the code alone
    // doesn't prove an edit.
    EXPECT_EQ(press(*w, IME_KEY_SHIFT), EVENT_IME_TEXT_CHANGED);
    EXPECT_TRUE(w->shift());
    EXPECT_NE(w->keys()[shift].mIcon, shiftOff);
    EXPECT_EQ(press(*w, IME_KEY_SWITCH), EVENT_IME_TEXT_CHANGED);
    EXPECT_TRUE(w->symbol());
    EXPECT_NE(w->keys()[sw].mIcon, letters);
    EXPECT_STREQ(w->text(), "");
    // L and R toggle back, icons with them.
    EXPECT_EQ(w->handleKey(KEY_HOTKEY1), -1);
    EXPECT_EQ(w->handleKey(KEY_HOTKEY2), -1);
    EXPECT_FALSE(w->shift());
    EXPECT_FALSE(w->symbol());
    EXPECT_EQ(w->keys()[shift].mIcon, shiftOff);
    EXPECT_EQ(w->keys()[sw].mIcon, letters);
}

TEST_F(ImeWidgetTest, SpaceAndDeleteByKeyAndByShortcut) {
    auto w = make(false, true);
    EXPECT_EQ(w->handleKey(KEY_Y), -1);  // nothing to delete
    EXPECT_STREQ(w->text(), "");
    EXPECT_EQ(press(*w, IME_KEY_DELETE), EVENT_IME_TEXT_CHANGED);
    EXPECT_STREQ(w->text(), "");
    // The text goes "a", "a " by X, then "a s"; Y takes the "s", the delete key the space, and the
    // space key puts it back.
    press(*w, 26);
    EXPECT_EQ(w->handleKey(KEY_X), -1);
    press(*w, 27);
    EXPECT_STREQ(w->text(), "a s");
    EXPECT_EQ(w->handleKey(KEY_Y), -1);
    EXPECT_STREQ(w->text(), "a ");
    EXPECT_EQ(press(*w, IME_KEY_DELETE), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(press(*w, IME_KEY_SPACE), EVENT_IME_TEXT_CHANGED);
    EXPECT_STREQ(w->text(), "a ");
    EXPECT_EQ(w->textLength(), 2);
}

// mText has 128 bytes, so 127 characters leave one for the closing zero that the action and the
// drawing rely on.
TEST_F(ImeWidgetTest, TheHundredAndTwentyEighthCharacterIsRefused) {
    auto* action = new RecordingAction(EVENT_CLOSE_WINDOW);
    auto w = make(false, true, action);
    focusKey(*w, 26);
    for (int i = 0; i < ImeWidget::TEXT_MAX; ++i) ASSERT_EQ(w->handleKey(KEY_A), EVENT_IME_TEXT_CHANGED);
    const std::string full(ImeWidget::TEXT_MAX, 'a');
    EXPECT_EQ(w->text(), full);
    // A refused character returns the same code as an accepted one; the length is what tells them
    // apart.
    EXPECT_EQ(w->handleKey(KEY_A), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(press(*w, IME_KEY_SPACE), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(w->handleKey(KEY_X), -1);
    EXPECT_EQ(w->text(), full);
    // Shift, the switch, delete and OK still work.
    EXPECT_EQ(press(*w, IME_KEY_SHIFT), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(press(*w, IME_KEY_SWITCH), EVENT_IME_TEXT_CHANGED);
    EXPECT_TRUE(w->shift() && w->symbol());
    EXPECT_EQ(press(*w, IME_KEY_DELETE), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(w->textLength(), ImeWidget::TEXT_MAX - 1);
    // Delete made one place free, so this space goes in and the text is full again with 126 "a"
    // and a space.
    EXPECT_EQ(w->handleKey(KEY_X), -1);
    EXPECT_EQ(press(*w, IME_KEY_OK), EVENT_CLOSE_WINDOW);
    ASSERT_EQ(action->mTexts.size(), 1u);
    EXPECT_EQ(action->mTexts[0], std::string(ImeWidget::TEXT_MAX - 1, 'a') + " ");
}

// OK and START hand over the text and pass the action's result back. The text is kept afterwards,
// so both deliver "qw".
TEST_F(ImeWidgetTest, OkAndStartHandTheTextToTheAction) {
    bool deleted = false;
    auto* action = new RecordingAction(EVENT_POP_WINDOW, &deleted);
    auto w = make(false, true, action);
    press(*w, 16);
    press(*w, 17);
    EXPECT_TRUE(action->mTexts.empty());  // edits alone run nothing
    EXPECT_EQ(w->handleKey(KEY_X), -1);
    EXPECT_EQ(w->handleKey(KEY_Y), -1);
    EXPECT_TRUE(action->mTexts.empty());
    EXPECT_EQ(press(*w, IME_KEY_OK), EVENT_POP_WINDOW);
    EXPECT_EQ(w->handleKey(KEY_START), EVENT_POP_WINDOW);
    EXPECT_EQ(action->mTexts, (std::vector<std::string>{"qw", "qw"}));
    w.reset();
    EXPECT_TRUE(deleted);

    // Without an action OK changes nothing and START is only handled.
    auto bare = make(false, true);
    press(*bare, 16);
    EXPECT_EQ(press(*bare, IME_KEY_OK), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(bare->handleKey(KEY_START), -1);
    EXPECT_STREQ(bare->text(), "q");
}

TEST_F(ImeWidgetTest, LiveWidgetRunsTheActionAfterEveryChange) {
    auto* action = new RecordingAction(-1);
    auto w = make(true, false, action);
    EXPECT_EQ(press(*w, 16), -1);
    action->mResult = EVENT_QUIT_MAINUI;  // the result is what comes back
    EXPECT_EQ(w->handleKey(KEY_X), EVENT_QUIT_MAINUI);
    EXPECT_EQ(w->handleKey(KEY_Y), EVENT_QUIT_MAINUI);
    EXPECT_EQ(press(*w, IME_KEY_DELETE), EVENT_QUIT_MAINUI);
    EXPECT_EQ(press(*w, IME_KEY_SPACE), EVENT_QUIT_MAINUI);
    // One entry per edit: "q" typed, X adds a space, Y takes it, the delete key empties the text,
    // the space key starts it again.
    EXPECT_EQ(action->mTexts, (std::vector<std::string>{"q", "q ", "q", "", " "}));
    // Mode keys, OK and START run nothing.
    EXPECT_EQ(press(*w, IME_KEY_SHIFT), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(w->handleKey(KEY_HOTKEY2), -1);
    // A live action has the text already, so OK doesn't run it a second time and answers as it
    // would without an action.
    EXPECT_EQ(press(*w, IME_KEY_OK), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(w->handleKey(KEY_START), -1);
    EXPECT_EQ(action->mTexts.size(), 5u);

    auto bare = make(true, false);
    EXPECT_EQ(press(*bare, 16), EVENT_IME_TEXT_CHANGED);
    EXPECT_EQ(bare->handleKey(KEY_X), -1);
    EXPECT_STREQ(bare->text(), "q ");
}

TEST_F(ImeWidgetTest, BClosesInEveryModeAndPosition) {
    auto w = make(false, true);
    // The casts give the braced list one type, int, without which the loop would not compile.
    for (int id : {6, 35, int(IME_KEY_SHIFT), int(IME_KEY_OK), 5}) {
        focusKey(*w, id);
        // The toggles carry over to the next key: the first pass goes none, shift, both, the
        // second both, symbol, none. The four mixes come up over the run, but a single key sees
        // three of them.
        EXPECT_EQ(w->handleKey(KEY_B), EVENT_CLOSE_WINDOW);
        w->handleKey(KEY_HOTKEY1);
        EXPECT_EQ(w->handleKey(KEY_B), EVENT_CLOSE_WINDOW);
        w->handleKey(KEY_HOTKEY2);
        EXPECT_EQ(w->handleKey(KEY_B), EVENT_CLOSE_WINDOW);
    }
}

TEST_F(ImeWidgetTest, OtherKeysAreHandledAndEventsTravelUp) {
    auto* action = new RecordingAction(EVENT_CLOSE_WINDOW);
    auto w = make(false, true, action);
    // Leaves a text and an action to disturb: a key wrongly taken for an edit or for OK would show
    // in the checks at the end.
    press(*w, 16);
    for (bool focused : {true, false}) {
        w->setFocused(focused);
        for (int code : {KEY_SELECT_COIN, KEY_MENU_KEY, KEY_HOTKEY3, KEY_HOTKEY4, TEST_KEY_PWR, TEST_KEY_VOL_DOWN}) {
            EXPECT_EQ(w->handleKey(code), -1) << code;
        }
        // These codes are for the window and its loop, so they must pass through even while the
        // widget is unfocused.
        for (int code = EVENT_BATTERY; code <= EVENT_FOCUS_UP; ++code) EXPECT_EQ(w->handleKey(code), code);
    }
    EXPECT_STREQ(w->text(), "q");
    EXPECT_TRUE(action->mTexts.empty());
}

TEST_F(ImeWidgetTest, UnfocusedWidgetIgnoresEveryKey) {
    // Live and with an action, so a stray edit would show twice, in text() and in mTexts.
    auto* action = new RecordingAction(EVENT_CLOSE_WINDOW);
    auto w = make(true, false, action);
    w->setFocused(false);
    for (int code = KEY_NONE; code <= TEST_KEY_VOL_DOWN; ++code) EXPECT_EQ(w->handleKey(code), -1) << code;
    EXPECT_EQ(w->selectedKeyId(), 6);
    EXPECT_STREQ(w->text(), "");
    EXPECT_FALSE(w->shift() || w->symbol());
    EXPECT_TRUE(action->mTexts.empty());
    // Ignoring keys hangs on the flag alone: once it is set again, B closes as before.
    w->setFocused(true);
    EXPECT_EQ(w->handleKey(KEY_B), EVENT_CLOSE_WINDOW);
}

TEST_F(ImeWidgetTest, TheTypedTextIsNeverLogged) {
    uitest::LogCapture log;
    auto w = make(false, true, new RecordingAction(-1));
    for (int id : {35, 37, 42, 31}) press(*w, id);  // "zcmh"
    w->handleKey(KEY_HOTKEY1);
    press(*w, 36);  // "X"
    w->handleKey(KEY_HOTKEY2);
    // Shift is still on, but symbol wins, so this types "}".
    press(*w, 30);  // "}"
    press(*w, IME_KEY_OK);
    w->handleKey(KEY_START);
    ASSERT_STREQ(w->text(), "zcmhX}");
    const std::string text = log.text();
    // Searches for pieces of the text, as a single letter would turn up in ordinary log words.
    EXPECT_EQ(text.find("zcm"), std::string::npos) << text;
    EXPECT_EQ(text.find("X}"), std::string::npos) << text;
    // Shows that the log was caught at all, since the two checks above would also pass on an empty
    // one; the length, 6, is what may be logged.
    EXPECT_NE(text.find("6 characters"), std::string::npos) << text;
}

}  // namespace
