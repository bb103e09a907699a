// Server values and plain names, storeurls.json and the server the store
// starts with, the chooser's tick and its choice (kept for the running
// launcher until the settings are saved, the cache removed without
// following a link).
#include "store_paths.h"
#include "store_servers.h"
#include "store_values.h"

#include "devsim.h"
#include "system_json_file.h"
#include "system_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// gStoreUrl owns memory from malloc. The old value is freed and the new one copied, as a literal
// stored directly would break the next free. Null stands for no saved server.
void setStoreUrl(const char* value) {
    free(gStoreUrl);
    gStoreUrl = value ? strdup(value) : nullptr;
}

TEST(StoreValues, ServerValuesAreHostPortAndPathOfPlainCharacters) {
    struct Case {
        const char* value;
        bool valid;
    } cases[] = {
        {"store.example.com", true},
        {"127.0.0.1:8080", true},
        {"127.0.0.1:8080/cut", true},
        {"my_host-1/a/b+c/d.e/", true},
        {"h:65535", true},
        {"", false},
        {"http://store.example", false},
        {"-o/tmp/x", false},
        {".hidden", false},
        {"host:0", false},
        {"host:65536", false},
        {"host:", false},
        {"host:80x", false},
        {"host name", false},
        {"host/a b", false},
        {"host/a?b=1", false},
        {"host/a;reboot", false},
        {"host/$(id)", false},
        {"host\n", false},
        {"hôst", false},
    };
    // The port cases sit at the limits: 65535 passes, while 0 and 65536 fail. A leading dash is
    // refused because a command could take the value for an option.
    for (const Case& c : cases) EXPECT_EQ(isServerValue(c.value), c.valid) << c.value;
    // The limit itself is still valid and one character more is not.
    EXPECT_TRUE(isServerValue(std::string(kMaxServerValue, 'a')));
    EXPECT_FALSE(isServerValue(std::string(kMaxServerValue + 1, 'a')));
}

TEST(StoreValues, PlainNames) {
    // A leading dash is allowed in a plain name, unlike in a server value; a leading dot is not.
    for (const char* name : {"hello", "a.b_c+d-e", "-x", "A1"}) EXPECT_TRUE(isPlainName(name)) << name;
    for (const char* name : {"", ".", "..", ".x", "a/b", "a\\b", "a b", "a:b", "é", "a*"})
        EXPECT_FALSE(isPlainName(name)) << name;
}

// The width counts the closing null. "游戏" is two characters of three bytes: width 6 leaves room
// for five bytes, so only "游" fits, and width 7 holds all six. "aé" in width 3 has room for two
// bytes but needs three, so "é" is dropped whole.
TEST(StoreValues, FieldsAreCutAfterTheLastWholeCharacter) {
    struct Case {
        std::string text;
        size_t width;
        std::string expected;
    } cases[] = {
        {"abc", 4, "abc"}, {"abcd", 4, "abc"},  {"aé", 3, "a"}, {"aé", 4, "aé"},
        {"游戏", 6, "游"}, {"游戏", 7, "游戏"}, {"x", 1, ""},
    };
    for (const Case& c : cases) {
        char field[16];
        // Filled with letters first, so that a field left without its closing null shows up as
        // extra z's.
        std::memset(field, 'z', sizeof field);
        copyField(field, c.width, c.text);
        EXPECT_EQ(std::string(field), c.expected) << c.text << " in " << c.width;
    }
}

// The server list and the current server are globals that outlive a test, so both are reset before
// each one.
class StoreServers : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath("/mnt/SDCARD/System");
        gStoreUrls.clear();
        setStoreUrl(nullptr);
    }
};

TEST_F(StoreServers, StoreUrlsFileKeepsNamedServersWithServerValues) {
    // Two of the seven items stay, in file order. An empty name, a missing url, a scheme, a space
    // and a bare number each drop only their own item, and the last item shows that keys match in
    // any letter case.
    std::vector<StoreUrl> servers = parseStoreUrls(R"([
        {"name": "Home", "url": "192.168.1.2:8000"},
        {"name": "", "url": "a.example"}, {"name": "NoUrl"}, {"name": "Scheme", "url": "http://b.example"},
        {"name": "Spaces", "url": "c.example/a b"}, 7, {"NAME": "Work", "URL": "work.example/store"}])");
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].name, "Home");
    EXPECT_EQ(servers[0].url, "192.168.1.2:8000");
    EXPECT_EQ(servers[1].url, "work.example/store");
    // An object in place of the list, or broken JSON, gives an empty list and not an error.
    EXPECT_TRUE(parseStoreUrls("{\"name\": \"x\"}").empty());
    EXPECT_TRUE(parseStoreUrls("[").empty());
}

// The saved value is kept only if the file lists servers and the value is itself valid. It need
// not be in the list: "b.example:81/x" stays although only "a.example" is listed. In the other
// cases the default is used.
TEST_F(StoreServers, TheServerInUseAtStartUp) {
    const std::string listed = R"([{"name": "A", "url": "a.example"}])";
    struct Case {
        const char* file;   // storeurls.json, or null
        const char* saved;  // "storeurl" of system.json, or null
        const char* expected;
    } cases[] = {
        {listed.c_str(), "b.example:81/x", "b.example:81/x"},
        {listed.c_str(), nullptr, storeDefaultServer()},
        {listed.c_str(), "http://b.example/", storeDefaultServer()},
        {listed.c_str(), "b.example; reboot", storeDefaultServer()},
        {"[]", "a.example", storeDefaultServer()},
        {nullptr, "a.example", storeDefaultServer()},
    };
    for (const Case& c : cases) {
        // Removed in every round, so a case without a file does not read the one before it.
        devsim::removePath(store_paths::kStoreUrlsFile);
        if (c.file) devsim::writeFile(store_paths::kStoreUrlsFile, c.file);
        setStoreUrl(c.saved);
        loadStoreUrls();
        ASSERT_NE(gStoreUrl, nullptr);
        EXPECT_STREQ(gStoreUrl, c.expected) << (c.saved ? c.saved : "(none)");
    }
    EXPECT_TRUE(isServerValue(storeDefaultServer()));
}

TEST_F(StoreServers, TickFollowsTheServerUpToItsEndASlashOrAColon) {
    gStoreUrls = {{"A", "a.example"}, {"B", "b.example"}, {"B2", "b.example/two"}, {"C", "10.0.0.1"}};
    struct Case {
        const char* current;
        int tick;
    } cases[] = {
        {"a.example", 1},       {"a.example/store/x", 1}, {"a.example:8080", 1},     {"a.examplex", -1},
        {"a.example.evil", -1}, {"b.example/two/x", 3},  // a later match replaces an earlier one
        {"10.0.0.10", -1},      {"d.example", -1},        {storeDefaultServer(), 0}, {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(storeUrlTickIndex(c.current), c.tick) << c.current;
    EXPECT_EQ(storeUrlTickIndex(nullptr), -1);
    // The default server's row wins over a listed one that names it too.
    gStoreUrls.push_back({"Default again", storeDefaultServer()});
    EXPECT_EQ(storeUrlTickIndex(storeDefaultServer()), 0);
}

// The settings store is the one writer of system.json: the chooser leaves
// the file alone, and the next save of the settings stores the choice.
TEST_F(StoreServers, ChoosingARowKeepsItUntilTheSettingsAreSavedAndRemovesTheCacheWithoutFollowingLinks) {
    gStoreUrls = {{"A", "a.example"}, {"B", "b.example:8080/store"}};
    setStoreUrl("a.example");
    const std::string stored = R"({"vol": 3, "storeurl": "a.example"})";
    devsim::writeFile(SYSTEM_JSON_PATH, stored);
    devsim::writeFile("/mnt/SDCARD/keep/file", "kept");
    devsim::writeFile(std::string(store_paths::kCacheFolder) + "/index.json", "{}");
    ASSERT_EQ(symlink("/mnt/SDCARD/keep", (std::string(store_paths::kCacheFolder) + "/icons").c_str()), 0);

    // Two listed servers and the default make rows 0 to 2, so 3 is the first one out of range. A
    // refused choice must leave both the server and the cache alone.
    EXPECT_EQ(chooseStoreServer(3), -1);
    EXPECT_EQ(chooseStoreServer(-1), -1);
    EXPECT_STREQ(gStoreUrl, "a.example");
    EXPECT_TRUE(devsim::fileExists(store_paths::kCacheFolder));

    // Row 2 is the second listed server, since row 0 is the default.
    ASSERT_EQ(chooseStoreServer(2), 0);
    EXPECT_STREQ(gStoreUrl, "b.example:8080/store");
    EXPECT_EQ(storeUrlTickIndex(gStoreUrl), 2);
    EXPECT_FALSE(devsim::fileExists(store_paths::kCacheFolder));
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/keep/file"), "kept");
    EXPECT_EQ(devsim::readFile(SYSTEM_JSON_PATH), stored);

    // The cache is already gone here, so choosing must also succeed when there is none to remove.
    ASSERT_EQ(chooseStoreServer(0), 0);
    EXPECT_STREQ(gStoreUrl, storeDefaultServer());
    EXPECT_EQ(storeUrlTickIndex(gStoreUrl), 0);
    EXPECT_EQ(devsim::readFile(SYSTEM_JSON_PATH), stored);

    KeyShmInfo shm;
    ASSERT_GE(InitKeyShm(&shm), 0);
    saveSystemState(&shm, nullptr);
    UninitKeyShm(&shm);
    const std::string saved = devsim::readFile(SYSTEM_JSON_PATH);
    // The search includes the tab after the colon, so it depends on the layout the settings are
    // written in as well as on the value.
    EXPECT_NE(saved.find(std::string("\"storeurl\":\t\"") + storeDefaultServer() + "\""), std::string::npos) << saved;
}

}  // namespace
