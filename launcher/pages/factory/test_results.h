// The factory's verdicts, one per hardware test, and the file that keeps
// them across launcher restarts together with the console's serial number,
// so that another console's verdicts are never shown.
#pragma once

#include <cstdint>
#include <string>

constexpr char kTestResultFile[] = "/mnt/test_result.json";

enum HardwareTest { kKeyTest = 0, kLcdTest = 1, kSoundTest = 2, kUsbHostTest = 3, kSdCardTest = 4 };
constexpr int kHardwareTestCount = 5;

constexpr int kVerdictPass = 1;
constexpr int kVerdictFail = -1;

// The verdicts the menu shows and the test windows set: 1 PASS, -1 FAIL,
// anything else UNTEST.
extern int gTestStatus[kHardwareTestCount];

// "PASS", "FAIL" or "UNTEST".
const char* verdictText(int verdict);

// Zeroes verdicts, then takes each stored number of the file; a missing or
// unparsable file, or one whose "serial" is not serial, leaves them all 0.
void readHardwareTestStatus(const char* path, const std::string& serial, int verdicts[kHardwareTestCount]);

// The verdicts and the serial as one JSON line, replacing the file whole,
// then syncs the file systems. 0, or -1 when nothing was written.
int writeHardwareTestStatus(const char* path, const std::string& serial, const int verdicts[kHardwareTestCount]);
