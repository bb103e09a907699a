// Loads the installed libtitledb as the launcher does and checks what it
// exports and the real tables it carries.
#include "titledb.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using GetGameNameFn = const char* (*)(const char*, const char*);

// Opens the library once for the whole suite and shares the handle and the three symbols through
// static members. The fixture does not close the handle, so pointers into the tables stay good
// across tests.
class InstalledTitleDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW resolves undefined functions here, so a missing dependency fails the load and
        // not a later call. RTLD_LOCAL keeps the names out of the global scope; they are reached
        // through the handle.
        sHandle = dlopen("/usr/zorvik/lib/libtitledb.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(sHandle, nullptr) << dlerror();
        // The plain name works because titledb.h declares the function extern "C".
        sGetGameName = reinterpret_cast<GetGameNameFn>(dlsym(sHandle, "GetGameName"));
        // For an array, dlsym gives the address of its first element, so the result is used as the
        // table itself.
        sEnglish = static_cast<const GameTitleEntry*>(dlsym(sHandle, "s_mamedb_en"));
        sChinese = static_cast<const GameTitleEntry*>(dlsym(sHandle, "s_mamedb_ch"));
    }
    static void* sHandle;
    static GetGameNameFn sGetGameName;
    static const GameTitleEntry* sEnglish;
    static const GameTitleEntry* sChinese;
};
void* InstalledTitleDb::sHandle = nullptr;
GetGameNameFn InstalledTitleDb::sGetGameName = nullptr;
const GameTitleEntry* InstalledTitleDb::sEnglish = nullptr;
const GameTitleEntry* InstalledTitleDb::sChinese = nullptr;

TEST_F(InstalledTitleDb, ExportsTheLookupAndBothTablesOnly) {
    ASSERT_NE(sGetGameName, nullptr);
    ASSERT_NE(sEnglish, nullptr);
    ASSERT_NE(sChinese, nullptr);
    EXPECT_EQ(dlsym(sHandle, "kMamedbEnCount"), nullptr);  // internal
}

TEST_F(InstalledTitleDb, GivesRealTitlesForRealSets) {
    ASSERT_NE(sGetGameName, nullptr);
    for (const char* lang : {"en.lang", "ch.lang"}) {
        const char* sf2 = sGetGameName(lang, "sf2");
        ASSERT_NE(sf2, nullptr) << lang;
        // rfind from position 0 can match at the start alone, so this is a prefix test that leaves
        // the rest of the title free.
        EXPECT_EQ(std::string(sf2).rfind("Street Fighter II", 0), 0u) << sf2;
        const char* kof98 = sGetGameName(lang, "kof98");
        ASSERT_NE(kof98, nullptr) << lang;
        EXPECT_NE(std::string(kof98).find("King of Fighters '98"), std::string::npos) << kof98;
    }
    // Equal pointers: a null lang reaches the same stored string as "en.lang".
    EXPECT_EQ(sGetGameName(nullptr, "sf2"), sGetGameName("en.lang", "sf2"));
    EXPECT_EQ(sGetGameName("en.lang", "SF2"), nullptr);
    EXPECT_EQ(sGetGameName("en.lang", "sf2.zip"), nullptr);
    EXPECT_EQ(sGetGameName("en.lang", ""), nullptr);
    EXPECT_EQ(sGetGameName("ch.lang", nullptr), nullptr);
    // Not arcade machines: a BIOS set and a home console.
    EXPECT_EQ(sGetGameName("en.lang", "neogeo"), nullptr);
    EXPECT_EQ(sGetGameName("en.lang", "nes"), nullptr);
}

TEST_F(InstalledTitleDb, TablesKeepTheirFormat) {
    ASSERT_NE(sEnglish, nullptr);
    size_t n = 0;
    std::string previous;
    // The table's size is not exported, so the walk stops at the null romname of the end mark.
    for (; sEnglish[n].romname != nullptr; ++n) {
        std::string key = sEnglish[n].romname;
        std::string title = sEnglish[n].title;
        ASSERT_GE(key.size(), 2u) << key;
        ASSERT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << key;
        // Strictly less rejects duplicates as well as wrong order, and the empty start value lets
        // the first key pass. std::string compares bytes as strcmp does, which is the order the
        // binary search relies on.
        ASSERT_LT(previous, key) << "keys must be unique and ascending";
        ASSERT_FALSE(title.empty()) << key;
        ASSERT_LE(title.size(), 109u) << key;
        for (unsigned char c : title) {
            ASSERT_TRUE(c >= 0x20 && c < 0x7F) << key;
        }
        // What a walk finds, the lookup finds.
        if (n % 97 == 0) {
            // Samples entries 0, 97, 194 and so on, and expects the very pointer stored in the
            // table.
            ASSERT_EQ(sGetGameName("en.lang", key.c_str()), sEnglish[n].title) << key;
        }
        previous = key;
    }
    EXPECT_GT(n, 10000u);
    EXPECT_STREQ(sEnglish[n].title, "");
    ASSERT_NE(sChinese, nullptr);
    // The installed Chinese table holds just its end mark, so "ch.lang" falls through to the
    // English titles. The tests that expect the same title for both languages depend on this.
    EXPECT_EQ(sChinese[0].romname, nullptr);
    EXPECT_STREQ(sChinese[0].title, "");
    std::printf("English titles: %zu (entries with the end mark: %zu)\n", n, n + 1);
}

TEST_F(InstalledTitleDb, AnswersFromManyThreadsAtOnce) {
    ASSERT_NE(sGetGameName, nullptr);
    const char* expected = sGetGameName("en.lang", "mslug");
    ASSERT_NE(expected, nullptr);
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    // Even threads ask with "en.lang" and odd ones with "ch.lang"; both must return the same
    // pointer. A thread counts its misses in its own element of wrong, so no lock is needed, and
    // the counts are read after the joins.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                if (sGetGameName(t % 2 ? "ch.lang" : "en.lang", "mslug") != expected) ++wrong[t];
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
