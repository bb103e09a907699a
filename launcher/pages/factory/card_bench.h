// The SD card test's measurement without SDL: 2 MiB of the letter b
// written to the card in 1 KiB blocks through buffered file calls, then
// read back and checked. The window's thread runs it while the screen
// reads the figures, so each figure is an atomic value.
#pragma once

#include "card_paths.h"

#include <atomic>
#include <functional>

constexpr char kCardMountPoint[] = CARD_FOLDER;
constexpr char kCardTestFile[] = CARD_FOLDER "/testfile";
constexpr int kCardTestBlock = 1024;
constexpr int kCardTestBlocks = 2048;
constexpr int kCardTestBytes = kCardTestBlock * kCardTestBlocks;

struct CardBench {
    std::atomic<int> written{0}, writeMs{0}, read{0}, readMs{0};
    std::atomic<bool> writeDone{false}, readDone{false};
};

// The card's folder is a mount point of its own: without one, the test
// would write into the folder of the system's memory.
bool isCardMounted();

// Writes then reads back path, filling bench; redraw() is asked for at
// most every 100 ms within a phase and once at each phase's end. Without a
// card (cardThere false) both phases end at once with nothing counted.
void runCardBench(const char* path, bool cardThere, CardBench& bench, const std::function<void()>& redraw);
// Every byte written and read back.
bool cardBenchPassed(const CardBench& bench);
// MB/s of bytes in ms, in floating point.
double cardSpeed(int bytes, int ms);
