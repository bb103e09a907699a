// Text rows and the list that owns them: labels from texts or ids, the
// second line, pictures asked of the action, who deletes what.
#include "list_rows.h"
#include "text_ids.h"
#include "text_menu.h"
#include "ui_test_support.h"
#include "zorvik_action.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Names of the deleted actions, in order of deletion. The fixture empties it before each test.
std::vector<std::string> gDeleted;

// An action that reports its own deletion, which makes it visible whether a row has deleted it or
// left it alone.
class NamedAction : public Action {
public:
    explicit NamedAction(std::string name, std::string picture = "")
        : Action(-1), mName(std::move(name)), mPicture(std::move(picture)) {}
    ~NamedAction() override { gDeleted.push_back(mName); }
    int dowork(void*) override { return -1; }
    std::string getImgPath() override { return mPicture; }
    std::string mName;
    std::string mPicture;
};

class Rows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uitest::startScreen(); }
    void SetUp() override { gDeleted.clear(); }
};

TEST_F(Rows, LabelsAndSecondLines) {
    TextMenuItem unnamed(nullptr, nullptr, false);
    EXPECT_EQ(unnamed.getLabel(), "");
    unnamed.labelidx = STRING_OK;
    EXPECT_EQ(unnamed.getLabel(), "OK");
    TextMenuItem named("Arcade", nullptr, false);
    // The row's own text goes before the id: the id is set to OK here and the label stays
    // "Arcade".
    named.labelidx = STRING_OK;
    EXPECT_EQ(named.getLabel(), "Arcade");

    named.subtext = "FBA";
    EXPECT_EQ(named.getSubLabel(), "");  // only with havesubtext
    named.havesubtext = true;
    EXPECT_EQ(named.getSubLabel(), "FBA");
    // With the text emptied and no id set the line is empty; once an id is set, it supplies the
    // words. An id outside the table gives "wrongbeef" instead of reading past its end.
    named.subtext.clear();
    EXPECT_EQ(named.getSubLabel(), "");
    named.subtextidx = STRING_CANCEL;
    EXPECT_EQ(named.getSubLabel(), "Cancel");
    named.subtextidx = 100000;
    EXPECT_EQ(named.getSubLabel(), "wrongbeef");
}

TEST_F(Rows, PictureIsTheActionsOwn) {
    // These actions live on the stack, so the rows below are built with false. A row that deleted
    // them would destroy them twice.
    NamedAction emu("emu", "/mnt/SDCARD/Imgs/FC/mario.png");
    NamedAction plain("plain");
    EXPECT_EQ(TextMenuItem("a", &emu, false).getThemePath(), "/mnt/SDCARD/Imgs/FC/mario.png");
    EXPECT_EQ(TextMenuItem("b", &plain, false).getThemePath(), "");
    EXPECT_EQ(TextMenuItem("c", nullptr, false).getThemePath(), "");
}

TEST_F(Rows, IconIsBorrowedAndLogged) {
    uitest::LogCapture log;
    // An address with no surface behind it. It works only as long as the row stores and logs the
    // pointer, and neither reads through it nor deletes it.
    auto* icon = reinterpret_cast<ZorvikSurface*>(0x1234);
    TextMenuItem row("Games", icon, nullptr, false);
    EXPECT_EQ(row.getLabelIcon(), icon);
    EXPECT_NE(log.text().find("Games labelicon = 0x1234\n"), std::string::npos);
}

TEST_F(Rows, RowDeletesOnlyTheActionItOwns) {
    // The flag in the row's constructor decides: with false the action survives its row and is
    // deleted by hand further down, with true it goes together with the row.
    NamedAction* kept = new NamedAction("kept");
    delete new TextMenuItem("x", kept, false);
    EXPECT_TRUE(gDeleted.empty());
    delete new TextMenuItem("y", new NamedAction("owned"), true);
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"owned"}));
    release_textmenuitem(new TextMenuItem("z", new NamedAction("cached"), true));
    // A null row is accepted, so gDeleted still ends with the action released just before.
    release_textmenuitem(nullptr);
    EXPECT_EQ(gDeleted.back(), "cached");
    delete kept;
    release_imgpath(strdup("/mnt/SDCARD/Imgs/a.png"));
}

TEST_F(Rows, TextMenuOwnsItsRows) {
    auto* list = new TextMenu(nullptr, nullptr, 6, 0);
    for (const char* name : {"r0", "r1", "r2", "r3"}) {
        // Each row owns its action, so the name appearing in gDeleted proves that the row itself
        // was deleted.
        list->mItemList.push_back(new TextMenuItem(name, new NamedAction(name), true));
    }
    EXPECT_EQ(list->getListNum(), 4);
    EXPECT_EQ(list->getItemByIndex(-1), nullptr);
    EXPECT_EQ(list->getItemByIndex(4), nullptr);
    list->mCurrentPos = 3;
    list->removeItem(1);
    // Three rows are left after the first removal, with indexes 0 to 2, so index 4 is out of range
    // and nothing more is deleted.
    list->removeItem(4);
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"r1"}));
    EXPECT_EQ(static_cast<TextMenuItem*>(list->getItemByIndex(1))->getLabel(), "r2");
    // The last index is now 2, and removeItem leaves the selection pointing past it. Code that
    // uses mCurrentPos between a removal and a draw has to allow for that.
    EXPECT_EQ(list->mCurrentPos, 3);  // the next draw brings it back
    list->clearItemList();
    EXPECT_EQ(list->getListNum(), 0);
    // r1 from the removal plus the three rows cleared here; a second deletion of r1 would make it
    // five.
    EXPECT_EQ(gDeleted.size(), 4u);
    list->mItemList.push_back(new TextMenuItem("last", new NamedAction("last"), true));
    delete list;
    EXPECT_EQ(gDeleted.back(), "last");
}

}  // namespace
