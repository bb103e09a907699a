// The installed folder as it ships: its list, examples, pictures and font.
#include "devsim.h"
#include "lang.h"
#include "scripts_list.h"
#include "skin_files.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const char kInstalled[] = "/usr/zorvik/scenepick";

TEST(ShippedFolder, ExamplesAreListedAndOnlyLogThatTheyRan) {
    // loadScripts is given no folder and the scripts are started as "./name", so both depend on
    // the working folder.
    ASSERT_EQ(chdir(kInstalled), 0);
    setSystemLanguage("en.lang");
    MenuData menu;
    loadScripts(menu);
    ASSERT_EQ(menu.items.size(), 3u);
    for (const MenuItem& item : menu.items) {
        EXPECT_EQ(access(item.launch.c_str(), X_OK), 0) << item.launch;
        devsim::RunResult ran = devsim::runProgram({"./" + item.launch, "1"});
        EXPECT_EQ(ran.status, 0) << item.launch << ran.err;
        // Both streams must stay empty, which leaves the system log as the place where a run
        // shows.
        EXPECT_EQ(ran.out + ran.err, "") << item.launch;
        // Cuts the three characters of ".sh", so an example wifi.sh called with 1 must log "wifi
        // ran: 1".
        const std::string name = item.launch.substr(0, item.launch.size() - 3);
        EXPECT_TRUE(devsim::waitForSyslog(name + " ran: 1")) << item.launch;
    }
}

TEST(ShippedFolder, SkinAndFontLoadWithTheSizesTheyAreDrawnAt) {
    ASSERT_EQ(chdir(kInstalled), 0);
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The block ends the menu's life before TTF_Quit, because fonts must be closed while the
        // library is still up.
        MenuData menu;
        ASSERT_EQ(loadSkin(menu), 0);
        EXPECT_EQ(menu.background->w, 1280);
        EXPECT_EQ(menu.background->h, 720);
        // The picture is drawn from y = 90 and the first row starts at 276, so it may be at most
        // 186 pixels high.
        EXPECT_LE(90 + menu.fnkeybg->h, 276);  // above the list
        // Both row pictures need the same size, as either can be drawn in any row's place.
        for (SDL_Surface* row : {menu.listbg, menu.listselbg}) {
            EXPECT_EQ(row->w, 1260);
            EXPECT_EQ(row->h, 90);
        }
        EXPECT_LE(menu.checkbg->h, 90);
        EXPECT_EQ(menu.checkbg->w, menu.uncheckbg->w);
        EXPECT_LE(menu.btnb->h, 50);
        EXPECT_EQ(TTF_FontHeight(menu.titlefont), TTF_FontHeight(menu.listfont));
        EXPECT_LT(TTF_FontHeight(menu.listfont), 90);
        EXPECT_TRUE(TTF_GlyphIsProvided32(menu.listfont, 0x573A));  // Chinese labels draw
    }
    TTF_Quit();
}

TEST(ShippedFolder, PathsFitTheirBufferOrLoadNothing) {
    EXPECT_EQ(open_image(nullptr, "bg.png"), nullptr);
    EXPECT_EQ(open_image("/usr/zorvik/scenepick/skin", "none.png"), nullptr);
    // Leading slashes pad the folder so that root/bg.png is 127 bytes, the
    // most the 128-byte buffer holds: it loads. One name longer would, cut
    // to the buffer, name that same picture: it must fail instead.
    const std::string skin = "/usr/zorvik/scenepick/skin";
    // The skin path has 26 characters and "/bg.png" 7, so 94 slashes are added: root is 120 long,
    // the full path 127, and the terminating zero fills byte 128. Repeated slashes still name the
    // same folder.
    const std::string root = std::string(127 - skin.size() - std::string("/bg.png").size(), '/') + skin;
    SDL_Surface* fits = open_image(root.c_str(), "bg.png");
    EXPECT_NE(fits, nullptr);
    // SDL_FreeSurface accepts null, so a failed load above needs no guard here.
    SDL_FreeSurface(fits);
    EXPECT_EQ(open_image(root.c_str(), "bg.pngx"), nullptr);
    ASSERT_EQ(TTF_Init(), 0);
    const std::string folder = "/usr/zorvik/scenepick", fontFile = "DingTalkJinBuTi-Regular.ttf";
    // The same sum for the font: 127 - 21 - 1 - 27 gives 78 slashes. The extra "x" below makes the
    // path 128 characters, one too many.
    const std::string fontRoot = std::string(127 - folder.size() - 1 - fontFile.size(), '/') + folder;
    TTF_Font* font = open_font(fontRoot.c_str(), fontFile.c_str(), 29);
    EXPECT_NE(font, nullptr);
    if (font) TTF_CloseFont(font);
    EXPECT_EQ(open_font(fontRoot.c_str(), (fontFile + "x").c_str(), 29), nullptr);
    TTF_Quit();
}

}  // namespace
