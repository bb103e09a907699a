// The directory browser's model on real folders in the device: which
// entries become rows and in which order, the cache that spares a second
// scan, its trimming, and the parent rule of a folder change.
#include "dirdata.h"
#include "devsim.h"
#include "ui_test_support.h"
#include "zorvik_action.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// SetUp removes this tree and builds it anew before each test, so a test may add to it freely.
const std::string kRoot = "/tmp/dirdata";

// Filled by romsOnly as a side effect and emptied in SetUp, so a test reads just the calls made
// since its own start.
std::vector<std::string> sFiltered;  // "name|full path" the filter was asked about

bool romsOnly(const char* name, const char* fullPath) {
    // The call is recorded before the decision, so refused names such as notes.txt are in the list
    // too.
    sFiltered.push_back(std::string(name) + "|" + fullPath);
    const std::string text(name);
    // The length test comes first: a shorter name would make size() - 4 wrap round, and a bare
    // ".nes" is refused as well. ".c.nes" has 6 characters, is compared from index 2 and passes.
    return text.size() > 4 && text.compare(text.size() - 4, 4, ".nes") == 0;
}

// Keeps the path and kind the factory was given, so describe can compare them with the row's own.
class Made : public Action {
public:
    Made(std::string path, int kind) : Action(-1), mPath(std::move(path)), mKind(kind) {}
    int dowork(void*) override { return mKind; }
    std::string mPath;
    int mKind;
};

Action* makeAction(const char* path, int kind) { return new Made(path, kind); }

// The descriptor is closed at once, which leaves an empty file; without O_TRUNC an existing file
// would keep its contents.
void touch(const std::string& path) { close(open(path.c_str(), O_CREAT | O_WRONLY, 0644)); }

// label, kind, path and the action's copy of both, for each row.
std::vector<std::string> describe(const std::vector<void*>& rows) {
    std::vector<std::string> out;
    for (void* p : rows) {
        auto* row = static_cast<DirEntryRow*>(p);
        auto* action = static_cast<Made*>(row->getAction());
        std::string text = row->label + " " + std::to_string(row->mKind) + " " + row->mPath;
        // The null test must come first, as the row may have no action. The suffix turns any
        // mismatch into a text difference that shows in the failed comparison.
        if (!action || action->mPath != row->mPath || action->mKind != row->mKind) text += " (action differs)";
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> labels(const std::vector<void*>* rows) {
    std::vector<std::string> out;
    // A null list gives no labels, so a failed load shows up as a wrong comparison and not as a
    // crash.
    if (rows) {
        for (void* p : *rows) out.push_back(static_cast<DirEntryRow*>(p)->label);
    }
    return out;
}

class DirData : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(kRoot);
        devsim::makeFolders(kRoot + "/games/zdir");
        devsim::makeFolders(kRoot + "/games/Bdir");
        // This folder and "..odd" start with a dot and get no row, while "Vol..", with its dots at
        // the end, does.
        devsim::makeFolders(kRoot + "/games/.hidden");
        devsim::makeFolders(kRoot + "/games/..odd");
        devsim::makeFolders(kRoot + "/games/Vol..");
        touch(kRoot + "/games/b.nes");
        touch(kRoot + "/games/A.nes");
        touch(kRoot + "/games/.c.nes");
        touch(kRoot + "/games/notes.txt");
        // A pipe whose name the filter would accept: it must be left out for its file type, before
        // the filter is asked.
        mkfifo((kRoot + "/games/pipe.nes").c_str(), 0644);
        // The target is relative to the link's own folder, so it leads to games/zdir and the link
        // is listed among the folders.
        symlink("zdir", (kRoot + "/games/linked").c_str());
        // The target does not exist, so the name alone, though it ends in ".nes", must not make a
        // row.
        symlink("missing", (kRoot + "/games/broken.nes").c_str());
        sFiltered.clear();
    }
};

TEST_F(DirData, FoldersFirstThenFilesInByteOrder) {
    const std::string games = kRoot + "/games";
    std::vector<void*> rows;
    // The result counts the parent row too: "..", four folders and three files make 8. Byte order
    // puts capitals before small letters, so "Vol.." stands before "linked", and '.' before both.
    EXPECT_EQ(loaddir(&rows, games.c_str(), romsOnly, true, makeAction), 8);
    EXPECT_EQ(describe(rows), (std::vector<std::string>{
                                  ".. 102 " + games + "/..",
                                  "Bdir 102 " + games + "/Bdir",
                                  "Vol.. 102 " + games + "/Vol..",
                                  "linked 102 " + games + "/linked",
                                  "zdir 102 " + games + "/zdir",
                                  ".c.nes 101 " + games + "/.c.nes",  // a hidden file is the filter's choice
                                  "A.nes 101 " + games + "/A.nes",
                                  "b.nes 101 " + games + "/b.nes",
                              }));
    // Asked of regular files only, with the full path.
    std::sort(sFiltered.begin(), sFiltered.end());
    // Both sides are sorted because a folder is read in no fixed order. The linked folder, the
    // broken link and the pipe are missing here, which shows that they never reached the filter.
    EXPECT_EQ(sFiltered, (std::vector<std::string>{".c.nes|" + games + "/.c.nes", "A.nes|" + games + "/A.nes",
                                                   "b.nes|" + games + "/b.nes", "notes.txt|" + games + "/notes.txt"}));
    // The vector is a local, so the call gets a heap copy holding the same row pointers; the rows
    // are not used again after it.
    freeDirRows(new std::vector<void*>(rows));

    std::vector<void*> root;
    uitest::LogCapture log;
    // The false argument leaves out the ".." row, the null filter leaves out the files, and the
    // null factory gives rows without an action. What remains is the four folders.
    EXPECT_EQ(loaddir(&root, games.c_str(), nullptr, false, nullptr), 4);
    EXPECT_EQ(labels(&root), (std::vector<std::string>{"Bdir", "Vol..", "linked", "zdir"}))
        << "no parent row at the root, no files without a filter";
    EXPECT_EQ(static_cast<DirEntryRow*>(root[0])->getAction(), nullptr);
    freeDirRows(new std::vector<void*>(root));

    std::vector<void*> none;
    // The parent row was asked for, yet a folder that cannot be read gives no rows at all, not a
    // lone "..".
    EXPECT_EQ(loaddir(&none, (kRoot + "/absent").c_str(), romsOnly, true, makeAction), 0);
    EXPECT_TRUE(none.empty());
    // The capture began after the first scan, so this line can only come from the scan without
    // files. The newline in the pattern pins the whole number.
    EXPECT_NE(log.text().find("loaddir " + games + " 4\n"), std::string::npos);
    EXPECT_NE(log.text().find("loaddir " + kRoot + "/absent 0\n"), std::string::npos);
}

TEST_F(DirData, SortedInsertGoesInFrontOfItsEqual) {
    std::vector<void*> rows;
    for (const char* name : {"b", "A", "a"}) additemsorted(&rows, new DirEntryRow(name, name, DIR_ENTRY_FILE, nullptr));
    // "z" sorts last by name but ends up first, because folders go before files whatever their
    // names.
    additemsorted(&rows, new DirEntryRow("z", "z", DIR_ENTRY_FOLDER, nullptr));
    auto* again = new DirEntryRow("a", "second a", DIR_ENTRY_FILE, nullptr);
    additemsorted(&rows, again);
    EXPECT_EQ(labels(&rows), (std::vector<std::string>{"z", "A", "a", "a", "b"}));
    // Labels cannot tell the two "a" rows apart, so the pointer does: after "z" and "A" the newer
    // row is at index 2 and the older one at 3.
    EXPECT_EQ(rows[2], again);
    freeDirRows(new std::vector<void*>(rows));
}

TEST_F(DirData, AFolderSeenBeforeIsNotScannedAgain) {
    DirBrowser browser;
    browser.mFileFilter = romsOnly;
    // The capture must exist before the first load, or the count of scans below would miss it.
    uitest::LogCapture log;
    std::vector<void*>* root = browser.LoadDir(kRoot.c_str());
    EXPECT_EQ(labels(root), (std::vector<std::string>{"games"}));
    EXPECT_TRUE(browser.atRoot());
    std::vector<void*>* games = browser.ChildDir((kRoot + "/games").c_str());
    EXPECT_EQ(labels(games).size(), 8u);
    EXPECT_FALSE(browser.atRoot());
    // Comparing pointers, not contents, proves that the same list came back and was not rebuilt.
    EXPECT_EQ(browser.ParentDir(), root);
    EXPECT_EQ(browser.ParentDir(), root) << "the root stays";
    EXPECT_EQ(browser.ChildDir((kRoot + "/games").c_str()), games);
    const std::string out = log.text();
    EXPECT_NE(out.find("found menu for " + kRoot + "/games\n"), std::string::npos);
    size_t scans = 0;
    // Five calls moved between two folders, but each folder was read once, so "loaddir " may
    // appear twice at most.
    for (size_t at = out.find("loaddir "); at != std::string::npos; at = out.find("loaddir ", at + 1)) ++scans;
    EXPECT_EQ(scans, 2u) << out;
    // The list is the way from the root to the current folder: going up and down again must not
    // leave a second entry for games.
    EXPECT_EQ(browser.mDirList, (std::vector<std::string>{kRoot, kRoot + "/games"}));
}

TEST_F(DirData, TheCacheDropsTheLeastRecentListsBeforeAScan) {
    // Four folders of 15000 rows each: one of files, three links to it.
    const std::string big = kRoot + "/big";
    devsim::makeFolders(big + "/f1");
    for (int i = 0; i < 15000; ++i) touch(big + "/f1/" + std::to_string(i) + ".nes");
    // Links give four separate paths, each cached as its own list, for the cost of creating 15000
    // files once.
    for (const char* name : {"f2", "f3", "f4"}) symlink("f1", (big + "/" + name).c_str());
    DirBrowser browser;
    browser.mFileFilter = romsOnly;
    browser.LoadDir(big.c_str());
    for (const char* name : {"f1", "f2", "f3"}) {
        // The 15000 files and the ".." row.
        EXPECT_EQ(browser.ChildDir((big + "/" + name).c_str())->size(), 15001u);
        // Going up also uses the list of big again, which keeps it recent although it was loaded
        // first.
        browser.ParentDir();
    }
    EXPECT_EQ(browser.mCacheList.size(), 4u);
    // The cache now holds 3 x 15001 + 4 = 45007 rows. One more big list makes it drop f1, the one
    // used longest ago.
    std::vector<void*>* f4 = browser.ChildDir((big + "/f4").c_str());
    std::vector<std::string> dirs;
    for (const MenuCache& entry : browser.mCacheList) dirs.push_back(entry.dir);
    // Most recent first: big stands second because ParentDir touched it after f3.
    EXPECT_EQ(dirs, (std::vector<std::string>{big + "/f4", big, big + "/f3", big + "/f2"}));
    EXPECT_EQ(browser.mCacheList.front().menu, f4);
    EXPECT_EQ(browser.getMenu((big + "/f1").c_str()), nullptr);
}

TEST_F(DirData, OnlyADotDotComponentMeansTheParent) {
    struct Case {
        const char* path;
        bool parent;
    };
    // A trailing slash is skipped and the last component must be exactly "..". Names that merely
    // begin with, end with or contain two dots are ordinary folders, and "/" and "" have no such
    // component.
    const Case kCases[] = {{"/mnt/SDCARD/..", true},
                           {"/mnt/SDCARD/../", true},
                           {"..", true},
                           {"/mnt/Vol..", false},
                           {"/mnt/..odd", false},
                           {"/mnt/a..b/", false},
                           {"/mnt/x.", false},
                           {"/", false},
                           {"", false}};
    for (const Case& c : kCases) EXPECT_EQ(isParentPath(c.path), c.parent) << c.path;
}

TEST_F(DirData, AFolderChangeHandsOverACopy) {
    uitest::startScreen();
    // Events from opening the screen would otherwise be polled first, in place of the request's
    // own.
    uitest::drainEvents();
    std::string path = kRoot + "/games/zdir";
    ASSERT_EQ(requestFolderChange(path), 0);
    // If the request kept a reference to the caller's string, the folder taken below would be this
    // text.
    path.assign("changed after the request");
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, static_cast<Uint32>(SDL_USEREVENT));
    EXPECT_EQ(event.user.code, 26);
    EXPECT_EQ(takePendingFolder(), kRoot + "/games/zdir");
    // Taking the folder empties the slot, so one request cannot change the folder twice.
    EXPECT_EQ(takePendingFolder(), "") << "taken once";
}

}  // namespace
