// Stick calibration: the six raw positions of one stick, the text file
// that holds them, and the scaling of a raw position to the axis range.
// One reader and one writer serve the gamepad daemon and the launcher;
// the two files are named in shared_files.h.
#pragma once

#include <cstddef>
#include <string>

struct PadCalibration {
    int x_min = 1050;
    int x_max = 2900;
    int y_min = 1050;
    int y_max = 2900;
    int x_zero = 2150;
    int y_zero = 2150;
};

bool operator==(const PadCalibration& a, const PadCalibration& b);

// Only the first 4095 bytes of a calibration file count.
constexpr size_t kCalibrationTextSize = 4096;

// Reads at most size-1 bytes of the file into buf (which the caller has
// zeroed) so that the text stays NUL-terminated. Returns the bytes read,
// 0 when the file cannot be opened or read.
int fileToMem(const char* path, char* buf, size_t size = kCalibrationTextSize);

// The integer after the first '=' that follows the first occurrence of
// key, read up to the end of that line (at most 15 characters);
// defaultValue when the key, the '=' or a number is missing.
int getKeyValueDefault(const char* text, const char* key, int defaultValue);

// What reading one calibration file found, for the caller to report.
struct CalibrationRead {
    PadCalibration cal;
    int bytesRead = -1;               // -1: the file could not be opened
    bool replacedByDefaults = false;  // a centre equalled one of its ends
};

// Reads a calibration file without printing anything; never fails.
CalibrationRead pad_read_calibration(const char* path);

// The summary line "pk_read_cal_config: [x_min x_zero x_max] [y_min y_zero y_max]".
std::string pad_calibration_summary(const PadCalibration& cal);

// Reads a calibration and prints "defaule_cal_config" (when the file was
// replaced by the defaults) and the summary line on standard output.
PadCalibration pk_read_cal_config(const char* path);

// Writes the six lines "x_min=..\n" .. "y_zero=..\n" in field order,
// through a temporary file renamed over the old one. Returns 0 or -1.
int pk_write_cal_config(const char* path, const PadCalibration& cal);

// Scales raw position r of one axis to -32760..32760, with the axis's
// calibrated minimum, centre and maximum. Also an inverted calibration
// (minimum above the centre) stays inside the range.
int pad_scale_axis(int r, int minimum, int centre, int maximum);

constexpr int kAxisLimit = 32760;
