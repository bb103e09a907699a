// Themes: the built-in theme, fallbacks to it, fonts by language and
// switching themes.
#include "skin.h"
#include "key_click.h"
#include "lang.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Holds the addresses of the globals, not the fonts, so one list shows the current state after
// every apply and release.
TTF_Font** const kAllFonts[] = {&gNavFont,       &gNavFontIcon,  &gListFontTxt,    &gListFontSubtxt,
                                &gListFontLarge, &gListFontHuge, &gListFontTxtSel, &gListFontSubtxtSel,
                                &gStatFont,      &gMenuFont,     &gPopupFontTitle, &gPopupFontTxt,
                                &gPopupFontBtn};

// The four bar backgrounds are left out because they stay null in every theme, while the tests
// expect all of these to be set.
ZorvikSurface** const kAllPictures[] = {&background,       &background_float, &main_logo,     &back_logo,
                                        &icon_folder,      &icon_game,        &main_nav_bg,   &main_nav_nbg,
                                        &main_nav_nbgl,    &main_nav_bg2,     &main_nav_nbg2, &best_unselect_mask,
                                        &best_select_mask, &icon_game_type};

// SDL_Color is a plain C struct without a comparison operator. Alpha counts too, since theme
// colours differ in it.
bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class Skin : public ::testing::Test {
protected:
    // Runs once for the whole suite, so a test that enters another app folder has to come back to
    // this one.
    static void SetUpTestSuite() {
        uitest::startScreen();
        uitest::startAudio();
        uitest::enterAppFolder("/tmp/skin/app");
    }
    // The skin and the language are global state; without this, a test that chose Japanese would
    // decide the fonts of the next one.
    void TearDown() override {
        uninit_skin();
        setSystemLanguage("en.lang");
    }
    // A theme folder of the test's own, starting from the built-in values.
    ThemeItem themeAt(const std::string& folder) {
        // Only config.json is written, so every picture or font the test does not add must come
        // from a fallback. The folder has to end in '/', because names are appended to it
        // directly.
        ThemeItem item;
        init_def_skin(item);
        item.name = "test";
        item.folder = folder;
        uitest::writeFile(folder + "config.json", "{\"name\": \"test\"}");
        return item;
    }
};

TEST_F(Skin, BuiltInThemeAppliesEverything) {
    ASSERT_TRUE(uitest::applyBuiltInTheme());
    EXPECT_EQ(gDefaultTheme.name, "default");
    EXPECT_EQ(gDefaultTheme.folder, "../res/");
    EXPECT_EQ(gDefaultTheme.font, "regular.ttf");
    EXPECT_EQ(gDefaultTheme.fontascii, "regular.ttf");
    // Slots follow the order of the font globals: 2 is gListFontTxt and 5 is gListFontHuge.
    EXPECT_EQ(gDefaultTheme.fontsize[2], 36);
    EXPECT_EQ(gDefaultTheme.fontsize[5], 72);
    EXPECT_TRUE(sameColor(gNavColorTxt, SDL_Color{255, 255, 255, 128}));
    EXPECT_TRUE(sameColor(gStatColorTxt2, SDL_Color{0x36, 0xFF, 0xA0, 0}));
    EXPECT_TRUE(sameColor(gHighlightColor, SDL_Color{0x36, 0xFF, 0xA0, 0}));
    for (TTF_Font** font : kAllFonts) EXPECT_NE(*font, nullptr);
    // Slots of one size share their font; other sizes have their own.
    EXPECT_EQ(gMenuFont, gListFontTxt);
    // As several globals can hold one font, fonts must be closed per font and not per global, or a
    // shared one would be freed twice.
    EXPECT_NE(gListFontTxtSel, gListFontTxt);
    for (ZorvikSurface** picture : kAllPictures) EXPECT_NE(*picture, nullptr);
    EXPECT_EQ(background->getWidth(), 1280);
    EXPECT_EQ(background->getHeight(), 720);
    EXPECT_NE(gKeyChunk.load(), nullptr);
    EXPECT_NE(gBGMMusic, nullptr);
    // The nav bar slots stay empty in every theme.
    EXPECT_EQ(nav_bar_bg, nullptr);
    EXPECT_EQ(stat_item_bg, nullptr);
}

TEST_F(Skin, ThemeWithOnlyConfigTakesPicturesAndFontsFromBuiltIn) {
    ThemeItem item = themeAt("/tmp/skin/bare/");
    uitest::LogCapture log;
    // Succeeds although the theme has neither font nor background, since both are found in
    // ../res/.
    ASSERT_TRUE(init_skin(item));
    for (TTF_Font** font : kAllFonts) EXPECT_NE(*font, nullptr);
    for (ZorvikSurface** picture : kAllPictures) EXPECT_NE(*picture, nullptr);
    // Sounds have no fallback folder.
    EXPECT_EQ(gKeyChunk.load(), nullptr);
    EXPECT_EQ(gBGMMusic, nullptr);
    const std::string text = log.text();
    EXPECT_NE(text.find("open /tmp/skin/bare/regular.ttf 36\nfail, try open ../res/regular.ttf\n"), std::string::npos)
        << text;
    // The double slash arises from a folder that ends in '/' joined with a path that starts with
    // one; the system reads it as a single slash.
    EXPECT_NE(text.find("/tmp/skin/bare//skin/bg.png open fail, use ../res//skin/bg.png\n"), std::string::npos) << text;
}

TEST_F(Skin, AbsoluteFontOpensAndAnUnreadableOneFallsBack) {
    ThemeItem item = themeAt("/tmp/skin/absfont/");
    item.font = "/usr/zorvik/res/full.ttf";
    {
        // The block ends this capture before the second begins, so the later check sees only the
        // messages of its own init_skin.
        uitest::LogCapture log;
        ASSERT_TRUE(init_skin(item));
        EXPECT_NE(log.text().find("open /usr/zorvik/res/full.ttf 32\n"), std::string::npos);
        EXPECT_EQ(log.text().find("fail, try open"), std::string::npos);
    }
    uninit_skin();
    // The fallback swaps the file name as well as the folder: regular.ttf is tried, not
    // missing.ttf below ../res/.
    item.font = "/tmp/skin/absfont/missing.ttf";
    uitest::LogCapture log;
    ASSERT_TRUE(init_skin(item));
    EXPECT_NE(log.text().find("open /tmp/skin/absfont/missing.ttf 36\nfail, try open ../res/regular.ttf\n"),
              std::string::npos);
    EXPECT_NE(gListFontTxt, nullptr);
}

TEST_F(Skin, WithoutListFontOrBackgroundTheSkinFails) {
    ThemeItem item = themeAt("/tmp/skin/broken/");
    item.font = "/tmp/skin/broken/missing.ttf";
    // The second folder serves as ../res/ and has no skin in it, so the fallback fails as well as
    // the theme itself.
    uitest::enterAppFolder("/tmp/skin/nores", "/tmp/skin/empty-res");
    EXPECT_FALSE(init_skin(item));
    EXPECT_EQ(gListFontTxt, nullptr);
    EXPECT_EQ(background, nullptr);
    // Releasing must also work after a failed init_skin, when the list font and the background are
    // null.
    uninit_skin();
    uitest::enterAppFolder("/tmp/skin/app");
}

TEST_F(Skin, LanguageFontCoversItsLetters) {
    ASSERT_TRUE(uitest::applyBuiltInTheme());
    EXPECT_TRUE(TTF_GlyphIsProvided32(gListFontTxt, 0x4E2D));  // Chinese
    setSystemLanguage("jp.lang");
    change_lang_font(gDefaultTheme);
    // The language decides the font name stored in the theme: regular.ttf for English becomes
    // full.ttf for Japanese.
    EXPECT_EQ(gDefaultTheme.font, "full.ttf");
    EXPECT_EQ(gDefaultTheme.fontascii, "full.ttf");
    // ASSERT stops here on a null font, which the glyph queries below could not take.
    for (TTF_Font** font : kAllFonts) ASSERT_NE(*font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(gListFontTxt, 0x3042));  // Japanese kana
    EXPECT_TRUE(TTF_GlyphIsProvided32(gListFontTxt, 0xD55C));  // Korean
    EXPECT_TRUE(TTF_GlyphIsProvided32(gListFontTxt, 0x4E2D));
    EXPECT_EQ(TTF_FontHeight(gListFontLarge) > TTF_FontHeight(gListFontTxt), true);
}

TEST_F(Skin, SwitchingThemesLeavesNothingOfTheOld) {
    ASSERT_TRUE(uitest::applyBuiltInTheme());
    ThemeItem item = themeAt("/tmp/skin/red/");
    uitest::writeFile("/tmp/skin/red/skin/.keep", "");
    uitest::writePng("/tmp/skin/red/skin/bg.png", 1280, 720, 4, 0xFFCC0000);
    item.fontcolor[3] = SDL_Color{1, 2, 3, 255};
    item.fontsize[2] = 20;
    // Re-opening fonts while another theme is applied mixes the two: fonts from item, pictures
    // from the built-in theme. uninit_skin must clear both.
    change_lang_font(item);
    uninit_skin();
    for (TTF_Font** font : kAllFonts) EXPECT_EQ(*font, nullptr);
    for (ZorvikSurface** picture : kAllPictures) EXPECT_EQ(*picture, nullptr);
    EXPECT_EQ(gKeyChunk.load(), nullptr);
    ASSERT_TRUE(init_skin(item));
    // Colour slot 3 is gListColorTxt, counting from gNavColorTxt as 0.
    EXPECT_TRUE(sameColor(gListColorTxt, SDL_Color{1, 2, 3, 255}));
    // A reference at the size given for slot 2: equal heights show that 20 was used and not the
    // built-in 36.
    TTF_Font* small = TTF_OpenFont("../res/regular.ttf", 20);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(TTF_FontHeight(gListFontTxt), TTF_FontHeight(small));
    TTF_CloseFont(small);
    // Starting from black, red in the middle of the screen can only come from the new background.
    // The mask drops alpha, so 0xFFCC0000 reads back as 0xCC0000.
    uitest::clearScreen(0xFF000000);
    background->render(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(uitest::pixelAt(640, 360) & 0xFFFFFF, 0xCC0000u);
}

TEST_F(Skin, TheSavedThemeAppliesOnlyWhenItIsListed) {
    init_def_skin(gDefaultTheme);
    std::vector<ThemeItem> themes = {themeAt("/tmp/skin/listed/")};
    uitest::writeFile("/tmp/skin/listed/skin/.keep", "");
    uitest::writePng("/tmp/skin/listed/skin/bg.png", 1280, 720, 4, 0xFF00CC00);
    // Call this only after a successful init_saved_skin, which guarantees that background is not
    // null.
    auto backgroundColor = [] {
        uitest::clearScreen(0xFF000000);
        background->render(nullptr, nullptr, false, nullptr);
        return uitest::pixelAt(640, 360) & 0xFFFFFF;
    };

    // gThemePath is a heap string released with free, so a literal must not be assigned to it;
    // hence strdup.
    free(gThemePath);
    gThemePath = strdup("/tmp/skin/listed/");
    ASSERT_TRUE(init_saved_skin(themes));
    EXPECT_STREQ(gThemePath, "/tmp/skin/listed/");
    EXPECT_EQ(backgroundColor(), 0x00CC00u);
    uninit_skin();

    // As at start-up: the saved theme's pictures decoded ahead.
    prefetchSkinPictures(gThemePath);
    ASSERT_TRUE(init_saved_skin(themes));
    EXPECT_EQ(backgroundColor(), 0x00CC00u);
    uninit_skin();

    // Covers a saved folder that is not in the list and no saved folder at all. The cast gives
    // both list elements one type, which the loop needs to deduce it.
    for (const char* saved : {"/tmp/skin/gone/", static_cast<const char*>(nullptr)}) {
        free(gThemePath);
        gThemePath = saved ? strdup(saved) : nullptr;
        // Another theme's prefetched pictures are not taken.
        prefetchSkinPictures("/tmp/skin/listed/");
        ASSERT_TRUE(init_saved_skin(themes));
        EXPECT_STREQ(gThemePath, "../res/");
        EXPECT_NE(backgroundColor(), 0x00CC00u);
        uninit_skin();
    }
}

}  // namespace
