// The store driven as a player drives it, on an X display, against the
// fixture servers on loopback: the store page fetches the catalogue, a
// category and a package open, Install shows its progress and ends in
// OPEN and Uninstall, OPEN hands the app's line over and ends the
// program; a slow download is cancelled, hostile archives fail, a failed
// Refresh keeps the categories and the chooser moves to the second
// server. Screenshots stay in the artifacts folder for a look.
#include "demo_session.h"
#include "devsim.h"
#include "shared_files.h"
#include "store_paths.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using store_test::FixtureServer;
using store_test::treeOf;

// The theme's accent green (focused buttons, the bar's fill, the tick).
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}
bool bright(const devsim::Rgba& c) { return c.r > 0x80 && c.g > 0x80 && c.b > 0x80; }

// Where the package page puts its buttons and bar.
const devsim::Area kFirstButton = {60, 240, 240, 64};
const devsim::Area kSecondButton = {60, 324, 240, 64};
const devsim::Area kBar = {60, 340, 1000, 12};
// The position counter at the hint bar's right end.
const devsim::Area kCounter = {1100, 655, 170, 60};
// Install's page: the package's size in grey beside the button, where
// the download's page has nothing (its size goes under the bar).
bool sizeBesideButton(const devsim::Screenshot& shot) {
    return shot.count({300, 240, 400, 80},
                      [](const devsim::Rgba& c) { return c.r > 0x60 && c.g > 0x60 && c.b > 0x60; }) > 50;
}
// The lists' rows, 116 pixels apart from y 80: the focus frame round this one.
bool rowFocused(const devsim::Screenshot& shot, int row) {
    return shot.count({0, 80 + 116 * row, 1280, 116}, accent) > 4000 &&
           shot.count({0, 80 + 116 * (row - 1), 1280, 116}, accent) == 0;
}

class StoreDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        store_test::freshStorage();
        devsim::writeFile("/mnt/UDISK/system.json", R"({"vol": 3})");
        mFirst = std::make_unique<FixtureServer>(store_test::kFirstStore);
        mSecond = std::make_unique<FixtureServer>(store_test::kSecondStore);
        ASSERT_TRUE(mFirst->up() && mSecond->up());
        devsim::writeFile(store_paths::kStoreUrlsFile, "[{\"name\": \"First\", \"url\": \"" + mFirst->value() +
                                                           "\"}, {\"name\": \"Second\", \"url\": \"" +
                                                           mSecond->value() + "\"}]");
        devsim::writeFile(kLaunchHandOff, "echo previous");
        mShownWithinMs = 60000;  // a download's end
    }
    void TearDown() override {
        DemoSession::TearDown();
        if (mMounted) umount2("/mnt/UDISK", MNT_DETACH);
    }
    void start(const std::string& server) { startDemo({STORE_DEMO_PATH, server}); }
    // Install on the package page shown, until the page reports the failure.
    void installFails(const std::string& package, int failures) {
        key("space");
        ASSERT_TRUE(devsim::waitFor([&] { return countOf("download fail\n") == failures; }, 60000)) << package;
        waitShown("package " + package + " install 0 0");
    }
    int countOf(const std::string& text) {
        const std::string out = mDemo.out();
        int n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    }
    // Nothing of a package left anywhere but under Apps.
    void expectNoLeftovers() {
        EXPECT_TRUE(treeOf(store_paths::kDownloadsFolder).empty());
        EXPECT_FALSE(exists(store_paths::kStagingFolder));
    }

    std::unique_ptr<FixtureServer> mFirst, mSecond;
    bool mMounted = false;
};

TEST_F(StoreDemo, InstallOpenUninstallAndOpenAgain) {
    start(mFirst->value());
    // Three categories, icons and second lines.
    waitShown("store 0 of 3");
    devsim::Screenshot store = devsim::shotWhen("store-01-categories", [](const devsim::Screenshot& shot) {
        return shot.count({10, 80, 1260, 110}, accent) > 1000;
    });
    ASSERT_TRUE(store.ok());
    EXPECT_GT(store.count({0, 80, 200, 145}, [](const devsim::Rgba& c) { return c.r > 200 && c.g < 90; }), 1000);
    EXPECT_TRUE(exists("/mnt/UDISK/Store/.cache/index.json"));
    key("space");
    waitShown("category 0 of 2");
    EXPECT_TRUE(
        devsim::shotWhen("store-02-games", [](const devsim::Screenshot& shot) {
            return shot.count({0, 80, 200, 145}, [](const devsim::Rgba& c) { return c.r > 200 && c.b < 80; }) > 1000;
        }).ok());
    key("space");
    waitShown("package hello install 0 0");
    devsim::Screenshot install = devsim::shotWhen(
        "store-03-install", [](const devsim::Screenshot& shot) { return shot.count(kFirstButton, accent) > 1000; });
    EXPECT_EQ(install.count(kSecondButton, accent), 0);  // one button only
    key("space");
    waitShown("package hello installed 0 0");
    devsim::Screenshot installed = devsim::shotWhen(
        "store-04-installed", [](const devsim::Screenshot& shot) { return shot.count(kSecondButton, bright) > 0; });
    // The page's screen counter in the face and place of the lists' counter.
    const devsim::Area pageCounter = installed.box(kCounter, bright);
    const devsim::Area listCounter = store.box(kCounter, bright);
    EXPECT_EQ(pageCounter.y, listCounter.y);
    EXPECT_EQ(pageCounter.h, listCounter.h);
    EXPECT_NEAR(pageCounter.x + pageCounter.w, listCounter.x + listCounter.w, 2);
    EXPECT_GT(installed.count(kFirstButton, accent), 1000);  // OPEN focused
    EXPECT_LT(installed.count(kSecondButton, accent), installed.count(kFirstButton, accent) / 4);
    EXPECT_EQ(treeOf(store_paths::kAppsFolder),
              (std::vector<std::string>{"hello/", "hello/config.json", "hello/data/", "hello/data/readme.txt",
                                        "hello/icon.png", "hello/launch.sh"}));
    expectNoLeftovers();
    auto wget = devsim::callsOf("wget-ssl");
    ASSERT_FALSE(wget.empty());
    EXPECT_EQ(wget.back().back(), "http://" + mFirst->value() + "/store/packages/hello.zip");

    // Uninstall, behind its progress dialog; a link inside is not followed.
    devsim::writeFile("/mnt/SDCARD/keep.txt", "kept");
    ASSERT_EQ(symlink("/mnt/SDCARD", "/mnt/UDISK/Apps/hello/data/card"), 0);
    key("Down");
    waitShown("package hello installed 1 0");
    devsim::Screenshot second = devsim::shotWhen("store-05-uninstall-focused", [](const devsim::Screenshot& shot) {
        return shot.count(kSecondButton, accent) > 1000;
    });
    EXPECT_LT(second.count(kFirstButton, accent), 500);
    key("space");
    waitShown("package hello install 0 0");
    EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty());
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/keep.txt"), "kept");

    key("space");
    waitShown("package hello installed 0 0");
    key("space");  // OPEN
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("ended\n"), std::string::npos);
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), "cd /mnt/UDISK/Apps/hello; chmod a+x ./launch.sh; ./launch.sh ");
}

TEST_F(StoreDemo, ProgressCancelDescriptionAndHostileArchives) {
    start(mFirst->value("/slow"));
    waitShown("store 0 of 3");
    key("space");
    waitShown("category 0 of 2");
    key("Down");
    waitShown("category 1 of 2");
    key("space");
    waitShown("package bigdemo install 0 0");
    key("Right");
    waitShown("package bigdemo install 0 1");
    devsim::Screenshot description = devsim::shotWhen("store-06-description", [](const devsim::Screenshot& shot) {
        return shot.count({60, 150, 600, 40}, bright) > 50;  // the second line
    });
    EXPECT_EQ(description.count(kFirstButton, accent), 0);
    // Cut between words: "A larger demo with four" alone on the first line,
    // "megabytes" whole at the start of the second.
    const devsim::Area first = description.box({40, 110, 1200, 40}, bright);
    const devsim::Area second = description.box({40, 150, 1200, 40}, bright);
    EXPECT_LT(first.x + first.w, 480);
    EXPECT_GT(second.x + second.w, 300);
    key("Left");
    waitShown("package bigdemo install 0 0");

    key("space");
    waitShown("package bigdemo downloading 0 0");
    devsim::Screenshot progress = devsim::shotWhen(
        "store-07-progress", [](const devsim::Screenshot& shot) { return shot.count(kBar, accent) > 400; });
    // Part of the bar filled from its left, not all of it.
    EXPECT_GT(progress.count({60, 340, 40, 12}, accent), 100);
    EXPECT_LT(progress.count(kBar, accent), 8 * 900);
    EXPECT_GT(progress.count(kFirstButton, accent), 1000);  // Cancel focused
    EXPECT_TRUE(store_test::processRuns("wget"));
    key("space");  // Cancel
    waitShown("package bigdemo install 0 0");
    EXPECT_TRUE(devsim::waitFor([] { return !store_test::processRuns("wget"); }));
    EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty());
    devsim::waitFor([this] { return treeOf(store_paths::kDownloadsFolder).empty(); });
    expectNoLeftovers();

    // B leaves a download too: its tool ends.
    key("space");
    waitShown("package bigdemo downloading 0 0");
    EXPECT_TRUE(devsim::waitFor([] { return store_test::processRuns("wget"); }));
    key("Control_L");
    waitShown("category 1 of 2");
    EXPECT_TRUE(devsim::waitFor([] { return !store_test::processRuns("wget"); }));
    EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty());

    // Hostile archives end in "download fail" and Install again.
    key("Control_L");
    waitShown("store 0 of 3");
    key("Down");
    waitShown("store 1 of 3");
    key("space");
    waitShown("category 0 of 15");
    const char* names[] = {"abspath", "dotdot", "symlink"};
    for (const char*& name : names) {
        const int index = static_cast<int>(&name - names);
        key("space");
        waitShown(std::string("package ") + name + " install 0 0");
        installFails(name, index + 1);
        key("Control_L");
        waitShown("category " + std::to_string(index) + " of 15");
        key("Down");
        waitShown("category " + std::to_string(index + 1) + " of 15");
    }
    // The list is back after each failure, the cursor past the hostile ones.
    EXPECT_TRUE(
        devsim::shotWhen("store-08-tools", [](const devsim::Screenshot& shot) { return rowFocused(shot, 3); }).ok());
    EXPECT_NE(mDemo.out().find("download fail\n"), std::string::npos);
    EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty());
    EXPECT_FALSE(exists("/tmp/abspath-evil"));
    expectNoLeftovers();
}

TEST_F(StoreDemo, FailedRefreshKeepsTheCategoriesAndTheChooserMovesToTheSecondServer) {
    start(mFirst->value());
    waitShown("store 0 of 3");
    mFirst.reset();  // the first server goes away: Refresh fails
    key("Escape");
    waitShown("menu 0");
    EXPECT_TRUE(devsim::shotWhen("store-09-menu", [](const devsim::Screenshot& shot) {
                    return shot.count({338, 300, 604, 120}, bright) > 200;
                }).ok());
    key("space");
    waitShown("progress");
    // Rebuilt from the old catalogue, which stays.
    EXPECT_TRUE(devsim::waitFor([&] { return countOf("MarketMenu 0 Games") == 2; })) << mDemo.out();
    waitShown("store 0 of 3");
    EXPECT_TRUE(exists("/mnt/UDISK/Store/.cache/index.json"));

    key("Escape");
    waitShown("menu 0");
    key("Down");
    waitShown("menu 1");
    key("space");
    waitShown("chooser 0 of 3 tick 1");
    // The tick of the server in use beside its row, none beside the others.
    devsim::Screenshot chooser = devsim::shotWhen("store-10-chooser", [](const devsim::Screenshot& shot) {
        return shot.count({1200, 176, 70, 96}, bright) > 50;
    });
    EXPECT_EQ(chooser.count({1200, 272, 70, 96}, bright), 0);
    key("Down");
    waitShown("chooser 1 of 3 tick 1");
    EXPECT_TRUE(devsim::shotWhen("store-11-chooser-focused-tick", [](const devsim::Screenshot& shot) {
                    return shot.count({1225, 200, 45, 48}, accent) > 200;
                }).ok());
    key("Down");
    waitShown("chooser 2 of 3 tick 1");
    key("space");
    // The store page comes back with the second server's one category.
    waitShown("store 0 of 1");
    EXPECT_TRUE(
        devsim::shotWhen("store-12-second-server", [](const devsim::Screenshot& shot) {
            return shot.count({0, 80, 200, 145}, [](const devsim::Rgba& c) { return c.r > 180 && c.b < 80; }) > 1000;
        }).ok());
    // The choice lasts for the running launcher; the chooser writes no settings.
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/system.json"), R"({"vol": 3})");
    key("Escape");
    waitShown("menu 0");
    key("Down");
    waitShown("menu 1");
    key("space");
    waitShown("chooser 0 of 3 tick 2");
}

TEST_F(StoreDemo, TruncatedDownloadsServerErrorsAndAFullDiskEndInInstallAgain) {
    // A catalogue in place: the store page fetches none.
    const std::string unzip = "unzip -q -o " + store_test::kFirstStore + "/store/cache.zip -d /mnt/UDISK/Store/";
    ASSERT_EQ(std::system(unzip.c_str()), 0);
    for (const char* path : {"/cut", "/fail"}) {
        start(mFirst->value(path));
        waitShown("store 0 of 3");
        key("space");
        waitShown("category 0 of 2");
        key("space");
        waitShown("package hello install 0 0");
        installFails("hello", 1);
        devsim::Screenshot again =
            devsim::shotWhen(std::string("store-13-failed") + (path + 1), [](const devsim::Screenshot& shot) {
                return shot.count(kFirstButton, accent) > 1000 && sizeBesideButton(shot);
            });
        EXPECT_GT(again.count(kFirstButton, accent), 1000) << path;  // Install, focused
        EXPECT_EQ(again.count(kBar, accent), 0) << path;
        EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty()) << path;
        expectNoLeftovers();
        mDemo.stop(SIGKILL);  // no OPEN without an install; nothing is written at its end
    }

    // A full internal storage: a small tmpfs as /mnt/UDISK.
    ASSERT_EQ(mount("udisk", "/mnt/UDISK", "tmpfs", 0, "size=8m"), 0) << strerror(errno);
    mMounted = true;
    store_test::freshStorage();
    devsim::writeFile("/mnt/UDISK/system.json", R"({"vol": 3})");
    start(mFirst->value());
    waitShown("store 0 of 3");
    key("Down");
    waitShown("store 1 of 3");
    key("space");
    waitShown("category 0 of 15");
    int failures = 0;
    for (const char* package : {"zeros16m", "random12m"}) {
        key("Up");  // from the first row to the last, then the one before
        waitShown("category " + std::to_string(14 - failures) + " of 15");
        key("space");
        waitShown(std::string("package ") + package + " install 0 0");
        installFails(package, ++failures);
        EXPECT_TRUE(treeOf(store_paths::kAppsFolder).empty()) << package;
        expectNoLeftovers();
        key("Control_L");
        waitShown("category " + std::to_string(15 - failures) + " of 15");
    }
}

}  // namespace
