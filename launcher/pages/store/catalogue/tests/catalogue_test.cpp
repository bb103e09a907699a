// The catalogue table parsed from cache files the test writes: counts held
// to the limits and rows past the entries blank, localised keys, names
// that may not reach a path skipped, texts cut on character boundaries,
// files read whole up to their limit.
#include "store_catalogue.h"
#include "store_paths.h"
#include "store_table.h"

#include "devsim.h"
#include "lang.h"
#include "utf8text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kCache = store_paths::kCacheFolder;

// Puts a file where storeParse looks for it, so the parser is tested without a download.
void writeCache(const std::string& name, const std::string& json) { devsim::writeFile(kCache + "/" + name, json); }

// Compares each byte and not just the first character of a text, so remains of an earlier parse
// behind a terminator are found as well. That matters because the table is one static block.
bool isZero(const void* record, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// "[{"package": "p0", ...}, ...]" of n elements named prefix0..
std::string namedList(const std::string& prefix, int n) {
    // namedList("p", 2) gives [{"package": "p0"},{"package": "p1"}]; n of 0 gives an empty array.
    std::string list = "[";
    for (int i = 0; i < n; ++i)
        list += (i ? "," : "") + std::string(R"({"package": ")") + prefix + std::to_string(i) + "\"}";
    return list + "]";
}

// Starts each test without a store folder and in English, since both the files and the system
// language outlive a single test.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(store_paths::kStoreFolder);
        setSystemLanguage("en.lang");
    }
    // Also runs when an ASSERT ends a test while another language is set.
    void TearDown() override { setSystemLanguage("en.lang"); }
};

TEST_F(CatalogueTest, RowsPastTheEntriesAreBlankAndACategoryWithoutFileHasNoPackages) {
    // The count is 3 but only two categories follow, so row 2 has to stay blank.
    writeCache("index.json", R"({"count": 3, "label": "Store", "version": "2", "list": [
        {"package": "games", "label": "Games", "description": "Small games", "category": "g"},
        {"package": "news", "label": "News", "description": "Later"}]})");
    writeCache("games.json", R"({"count": 4, "description": "Games to play", "list": [
        {"package": "a", "label": "A", "size": 5242880, "version": "1.0", "date": "2024-05-01"},
        {"package": "b", "label": "B"}, {"package": "c", "label": "C"}]})");
    DB_STORE_SERVER* store = storeParse();
    // A second parse returns the same block, so store stays valid and now shows the newer result.
    EXPECT_EQ(store, storeParse());
    ASSERT_EQ(store->count, 3);
    EXPECT_STREQ(store->label, "Store");
    EXPECT_STREQ(store->version, "2");

    const DB_STORE_LIST& games = store->list[0];
    EXPECT_STREQ(games.package, "games");
    EXPECT_STREQ(games.label, "Games");                // kept: the file has none
    EXPECT_STREQ(games.description, "Games to play");  // replaced by the file's
    // Comes from the index, as games.json has no "category".
    EXPECT_STREQ(games.category, "g");
    ASSERT_EQ(games.count, 4);
    EXPECT_STREQ(games.list[0].package, "a");
    EXPECT_EQ(games.list[0].size, 5242880);
    EXPECT_STREQ(games.list[0].date, "2024-05-01");
    EXPECT_STREQ(games.list[2].label, "C");
    // games.json promises four packages and lists three; the fourth row is counted but never
    // written.
    EXPECT_TRUE(isZero(&games.list[3], sizeof games.list[3]));

    EXPECT_STREQ(store->list[1].label, "News");
    EXPECT_STREQ(store->list[1].description, "Later");
    // There is no news.json, so the count keeps the 0 of the cleared table while the texts of the
    // index stay.
    EXPECT_EQ(store->list[1].count, 0);
    EXPECT_TRUE(isZero(&store->list[2], sizeof store->list[2]));
}

TEST_F(CatalogueTest, LocalisedKeysWinAndKeysMatchWithoutCase) {
    // The keys differ in case from those the parser asks for, and one localised key is written in
    // mixed case, so this covers plain and localised lookups at once.
    writeCache("index.json", R"({"COUNT": 1, "list": [{"Package": "games", "label": "Games",
        "label.ch.lang": "游戏", "Description.CH.lang": "小游戏"}]})");
    writeCache("games.json", R"({"count": 1, "list": [{"package": "a", "label": "A", "label.ch.lang": "甲"}]})");
    setSystemLanguage("ch.lang");
    DB_STORE_SERVER* store = storeParse();
    ASSERT_EQ(store->count, 1);
    EXPECT_STREQ(store->list[0].package, "games");
    EXPECT_STREQ(store->list[0].label, "游戏");
    EXPECT_STREQ(store->list[0].description, "小游戏");
    EXPECT_STREQ(store->list[0].list[0].label, "甲");
    // The files stay the same: the language is looked up while parsing, so a change shows only
    // after the next storeParse.
    setSystemLanguage("en.lang");
    EXPECT_STREQ(storeParse()->list[0].label, "Games");
}

TEST_F(CatalogueTest, CountsAreHeldToTheLimits) {
    // count is raw JSON text, so a case can hold something other than an integer. 99 is cut to 16
    // and -3 raised to 0; "2" in quotes is no number and gives 0; 2.9 loses its fraction; 1e12 is
    // too large for an int and still ends at 16.
    struct Case {
        std::string count;
        int categories;
        int expected;
    } cases[] = {{"99", 20, 16}, {"-3", 2, 0}, {"\"2\"", 2, 0}, {"2.9", 5, 2}, {"1e12", 1, 16}};
    for (const Case& c : cases) {
        writeCache("index.json", R"({"count": )" + c.count + R"(, "list": )" + namedList("c", c.categories) + "}");
        // Exceeds the limit in both ways, by its count and by its entries: the count becomes 256
        // and p255 is the last package stored.
        writeCache("c0.json", R"({"count": 300, "list": )" + namedList("p", 300) + "}");
        DB_STORE_SERVER* store = storeParse();
        // The number of entries plays no part: in the last case a single category goes with a
        // count of 16.
        EXPECT_EQ(store->count, c.expected) << c.count;
        // With 20 categories row 15 holds c15, the last that fits, and c16 to c19 are dropped.
        EXPECT_STREQ(store->list[15].package, c.categories > 15 ? "c15" : "") << c.count;
        // Holds in the cases with a store count of 0 too, because categories are parsed whatever
        // the count says.
        EXPECT_EQ(store->list[0].count, STORE_MAX_ITEMS);
        EXPECT_STREQ(store->list[0].list[255].package, "p255");
    }
}

TEST_F(CatalogueTest, NamesThatCannotGoIntoAPathAreSkipped) {
    // Two of the four names are unplain, so "Ok" moves up to row 0 and the entry without a name,
    // which is allowed, to row 1.
    writeCache("index.json", R"({"count": 4, "list": [{"package": "../etc", "label": "Bad"},
        {"package": ".cache", "label": "Hidden"}, {"package": "ok", "label": "Ok"}, {"label": "No name"}]})");
    // An empty name is skipped although a missing one is not. Of the five packages only the one
    // with a leading dash and the nameless one remain.
    writeCache("ok.json", R"({"package": "a b", "count": 5, "list": [{"package": "x/y"}, {"package": ""},
        {"package": "-v+1.2_z", "label": "Plain"}, {"package": "it's", "label": "Quote"}, {"label": "Nameless"}]})");
    DB_STORE_SERVER* store = storeParse();
    EXPECT_STREQ(store->list[0].label, "Ok");
    EXPECT_STREQ(store->list[0].package, "ok");  // the file's "a b" is not taken
    EXPECT_STREQ(store->list[1].label, "No name");
    EXPECT_STREQ(store->list[1].package, "");
    EXPECT_STREQ(store->list[2].label, "");
    EXPECT_STREQ(store->list[0].list[0].package, "-v+1.2_z");
    EXPECT_STREQ(store->list[0].list[1].label, "Nameless");
    EXPECT_STREQ(store->list[0].list[1].package, "");
    EXPECT_STREQ(store->list[0].list[2].label, "");
}

TEST_F(CatalogueTest, LongTextsAreCutOnCharacterBoundaries) {
    // Longer than the 31 characters that fit into package beside the terminator.
    std::string longName(40, 'n');
    std::string label;
    for (int i = 0; i < 100; ++i) label += "é";  // two bytes each
    // The single leading byte shifts the three-byte characters, so that the limit falls inside one
    // of them.
    std::string description = "a";
    for (int i = 0; i < 100; ++i) description += "游";  // three bytes each
    writeCache("index.json", R"({"count": 1, "label": 7, "list": [{"package": ")" + longName + R"(", "label": ")" +
                                 label + R"(", "description": ")" + description + R"("}]})");
    // The cut name is the one whose file is read.
    writeCache(longName.substr(0, 31) + ".json", R"({"count": 1, "list": [{"package": "a", "size": "12"}]})");
    DB_STORE_SERVER* store = storeParse();
    const DB_STORE_LIST& category = store->list[0];
    EXPECT_EQ(std::string(category.package), longName.substr(0, 31));
    // 127 bytes fit beside the terminator; 63 characters take 126, and half of the next is not
    // stored.
    EXPECT_EQ(std::strlen(category.label), 126u);
    EXPECT_EQ(utf8text::countCodePoints(category.label), 63u);
    // 84 characters and the leading byte make 253 bytes; one more would need 256 where only 255
    // fit.
    EXPECT_EQ(std::strlen(category.description), 1u + 3 * 84);
    EXPECT_EQ(category.count, 1);
    EXPECT_EQ(category.list[0].size, 0);  // not a number
    EXPECT_STREQ(store->label, "");       // not a string
}

TEST_F(CatalogueTest, FilesAreReadWholeUpToTheirLimitNeverCut) {
    // Builds valid JSON of exactly total bytes by filling a key the parser does not read. head
    // must be an object still lacking its closing brace.
    auto padded = [](const std::string& head, size_t total) {
        std::string json = head + R"(, "pad": ")";
        // The 2 leaves room for the closing quote and brace.
        json += std::string(total - json.size() - 2, 'x');
        return json + "\"}";
    };
    const size_t limit = store_paths::kCatalogueFileMax;
    writeCache("games.json", R"({"count": 1, "list": [{"package": "a"}]})");
    // Exactly at the limit, which is still accepted.
    writeCache("index.json", padded(R"({"count": 1, "list": [{"package": "games"}])", limit));
    EXPECT_EQ(storeParse()->count, 1);
    EXPECT_EQ(storeParse()->list[0].count, 1);

    // One byte more and the whole category file is refused: its count is 0, but the name from the
    // index remains.
    writeCache("games.json", padded(R"({"count": 1, "list": [{"package": "a"}])", limit + 1));
    EXPECT_EQ(storeParse()->list[0].count, 0);
    EXPECT_STREQ(storeParse()->list[0].package, "games");

    writeCache("index.json", padded(R"({"count": 1, "list": [{"package": "games"}])", limit + 1));
    // A refused index leaves nothing to show, not even the category whose file is fine.
    EXPECT_TRUE(isZero(storeParse(), sizeof(DB_STORE_SERVER)));
}

TEST_F(CatalogueTest, NoOrBrokenIndexGivesAnEmptyTable) {
    // SetUp removed the folder, so there is no index at all here.
    EXPECT_TRUE(isZero(storeParse(), sizeof(DB_STORE_SERVER)));
    // Cut off in the middle of the list: the count of 2 that comes before the break must not be
    // used.
    writeCache("index.json", R"({"count": 2, "list": [)");
    EXPECT_TRUE(isZero(storeParse(), sizeof(DB_STORE_SERVER)));
    // A folder where the file should be reads as missing too.
    devsim::removePath(kCache + "/index.json");
    devsim::makeFolders(kCache + "/index.json");
    EXPECT_TRUE(isZero(storeParse(), sizeof(DB_STORE_SERVER)));
}

TEST_F(CatalogueTest, IconPathsOnlyForPlainNames) {
    EXPECT_EQ(storeIconPath("games"), "/mnt/UDISK/Store/.cache/icons/games.png");
    // A refused name gives an empty path instead of one that leads out of the icons folder.
    for (const char* name : {"", "../x", ".hidden", "a/b", "a b"}) EXPECT_EQ(storeIconPath(name), "") << name;
    EXPECT_EQ(storeIconPath(nullptr), "");
}

}  // namespace
