/*
 * Turns the text of a calibration file into six stick positions and back, and scales a raw
 * position to the axis range. Reading goes through read_text and then getKeyValueDefault once per
 * key, so a file that lacks a key still yields a complete calibration. pad_read_calibration checks
 * the result as a whole, and pk_read_cal_config only adds the printing. The writer uses the same
 * six key names the reader searches for, so both must change together.
 */
#include "calibration.h"

#include "atomic_file.h"
#include "file_reader.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool operator==(const PadCalibration& a, const PadCalibration& b) {
    return a.x_min == b.x_min && a.x_max == b.x_max && a.y_min == b.y_min && a.y_max == b.y_max &&
           a.x_zero == b.x_zero && a.y_zero == b.y_zero;
}

// The bytes read, or -1 when the file cannot be opened or is no regular file.
static int read_text(const char* path, char* buf, size_t size) {
    // With no room even for the terminator, size - 1 below would wrap round to a huge count.
    if (size == 0) return 0;
    int fd = openRegularFile(path, 0, nullptr);
    if (fd < 0) return -1;
    size_t total = 0;
    while (total < size - 1) {
        ssize_t n = read(fd, buf + total, size - 1 - total);
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the loop like the end of the file does, and the bytes read so far are
        // kept.
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    close(fd);
    buf[total] = '\0';
    return static_cast<int>(total);
}

int fileToMem(const char* path, char* buf, size_t size) {
    int n = read_text(path, buf, size);
    return n < 0 ? 0 : n;
}

int getKeyValueDefault(const char* text, const char* key, int defaultValue) {
    // This is a plain substring search, which works in any line order because none of the six keys
    // is contained in another.
    const char* at = std::strstr(text, key);
    if (!at) return defaultValue;
    const char* equals = std::strchr(at, '=');
    if (!equals) return defaultValue;

    // The number ends with its line, so a value of any width reads back
    // as written.
    constexpr size_t kMaxDigits = 15;
    char number[kMaxDigits + 1];
    size_t length = 0;
    for (const char* p = equals + 1; *p && *p != '\n' && length < kMaxDigits; ++p) number[length++] = *p;
    number[length] = '\0';

    errno = 0;
    char* end = nullptr;
    long value = std::strtol(number, &end, 10);
    // Text such as "abc" or an empty value leaves end at number; "3000000000" does not fit an int.
    // Both give the default, while "12ab" gives 12.
    if (end == number || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

CalibrationRead pad_read_calibration(const char* path) {
    CalibrationRead result;
    const PadCalibration defaults;
    char text[kCalibrationTextSize] = {};
    result.bytesRead = read_text(path, text, sizeof text);
    if (result.bytesRead < 0) return result;

    PadCalibration& cal = result.cal;
    cal.x_min = getKeyValueDefault(text, "x_min", defaults.x_min);
    cal.x_max = getKeyValueDefault(text, "x_max", defaults.x_max);
    cal.y_min = getKeyValueDefault(text, "y_min", defaults.y_min);
    cal.y_max = getKeyValueDefault(text, "y_max", defaults.y_max);
    cal.x_zero = getKeyValueDefault(text, "x_zero", defaults.x_zero);
    cal.y_zero = getKeyValueDefault(text, "y_zero", defaults.y_zero);

    // A centre equal to an end would divide by zero when scaling.
    if (cal.x_max == cal.x_zero || cal.x_min == cal.x_zero || cal.y_max == cal.y_zero || cal.y_min == cal.y_zero) {
        // One bad axis resets both. A file holding only x_max=2150 meets the default centre 2150
        // and ends up here.
        cal = defaults;
        result.replacedByDefaults = true;
    }
    return result;
}

std::string pad_calibration_summary(const PadCalibration& cal) {
    char line[128];
    std::snprintf(line, sizeof line, "pk_read_cal_config: [%d %d %d] [%d %d %d]", cal.x_min, cal.x_zero, cal.x_max,
                  cal.y_min, cal.y_zero, cal.y_max);
    return line;
}

PadCalibration pk_read_cal_config(const char* path) {
    CalibrationRead read = pad_read_calibration(path);
    if (read.replacedByDefaults) std::printf("defaule_cal_config\n");
    std::printf("%s\n", pad_calibration_summary(read.cal).c_str());
    return read.cal;
}

int pk_write_cal_config(const char* path, const PadCalibration& cal) {
    char text[256];
    // Six lines of the widest int values take 110 characters, so the text is never cut and length
    // stays within the buffer.
    int length = std::snprintf(text, sizeof text, "x_min=%d\nx_max=%d\ny_min=%d\ny_max=%d\nx_zero=%d\ny_zero=%d\n",
                               cal.x_min, cal.x_max, cal.y_min, cal.y_max, cal.x_zero, cal.y_zero);
    return replaceFileContent(path, text, static_cast<size_t>(length), 0644);
}

int pad_scale_axis(int r, int minimum, int centre, int maximum) {
    if (r == centre) return 0;
    // Each side of the centre has its own span. With 1050, 2150, 2900, a raw 2525 gives 375 *
    // 32760 / 750 = 16380, and 1600 gives -550 * 32760 / 1100 = -16380. The 64-bit type keeps the
    // differences and the product from overflowing.
    int64_t span = r > centre ? int64_t{maximum} - centre : int64_t{centre} - minimum;
    if (span == 0) return r > centre ? kAxisLimit : -kAxisLimit;
    int64_t v = (int64_t{r} - centre) * kAxisLimit / span;
    // Raw positions beyond the calibrated ends land here: 3000 would give 37128 with the values
    // above.
    if (v > kAxisLimit) v = kAxisLimit;
    if (v < -kAxisLimit) v = -kAxisLimit;
    return static_cast<int>(v);
}
