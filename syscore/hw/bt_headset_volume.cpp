#include "bt_headset_volume.h"

#include "atomic_file.h"
#include "file_reader.h"
#include "settings_table.h"
#include "shared_files.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kControlNameMax = 127;

// The control name up to its first line end; false when the file is
// missing or is no regular file. A symbolic link planted in /tmp is not
// followed.
bool readControlName(std::string& name) {
    int fd = openRegularFile(kBtVolumeControlFile, O_NOFOLLOW, nullptr);
    if (fd < 0) return false;
    char text[kControlNameMax + 1];
    std::size_t used = 0;
    while (used < kControlNameMax) {
        ssize_t got = read(fd, text + used, kControlNameMax - used);
        if (got <= 0) break;
        used += static_cast<std::size_t>(got);
    }
    close(fd);
    text[used] = '\0';
    name.assign(text, strcspn(text, "\n"));
    return true;
}

// The name between the first single quote after "Simple mixer control "
// and the last single quote of the line.
void storeNameFromLine(const char* line) {
    const char* marker = std::strstr(line, "Simple mixer control ");
    if (!marker) return;
    const char* open = std::strchr(marker, '\'');
    if (!open) return;
    const char* close = std::strrchr(open + 1, '\'');
    if (!close) return;
    // Replaced whole: a reader sees the old name or the new one, and a link
    // planted under that name is replaced, not followed.
    replaceFileContent(kBtVolumeControlFile, open + 1, static_cast<std::size_t>(close - open - 1), 0644);
}

}  // namespace

namespace bt_headset_volume {

// The headset's gain goes no further than its control's 0..127.
int headsetValue(int level) {
    constexpr int kTopLevel = settingInfo(SETTING_VOL).maximum;
    long long value = static_cast<long long>(level) * 127 / kTopLevel;
    return value < 0 ? 0 : value > 127 ? 127 : static_cast<int>(value);
}

}  // namespace bt_headset_volume

extern "C" int sunxi_set_bt_volume(int level) {
    std::string name;
    if (!readControlName(name)) return 0;
    std::string value = std::to_string(bt_headset_volume::headsetValue(level));
    // "--" keeps a name or value that begins with "-" from being read as an
    // option.
    const char* argv[] = {"amixer", "-D", "bluealsa", "sset", "--", name.c_str(), value.c_str(), nullptr};
    tool_runner::run(argv);
    return 0;
}

extern "C" int create_bt_volume_dev(void) {
    const char* argv[] = {"amixer", "scontents", "-D", "bluealsa", nullptr};
    tool_runner::Reader reader;
    if (tool_runner::startReading(argv, reader) != 0) return 0;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (getline(&line, &capacity, reader.output) >= 0) {
        storeNameFromLine(line);
        tprintf("check bt device %s", line);
    }
    std::free(line);
    tool_runner::finishReading(reader);
    return 0;
}

extern "C" int remove_bt_volume_dev(void) {
    unlink(kBtVolumeControlFile);
    return 0;
}
