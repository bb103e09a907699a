// The catalogue across real HTTP: fetched when there is no cache, replaced
// only by a whole catalogue whose index parses, kept by a failed Refresh,
// taken from the second server once the chooser picked it, and a wait that
// ends only with its own download or its bound.
#include "store_catalogue.h"
#include "store_paths.h"
#include "store_servers.h"
#include "store_test_support.h"

#include "devsim.h"
#include "system_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using store_test::FixtureServer;
using store_test::treeOf;

// The product code frees gStoreUrl too, so it has to stay a heap string from strdup. The argument
// is a string of its own, so freeing the old value first does it no harm.
void setStoreUrl(const std::string& value) {
    free(gStoreUrl);
    gStoreUrl = strdup(value.c_str());
}

// Both fixture servers start once and serve the whole suite. What a test could leave behind, the
// storage and gStoreUrl, is reset before each one, so the tests do not depend on their order.
class CatalogueFetch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sFirst = new FixtureServer(store_test::kFirstStore);
        sSecond = new FixtureServer(store_test::kSecondStore);
    }
    static void TearDownTestSuite() {
        delete sFirst;
        delete sSecond;
    }
    void SetUp() override {
        // Without both servers a test would fail for reasons that have nothing to do with the
        // catalogue, so it stops here.
        ASSERT_TRUE(sFirst->up() && sSecond->up());
        store_test::freshStorage();
        setStoreUrl(sFirst->value());
    }

    // The first store's catalogue in the cache, as fetched.
    std::vector<std::string> fetchFirst() {
        // The count shows that the fetch worked; the listing returned is the baseline that later
        // steps compare the cache with.
        EXPECT_EQ(storeLoadCatalogue(true)->count, 3);
        return treeOf(store_paths::kCacheFolder);
    }

    static FixtureServer* sFirst;
    static FixtureServer* sSecond;
};

FixtureServer* CatalogueFetch::sFirst = nullptr;
FixtureServer* CatalogueFetch::sSecond = nullptr;

TEST_F(CatalogueFetch, WithoutACacheTheCatalogueIsFetchedAndParsed) {
    DB_STORE_SERVER* store = storeLoadCatalogue(true);
    ASSERT_EQ(store->count, 3);
    EXPECT_STREQ(store->label, "Zorvik Test Store");
    EXPECT_STREQ(store->list[0].label, "Games");
    EXPECT_STREQ(store->list[0].description, "Small games");
    EXPECT_EQ(store->list[0].count, 2);
    EXPECT_STREQ(store->list[0].list[0].package, "hello");
    EXPECT_GT(store->list[0].list[0].size, 0);
    EXPECT_STREQ(store->list[1].package, "tools");
    EXPECT_GT(store->list[1].count, 10);
    EXPECT_STREQ(store->list[2].label, "News");
    // The page shows no packages for this category, and further down no icon is found for it
    // either.
    EXPECT_EQ(store->list[2].count, 0);
    EXPECT_TRUE(devsim::fileExists(storeIconPath("games")));
    EXPECT_TRUE(devsim::fileExists(storeIconPath("hello")));
    EXPECT_FALSE(devsim::fileExists(storeIconPath("news")));
    EXPECT_EQ(storeCatalogueState(), DOWNLOAD_UNZIPPED);

    // Neither the archive nor the staging folder may outlast a successful fetch.
    EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{});
    EXPECT_EQ(treeOf(store_paths::kStoreFolder)[0], ".cache/");
    EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder));
    std::vector<devsim::Call> calls = devsim::callsOf("wget-ssl");
    // One call of the tool: the load parses twice but downloads once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].back(), sFirst->value() + "/store/cache.zip");
    // The "--" just before the URL ends the options, so the tool cannot take a URL for one.
    EXPECT_EQ(calls[0][calls[0].size() - 2], "--");

    // With a cache, the page's load parses it and fetches nothing.
    devsim::clearCalls();
    EXPECT_EQ(storeLoadCatalogue(true)->count, 3);
    EXPECT_TRUE(devsim::callsOf("wget-ssl").empty());
}

TEST_F(CatalogueFetch, AFailedRefreshKeepsTheOldCatalogue) {
    std::vector<std::string> cached = fetchFirst();
    // Kept besides the listing, so that a changed index is noticed even when the file names stay
    // the same.
    std::string index = devsim::readFile(std::string(store_paths::kCacheFolder) + "/index.json");
    for (const char* path : {"/fail", "/cut", "/badindex", "/outsidecache", "/nothing"}) {
        // Each path makes the fetch fail in its own way, and all of them have to leave the same
        // cache behind.
        setStoreUrl(sFirst->value(path));
        EXPECT_EQ(storeRefreshCatalogue(), DOWNLOAD_FAILED) << path;
        EXPECT_EQ(treeOf(store_paths::kCacheFolder), cached) << path;
        EXPECT_EQ(devsim::readFile(std::string(store_paths::kCacheFolder) + "/index.json"), index) << path;
        // The old files must not only be there but still parse.
        EXPECT_EQ(storeParse()->count, 3) << path;
        // This path lies beside the cache folder, not in it, so the file would show that an
        // archive entry got out of its top folder.
        EXPECT_FALSE(devsim::fileExists("/mnt/UDISK/Store/evil.txt")) << path;
        EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder)) << path;
        EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{}) << path;
    }
    // A good Refresh replaces it.
    setStoreUrl(sFirst->value());
    EXPECT_EQ(storeRefreshCatalogue(), DOWNLOAD_UNZIPPED);
    EXPECT_EQ(treeOf(store_paths::kCacheFolder), cached);
}

TEST_F(CatalogueFetch, TheChosenSecondServerIsTheNextCatalogue) {
    fetchFirst();
    // Written by hand to have a known text, which the end of the chooser step compares with the
    // file.
    const std::string stored = R"({"storeurl": ")" + sFirst->value() + R"("})";
    devsim::writeFile("/mnt/UDISK/system.json", stored);
    devsim::writeFile(store_paths::kStoreUrlsFile, R"([{"name": "First", "url": ")" + sFirst->value() +
                                                       R"("}, {"name": "Second", "url": ")" + sSecond->value() +
                                                       R"("}])");
    loadStoreUrls();
    // The list is not empty and the saved value is a server value, so loadStoreUrls keeps it
    // instead of taking the default.
    EXPECT_STREQ(gStoreUrl, sFirst->value().c_str());
    EXPECT_EQ(storeUrlTickIndex(gStoreUrl), 1);

    // Row 2 is the second listed server, gStoreUrls[1], as row 0 belongs to the default.
    ASSERT_EQ(chooseStoreServer(2), 0);
    EXPECT_EQ(storeUrlTickIndex(gStoreUrl), 2);
    EXPECT_FALSE(devsim::fileExists(store_paths::kCacheFolder));
    // Stored with the next save of the settings, not by the chooser.
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/system.json"), stored);

    // The cache is gone, so this load has to fetch, and from the server just chosen.
    DB_STORE_SERVER* store = storeLoadCatalogue(true);
    ASSERT_EQ(store->count, 1);
    EXPECT_STREQ(store->label, "Second Store");
    EXPECT_STREQ(store->list[0].label, "Extras");
    EXPECT_STREQ(store->list[0].list[0].package, "hello2");
    // The last argument of the latest call is the URL, which proves where the catalogue came from.
    EXPECT_EQ(devsim::callsOf("wget-ssl").back().back(), sSecond->value() + "/store/cache.zip");
}

TEST_F(CatalogueFetch, AWaitEndsWithItsOwnDownloadOrItsBound) {
    std::vector<std::string> cached = fetchFirst();
    // A server that never answers: the tool waits on.
    devsim::setCanned("wget-ssl",
                      "case \"$*\" in *stall*) exec sleep 120;; esac\n"
                      "exec /run/devsim/real/wget \"$@\"\n");
    // The stall path goes only into this call; gStoreUrl still names the working server, which the
    // Refresh below depends on.
    int stalled = storeUpdateCache(sFirst->value("/stall").c_str());
    ASSERT_GT(stalled, 0);
    // Waits until the tool really runs, so that the timeout below has a live process to end.
    ASSERT_TRUE(devsim::waitFor([] { return store_test::processRuns("sleep"); }));
    // After 300 ms the wait stops the download itself, and the sleeping process must be gone when
    // it returns.
    EXPECT_EQ(storeWaitCatalogue(stalled, 300), DOWNLOAD_FAILED);
    EXPECT_FALSE(store_test::processRuns("sleep"));
    EXPECT_EQ(treeOf(store_paths::kCacheFolder), cached);

    // A second fetch ends the first; the first's failure report does not
    // end the second's wait.
    int first = storeUpdateCache(sFirst->value("/stall").c_str());
    ASSERT_TRUE(devsim::waitFor([] { return store_test::processRuns("sleep"); }));
    EXPECT_EQ(storeRefreshCatalogue(), DOWNLOAD_UNZIPPED);
    // An ended download can still be asked for its last state by its id.
    EXPECT_EQ(download_wait(first, 1000), DOWNLOAD_FAILED);
    // The first download has the older id, so its failure does not replace the state of the
    // second.
    EXPECT_EQ(storeCatalogueState(), DOWNLOAD_UNZIPPED);
    EXPECT_EQ(treeOf(store_paths::kCacheFolder), cached);
}

}  // namespace
