// Whether the SD card was prepared for another platform: it then carries
// that platform's ROM folders, which launches and the file browser use.
#pragma once

// True when the card has two partitions and a regular file whose name
// begins with "KERNEL" (case ignored) lies in "/mnt/SDCARD".
bool sdcardOfOtherPlatform();

// Where the other platform's card keeps its files.
constexpr char kOtherPlatformRoot[] = "/mnt/P2EXT";
