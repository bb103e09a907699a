// The paired-device store: its file format, loading of good and bad files,
// and how devices are added and removed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "device_store.h"

namespace {

// Checks how the device list is read from and written to a real file, and how adding and removing
// change the list in memory. Most cases write a text, load it into a fresh list, edit that list
// and look at the entries or at the saved bytes. Edits reach the file only through saveBTDevices.
// The cases share one path, which is deleted after each of them so that none starts with another's
// devices.
const char kPath[] = "/tmp/bluetooth_devices";

// The stream is a temporary that closes at the end of the statement, so the whole text is in the
// file before anything loads it. Earlier content is replaced.
void writeFile(const std::string& text) { std::ofstream(kPath, std::ios::binary) << text; }
// A missing file reads as an empty string, just like an empty one. Use exists() to tell them
// apart.
std::string readFile(const char* path = kPath) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
bool exists(const char* path) { return access(path, F_OK) == 0; }

// Overwrites the store at kPath and drops the loader's return value, so cases that check the count
// call loadBTDevices themselves.
DeviceList loaded(const std::string& text) {
    writeFile(text);
    DeviceList list;
    loadBTDevices(kPath, list);
    return list;
}

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { unlink(kPath); }
};

TEST_F(StoreTest, SavedInIndentedFormWithoutFinalLineFeed) {
    DeviceList list;
    // Each added device goes to the front, so this one, added first, is written last.
    addToDevices("11:22:33:44:55:66", "audio-card", "JBL Flip 5", list);
    addToDevices("AA:BB:CC:DD:EE:FF", "input-gaming", "", list);
    list[0].connected = 1;  // never stored
    ASSERT_EQ(saveBTDevices(kPath, list), 0);
    EXPECT_EQ(readFile(),
              "[{\n"
              "\t\t\"addr\":\t\"AA:BB:CC:DD:EE:FF\",\n"
              "\t\t\"icon\":\t\"input-gaming\",\n"
              "\t\t\"name\":\t\"\"\n"
              "\t}, {\n"
              "\t\t\"addr\":\t\"11:22:33:44:55:66\",\n"
              "\t\t\"icon\":\t\"audio-card\",\n"
              "\t\t\"name\":\t\"JBL Flip 5\"\n"
              "\t}]");
    // and it reads back the same, with nothing but the three keys
    DeviceList back;
    // The return value is the number of devices loaded.
    EXPECT_EQ(loadBTDevices(kPath, back), 2);
    EXPECT_STREQ(back[0].addr, "AA:BB:CC:DD:EE:FF");
    EXPECT_STREQ(back[1].name, "JBL Flip 5");
    EXPECT_EQ(back[0].connected, 0);
}

TEST_F(StoreTest, BadFilesLoadAsAnEmptyList) {
    // The top level must be an array, so both object forms give nothing. In the last text each
    // entry fails for its own reason: an address too short, one that is a number, none at all, and
    // a bare string in place of an object.
    const std::string files[] = {
        "",
        "not json",
        "[]",
        "{\"addr\":\"11:22:33:44:55:66\"}",
        "{\"a\":{\"addr\":\"11:22:33:44:55:66\"}}",
        "[{\"addr\":\"11:22:33:44:55\"},{\"addr\":7},{\"name\":\"x\"},\"11:22:33:44:55:66\"]",
    };
    for (const std::string& text : files) EXPECT_TRUE(loaded(text).empty()) << text;
    unlink(kPath);
    DeviceList list;
    EXPECT_EQ(loadBTDevices(kPath, list), 0);  // missing
}

TEST_F(StoreTest, MissingKeysStayEmptyAndDuplicatesBothLoad) {
    const DeviceList list = loaded(
        "[{\"addr\":\"11:22:33:44:55:66\",\"name\":\"Pad\",\"extra\":1},"
        "{\"addr\":\"11:22:33:44:55:66\",\"icon\":5},"
        "{\"addr\":\"aa:bb:cc:dd:ee:ff\",\"icon\":\"audio-card\"}]");
    // The loader does not merge equal addresses, and it accepts lower-case hex digits. An icon
    // that is not a string counts as missing but does not cost the entry its place.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].icon, "");
    EXPECT_STREQ(list[0].name, "Pad");
    EXPECT_STREQ(list[1].icon, "");
    EXPECT_STREQ(list[1].name, "");  // nothing inherited from the one before
    EXPECT_STREQ(list[2].icon, "audio-card");
}

TEST_F(StoreTest, AddingMovesToTheFrontAndKeepsKnownIconAndName) {
    DeviceList list = loaded(
        "[{\"addr\":\"00:00:00:00:00:01\",\"icon\":\"a\",\"name\":\"one\"},"
        "{\"addr\":\"00:00:00:00:00:02\",\"icon\":\"b\",\"name\":\"two\"},"
        "{\"addr\":\"00:00:00:00:00:03\",\"icon\":\"c\",\"name\":\"three\"},"
        "{\"addr\":\"00:00:00:00:00:03\",\"icon\":\"d\",\"name\":\"again\"}]");
    // Returns 1 for an address already in the list and 0 for a new one. Empty arguments keep the
    // stored values: the first :03 moves to the front with "c" and "three", and the order becomes
    // 03, 01, 02, 03.
    EXPECT_EQ(addToDevices("00:00:00:00:00:03", "", "", list), 1);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_STREQ(list[0].addr, "00:00:00:00:00:03");
    EXPECT_STREQ(list[0].icon, "c");
    EXPECT_STREQ(list[0].name, "three");
    EXPECT_STREQ(list[3].name, "again");  // only the first copy is replaced
    // Icon and name are settled separately: the new icon replaces "b", while the empty name leaves
    // "two" in place.
    EXPECT_EQ(addToDevices("00:00:00:00:00:02", "audio-card", "", list), 1);
    EXPECT_STREQ(list[0].icon, "audio-card");
    EXPECT_STREQ(list[0].name, "two");
    EXPECT_EQ(addToDevices("00:00:00:00:00:09", "", "", list), 0);
    EXPECT_EQ(list.size(), 5u);

    removeFromDevices("00:00:00:00:00:03", list);
    removeFromDevices("00:00:00:00:00:03", list);
    removeFromDevices("00:00:00:00:00:07", list);
    // Five entries less the two copies of :03 leave three. Removing the unknown :07 changes
    // nothing and is no error.
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(StoreTest, EmptyListDeletesTheFile) {
    DeviceList list = loaded("[{\"addr\":\"00:00:00:00:00:01\"}]");
    removeFromDevices("00:00:00:00:00:01", list);
    // Saving an empty list deletes the file and still returns -1, so that value alone does not
    // mean a failed write.
    EXPECT_EQ(saveBTDevices(kPath, list), -1);
    EXPECT_FALSE(exists(kPath));
    addToDevices("00:00:00:00:00:02", "", "", list);
    EXPECT_EQ(saveBTDevices(kPath, list), 0);
    // The saved text is read first, then written back and loaded, which shows that the new file is
    // complete.
    EXPECT_EQ(loaded(readFile()).size(), 1u);
}

TEST_F(StoreTest, FailedWriteLosesNothingAndLeavesNoTemporaryFile) {
    DeviceList list;
    addToDevices("00:00:00:00:00:01", "", "", list);
    // the store's place is taken by a folder that cannot be replaced
    ASSERT_EQ(mkdir("/tmp/store", 0755), 0);
    ASSERT_EQ(mkdir("/tmp/store/devices", 0755), 0);
    // The file inside matters: rename can replace an empty folder only with another folder, and a
    // folder with content cannot be removed by a plain rmdir either.
    std::ofstream("/tmp/store/devices/keep") << "x";
    EXPECT_EQ(saveBTDevices("/tmp/store/devices", list), -1);
    EXPECT_EQ(readFile("/tmp/store/devices/keep"), "x");
    DIR* dir = opendir("/tmp/store");
    int entries = 0;
    while (dirent* e = readdir(dir)) entries += e->d_name[0] != '.';
    closedir(dir);
    // Only "devices" itself may be left, so a temporary file remaining beside it would raise the
    // count.
    EXPECT_EQ(entries, 1);
    // Here the parent folder is missing, so no file can be created there at all.
    EXPECT_EQ(saveBTDevices("/tmp/nowhere/devices", list), -1);
}

}  // namespace
