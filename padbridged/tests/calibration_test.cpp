/*
 * Checks how stick calibrations are read from text, written back and applied to raw positions. The
 * file tests share one path in /tmp, and each of them writes or removes that file before reading,
 * so they do not depend on their order but must not run at the same time. The scaling tests need
 * no file and pass the calibration numbers straight in.
 */
#include "calibration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {
const char kPath[] = "/tmp/joypad.config";

void write_text(const std::string& text) { std::ofstream(kPath, std::ios::trunc) << text; }

// Arguments follow the order of the written file, centres last, whereas the summary line prints
// minimum, centre, maximum.
PadCalibration cal(int xmin, int xmax, int ymin, int ymax, int xzero, int yzero) {
    PadCalibration c;
    c.x_min = xmin, c.x_max = xmax, c.y_min = ymin, c.y_max = ymax, c.x_zero = xzero, c.y_zero = yzero;
    return c;
}

// A missing file is told apart by bytesRead being -1; replacedByDefaults is kept for a file whose
// values were rejected.
TEST(CalibrationRead, MissingFileGivesDefaultsWithoutTheDefaultMessage) {
    std::remove(kPath);
    CalibrationRead read = pad_read_calibration(kPath);
    EXPECT_EQ(read.cal, PadCalibration());
    EXPECT_EQ(read.bytesRead, -1);
    EXPECT_FALSE(read.replacedByDefaults);
    EXPECT_EQ(pad_calibration_summary(read.cal), "pk_read_cal_config: [1050 2150 2900] [1050 2150 2900]");
}

struct ReadCase {
    const char* name;
    const char* text;
    PadCalibration expected;
    bool replaced;
};

TEST(CalibrationRead, FileTexts) {
    // A key that is absent or has no usable number keeps its default of 1050, 2150 or 2900, while
    // the others still count. A centre equal to an end of its axis rejects the whole file: in the
    // row with x_zero=2900 even the valid y_min=1 is dropped.
    const ReadCase cases[] = {
        {"as written", "x_min=1000\nx_max=3000\ny_min=1100\ny_max=3100\nx_zero=2000\ny_zero=2100\n",
         cal(1000, 3000, 1100, 3100, 2000, 2100), false},
        {"wide values read to the end of the line",
         "x_min=12345\nx_max=-99999\ny_min=1100\ny_max=3100\nx_zero=2000\ny_zero=2100\n",
         cal(12345, -99999, 1100, 3100, 2000, 2100), false},
        {"other order and other lines",
         "# stick\ny_zero=2100\nnoise\nx_zero=2000\ny_max=3100\nx_max=3000\nfoo=1\ny_min=1100\nx_min=1000",
         cal(1000, 3000, 1100, 3100, 2000, 2100), false},
        {"white space and sign", "x_min= -5\nx_max=  +3000\n", cal(-5, 3000, 1050, 2900, 2150, 2150), false},
        {"missing key, key without '=', no number", "x_min\nx_max=abc\ny_min=\ny_max=3100\n",
         cal(1050, 2900, 1050, 3100, 2150, 2150), false},
        {"number on the next line does not count", "x_min=\n1234\n", cal(1050, 2900, 1050, 2900, 2150, 2150), false},
        {"out of int range", "x_min=99999999999\n", cal(1050, 2900, 1050, 2900, 2150, 2150), false},
        {"centre equal to an end", "x_min=1000\nx_max=2900\nx_zero=2900\ny_min=1\n", PadCalibration(), true},
        {"y centre equal to its minimum", "y_min=2000\ny_zero=2000\n", PadCalibration(), true},
    };
    for (const ReadCase& c : cases) {
        // Names the row in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        write_text(c.text);
        CalibrationRead read = pad_read_calibration(kPath);
        EXPECT_EQ(read.cal, c.expected);
        EXPECT_EQ(read.replacedByDefaults, c.replaced);
    }
}

TEST(CalibrationRead, OnlyTheFirst4095BytesCount) {
    // 4088 spaces and the seven characters of "x_min=1" make exactly 4095 bytes. The case also
    // shows that blanks before a key are accepted.
    write_text(std::string(4088, ' ') + "x_min=1234\n");
    EXPECT_EQ(pad_read_calibration(kPath).cal.x_min, 1);  // "x_min=1" fits, the rest is cut
}

TEST(CalibrationWrite, ReadsBackAsWrittenInFieldOrder) {
    const PadCalibration written = cal(12345, 2890, -7, 3005, 2001, 2203);
    ASSERT_EQ(pk_write_cal_config(kPath, written), 0);
    char text[kCalibrationTextSize] = {};
    fileToMem(kPath, text);
    // Compares the raw text, because reading it back would succeed with the keys in another order
    // too.
    EXPECT_STREQ(text, "x_min=12345\nx_max=2890\ny_min=-7\ny_max=3005\nx_zero=2001\ny_zero=2203\n");
    EXPECT_EQ(pad_read_calibration(kPath).cal, written);
}

TEST(CalibrationWrite, FailsWhereTheFolderIsMissing) {
    EXPECT_EQ(pk_write_cal_config("/tmp/no-such-folder/joypad.config", PadCalibration()), -1);
}

TEST(AxisScaling, DefaultCalibration) {
    // Each side of the centre has its own span: 2400 gives 250 * 32760 / 750 = 10920. Fractions
    // are cut toward zero, so 2151 gives 43 (from 43.68) and 2149 gives -29 (from -29.78). Raw
    // values past an end are held at 32760 or -32760.
    const PadCalibration d;
    const struct {
        int raw;
        int scaled;
    } cases[] = {
        {2150, 0},   {2900, 32760}, {3500, 32760}, {65535, 32760}, {1050, -32760},
        {0, -32760}, {2400, 10920}, {2151, 43},    {2149, -29},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pad_scale_axis(c.raw, d.x_min, d.x_zero, d.x_max), c.scaled) << "raw " << c.raw;
}

TEST(AxisScaling, StaysInRangeForInvertedAndExtremeCalibrations) {
    // min above centre, max below it: the sign flips but the range holds.
    EXPECT_EQ(pad_scale_axis(65535, 3000, 2150, 2100), -32760);
    EXPECT_EQ(pad_scale_axis(0, 3000, 2150, 2100), 32760);
    // 50 above the centre over a span of -50 gives exactly -32760, without any clamping.
    EXPECT_EQ(pad_scale_axis(2200, 3000, 2150, 2100), -32760);
    // Calibration values far outside the raw range cannot overflow.
    EXPECT_EQ(pad_scale_axis(65535, -2147483647, -2147483647 + 1, 2147483647), 16380);
    // Raw 0 lies 2147483647 above this centre and the span is 1, so the product needs 64 bits
    // before it is clamped.
    EXPECT_EQ(pad_scale_axis(0, 2147483647, -2147483647, -2147483647 + 1), 32760);
}
}  // namespace
