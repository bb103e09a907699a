/*
 * Turns raw facts about the device into short texts for the About page. Linux version, CPU, memory
 * and card come as pairs: the function without arguments reads the system, and the one with
 * arguments only calculates and formats, so it also works on given input. A failed read yields an
 * empty or fallback text instead of an error.
 */
#include "about_values.h"

#include "battery_switch_rumble.h"
#include "card_paths.h"
#include "cpu_clock.h"
#include "device_serial.h"
#include "lang.h"
#include "sysfs_read.h"
#include "utf8text.h"
#include "zorvik_logger.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kShownMax = 63;

// At most size - 1 bytes of path; empty when it does not open.
std::string readStart(const char* path, size_t size) {
    std::string text(size, '\0');
    FILE* file = fopen(path, "r");
    if (!file) return "";
    // One byte less than the buffer is read, so a zero always follows the data.
    const size_t got = fread(&text[0], 1, size - 1, file);
    fclose(file);
    // Drops the unused tail, and ends the text at a zero byte if the file holds one.
    text.resize(strnlen(text.c_str(), got));
    return text;
}

std::string cutShown(std::string text) {
    text.resize(utf8text::fitBytes(text, kShownMax));
    return text;
}

}  // namespace

std::string serialText() {
    char digits[11];
    formatDeviceSerial(readDeviceSerial(), digits);
    return std::string(kModelNumber) + digits;
}

// The file ends in a line end, which a row would draw as a box.
std::string firmwareVersionText() {
    std::string text = readStart("/etc/version", 257);
    return cutShown(text.substr(0, text.find_first_of("\r\n")));
}

std::string uiVersionText(const char* buildDate) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const size_t length = strlen(buildDate);
    // In "Apr 10 2024" the day starts at offset 4 and the last two digits of the year at offset 9,
    // which gives 20240410. A day below 10 is padded with a space, which atoi skips. The length
    // tests keep short input from being read past its end.
    const int year = length > 9 ? atoi(buildDate + 9) : 0;
    const int day = length > 4 ? atoi(buildDate + 4) : 0;
    // Stays 0 when no name matches, and the text then has 00 for the month.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (strncmp(buildDate, kMonths[i], 3) == 0) month = i + 1;
    char text[32];
    snprintf(text, sizeof text, "20%02d%02d%02d", year % 100, month, day % 100);
    return text;
}

std::string linuxVersionText(const char* procVersion) {
    int major = 0, minor = 0, patch = 0;
    // "Linux version " is 14 characters long, so the number starts right after it. Empty text from
    // a failed read skips the scan and leaves 0.0.0.
    if (strlen(procVersion) > 14) sscanf(procVersion + 14, "%d.%d.%d", &major, &minor, &patch);
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d ", major, minor, patch);
    std::string shown = text;
    // What follows the marker, usually the build date, is appended; without the marker the number
    // stands alone.
    if (const char* preempt = strstr(procVersion, "SMP PREEMPT")) shown += preempt + strlen("SMP PREEMPT");
    shown = shown.substr(0, shown.find_first_of("\t\n\r"));
    return cutShown(shown);
}

std::string linuxVersionText() { return linuxVersionText(readStart("/proc/version", 513).c_str()); }

std::string cpuText(int curKHz, int maxKHz, bool withTemperature, int tenthsCelsius) {
    char text[32];
    // Fractions of a megahertz are dropped: 1416000 kHz shows as 1416. A temperature of 315 tenths
    // shows as 31.5.
    const int cur = static_cast<int>(curKHz * 0.001), max = static_cast<int>(maxKHz * 0.001);
    if (withTemperature) {
        snprintf(text, sizeof text, "%d/%dMHz BAT:%.1f C", cur, max, tenthsCelsius * 0.1);
    } else {
        snprintf(text, sizeof text, "%d/%dMHz", cur, max);
    }
    return text;
}

std::string cpuText() {
    const bool withTemperature = isBatteryTempEnabled() != 0;
    // The sensor is read only when its value will be shown.
    const int temperature = withTemperature ? readBatteryTemperature() : 0;
    return cpuText(cpu_clock::currentKHz(), cpu_clock::maximumKHz(), withTemperature, temperature);
}

std::string memoryText(const char* meminfoLine) {
    int kb = 0;
    // The label is skipped without being counted, so a result of 1 means that the number was read.
    if (sscanf(meminfoLine, "%*s %d", &kb) != 1) kb = 0;
    const int mb = kb / 1024;
    // Goes to the next multiple of 32 above mb: 980 gives 1012 / 32 = 31, and 31 * 32 = 992.
    return std::to_string((mb + 32) / 32 * 32) + "M";
}

std::string memoryText() {
    char line[128] = "";
    // The total memory is the first line of this file, so one line is enough.
    if (sysfs_read::firstLine("/proc/meminfo", line, sizeof line) < 0) return "0M";
    return memoryText(line);
}

std::string sdCardText(uint64_t blockSize, uint64_t blocks, uint64_t freeBlocks) {
    const uint64_t total = blockSize * blocks;
    // A total below 256 MiB counts as no card. With nothing mounted, statvfs can still succeed on
    // the bare folder and describe the file system that holds it.
    if (total <= 268435455u) {
        tprintf("totalspace %lld\n", static_cast<long long>(total));
        return "unmounted";
    }
    const uint64_t used = total - blockSize * freeBlocks;
    // Shifting by 30 gives whole GiB, rounded down. With 4096-byte blocks, 7864320 in total and
    // 5242880 free, the text is "10G/30G".
    return std::to_string(used >> 30) + "G/" + std::to_string(total >> 30) + "G";
}

std::string sdCardText() {
    struct statvfs card;
    if (statvfs(kCardFolder, &card) != 0) {
        tprintf("statvfs (%s) fail, error is %s", kCardFolder, strerror(errno));
        return "umounted";
    }
    // f_blocks and f_bfree are counted in units of f_frsize, so f_bsize could give wrong totals.
    // f_bfree includes blocks reserved for root, which therefore do not count as used.
    return sdCardText(card.f_frsize, card.f_blocks, card.f_bfree);
}
