// A process killed while it rewrites the favourites, the recent list or a
// show.json leaves the old or the new file, and the next write succeeds.
#include "devsim.h"
#include "favourites.h"
#include "recent_list.h"
#include "show_config.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const int kKills = 60;

// Runs change in a child again and again, kills it at random moments and
// checks after each kill that path holds one of the states.
void killDuringRewrites(const char* path, const std::function<void()>& change, const std::set<std::string>& states) {
    // The fixed seed gives the same series of delays on each run; where in a rewrite the kill
    // lands still depends on scheduling.
    std::mt19937 random(7);
    for (int round = 0; round < kKills; ++round) {
        fflush(stdout);  // or each child would write out the parent's buffered lines again
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            freopen("/dev/null", "w", stdout);  // the writers' log lines
            // The child leaves this loop only by being killed. What change does to variables and
            // to gRecentList stays in the child's copy of memory, so each round starts from the
            // parent's unchanged state; only the file carries over.
            for (;;) change();
        }
        // Between 1000 and 8999 microseconds.
        usleep(1000 + random() % 8000);
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that it cannot write while the file is read,
        // and leaves no zombie.
        waitpid(child, nullptr, 0);
        std::string text = devsim::readFile(path);
        // Reports the size, not the text, which may be very long.
        ASSERT_TRUE(states.count(text)) << "round " << round << ": " << text.size() << " bytes";
    }
    // Runs in the parent, so from here on its own state changes as well.
    change();  // the next write takes over what a cut one left
    EXPECT_TRUE(states.count(devsim::readFile(path)));
}

std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += R"({"label":"Game )" + std::to_string(i) + R"(","launch":"/e.sh","type":23,"rompath":"/r/)" +
                std::to_string(i) + "\"}\n";
    return text;
}

TEST(RewriteKill, Favourites) {
    devsim::makeFolders("/mnt/SDCARD/Roms");
    // 3000 lines come to over 180,000 bytes per rewrite, which gives a kill plenty to interrupt.
    // The line that is not JSON belongs to both states and so must survive as it is.
    const std::string base = manyLines(3000) + "not json\n";
    devsim::writeFile(kFavouritesFile, base);
    const std::string extra = R"({"label":"Extra","rompath":"/r/extra"})";
    killDuringRewrites(kFavouritesFile,
                       [&] {
                           std::vector<std::string> lines;
                           readFavouriteLines(lines);
                           // Decides by what the file holds, not by a variable, so the change
                           // toggles correctly whichever state a killed child left. Both states
                           // have lines, so back() has one to return.
                           if (lines.back() == extra) {
                               dropFavouritesOfRom("/r/extra");
                           } else {
                               addFavouriteLine(extra);
                           }
                       },
                       {base, base + extra + "\n"});
}

TEST(RewriteKill, RecentList) {
    devsim::makeFolders("/mnt/SDCARD/Roms");
    gRecentList.clear();
    // 19 entries leave room for exactly one more: adding "B" makes 20 without dropping the oldest,
    // and pop_front takes just "B" away again. The list thus alternates between the two saved
    // states. Labels of over 2000 characters make the file large.
    for (int i = 0; i < 19; ++i) {
        std::string label = std::string(2000, 'g') + std::to_string(i);
        add2RecentList(&gRecentList, label.c_str(), "/e.sh", ("/r/" + label).c_str(), "", 23, true);
    }
    saveRecentList();
    const std::string one = devsim::readFile(kRecentListFile);
    add2RecentList(&gRecentList, "B", "/e.sh", "/r/b", "", 23, true);
    saveRecentList();
    const std::string two = devsim::readFile(kRecentListFile);
    killDuringRewrites(kRecentListFile,
                       [&] {
                           // The parent's list holds 20 entries at the first fork, so each child
                           // begins by removing "B".
                           if (gRecentList.size() == 20) {
                               gRecentList.pop_front();
                           } else {
                               add2RecentList(&gRecentList, "B", "/e.sh", "/r/b", "", 23, true);
                           }
                           saveRecentList();
                       },
                       {one, two});
    // Other tests share this global list.
    gRecentList.clear();
}

TEST(RewriteKill, ShowJson) {
    const char folder[] = "/mnt/SDCARD/Emus";
    devsim::makeFolders(folder);
    std::vector<ShowConf> hidden, shown;
    for (int i = 0; i < 500; ++i) {
        // Both lists have the same labels and differ only in the flag, written as 0 or 1, so the
        // two files are equally long. A mixture of them would have the right size, which is why
        // whole texts are compared.
        hidden.push_back({"emu " + std::to_string(i), false});
        shown.push_back({"emu " + std::to_string(i), true});
    }
    saveShowConf(folder, kShowConfFile, hidden);
    const std::string hiddenText = devsim::readFile("/mnt/SDCARD/Emus/show.json");
    saveShowConf(folder, kShowConfFile, shown);
    const std::string shownText = devsim::readFile("/mnt/SDCARD/Emus/show.json");
    // Each child starts with its own copy set to true and so writes the hidden list first.
    bool hide = true;
    killDuringRewrites("/mnt/SDCARD/Emus/show.json",
                       [&] {
                           saveShowConf(folder, kShowConfFile, hide ? hidden : shown);
                           hide = !hide;
                       },
                       {hiddenText, shownText});
}

}  // namespace
