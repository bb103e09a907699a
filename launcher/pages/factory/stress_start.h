// The stress test's start: the emulator line handed to the start-up
// environment and the start time that the hardware test menu turns into
// "run Ns". The time is an unsigned 32-bit count of seconds, in the
// console's byte order.
#pragma once

#include <cstdint>

constexpr char kStressStartFile[] = "/tmp/.stress_start_time";
constexpr char kStressRom[] = "/mnt/SDCARD/test/dino.zip";
constexpr char kStressLaunchLine[] =
    "cd /usr/zorvik/bin/;HOME=/mnt/SDCARD/test/  /usr/zorvik/bin/mame4allx /mnt/SDCARD/test/dino.zip";

// Bytes read into *seconds (4 when it holds a start), -1 when the file
// does not open.
int readStressStart(const char* path, uint32_t* seconds);
// 0, or -1 when the four bytes could not be written whole.
int writeStressStart(const char* path, uint32_t seconds);
// Seconds from start to now, 0 for a start in the future.
int stressRunSeconds(uint32_t now, uint32_t start);

// Writes the launch line and the start time; -1 (and a log line) when the
// line could not be handed off, so that the caller stays.
int startStressTest(uint32_t now);
