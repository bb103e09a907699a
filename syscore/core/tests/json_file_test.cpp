/*
 * Runs readJsonFile over one file for each outcome and compares the document, the status and the
 * exact log text. The files are made in a fresh temporary folder, whose path is also part of the
 * expected log lines. Returned documents belong to the caller and are released with cJSON_Delete.
 */
#include "json_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each way a JSON file can fail to give a document, told apart for the
// caller's own log line; the reader's own lines stay as they are.
TEST(ReadJsonFileTest, TellsWhatFailed) {
    char folder[] = "/tmp/jsonfile-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    // A failing ASSERT_NE in here returns from the lambda only, not from the test.
    auto write = [&](const char* name, const char* text) {
        FILE* file = fopen((dir + "/" + name).c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(text, file);
        fclose(file);
    };
    write("object.json", "{\"a\":1}");
    write("empty.json", "");
    // Readable but cut off after the colon, so it reaches the parser and fails there, whereas the
    // empty file is stopped earlier by its size.
    write("broken.json", "{\"a\":");
    ASSERT_EQ(mkfifo((dir + "/fifo.json").c_str(), 0644), 0);

    struct Case {
        const char* name;
        JsonFileStatus status;
        std::string logged;
    } cases[] = {
        {"object.json", JsonFileStatus::kParsed, ""},
        {"missing.json", JsonFileStatus::kNotOpened, ""},
        {"fifo.json", JsonFileStatus::kNotOpened, dir + "/fifo.json is not a regular file\n"},
        {"empty.json", JsonFileStatus::kNotRead, dir + "/empty.json invalid size 0\n"},
        {"broken.json", JsonFileStatus::kNotJson, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        // Starts as the success value, so the failing cases prove that the status is really
        // written.
        JsonFileStatus status = JsonFileStatus::kParsed;
        testing::internal::CaptureStdout();
        cJSON* document = readJsonFile(path.c_str(), &status);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.logged);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(document != nullptr, c.status == JsonFileStatus::kParsed);
        if (document) {
            EXPECT_EQ(cJSON_GetObjectItem(document, "a")->valueint, 1);
        }
        // cJSON_Delete accepts null, so the failing cases need no check.
        cJSON_Delete(document);
        // Without a status the answer is the same document or none.
        cJSON* again = readJsonFile(path.c_str());
        EXPECT_EQ(again != nullptr, c.status == JsonFileStatus::kParsed);
        cJSON_Delete(again);
    }
    for (const char* name : {"object.json", "empty.json", "broken.json", "fifo.json"})
        unlink((dir + "/" + name).c_str());
    rmdir(folder);
}

}  // namespace
