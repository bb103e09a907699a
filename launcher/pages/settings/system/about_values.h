// The values of the About page, each from its source with a bounded read
// and a default when the source cannot be read. The parsers take the
// source's text, so every shape is tested without the device's files.
#pragma once

#include <cstdint>
#include <string>

// The model's two fixed texts.
constexpr char kDeviceMode[] = "Zorvik Brenmoor";
constexpr char kModelNumber[] = "KD8162";

// "KD8162" and the serial number's ten digits.
std::string serialText();
// The first 256 bytes of "/etc/version" up to its first line end, cut to
// 63; empty without it.
std::string firmwareVersionText();
// A compiler's build date ("Apr 10 2024") as "20240410"; month 00 for an
// unknown month name.
std::string uiVersionText(const char* buildDate);
// "6.1.0 " and, when the text holds "SMP PREEMPT", what follows it; cut to
// 63 bytes and at the first tab or line end. Numbers that do not parse are 0.
std::string linuxVersionText(const char* procVersion);
std::string linuxVersionText();
// "%d/%dMHz" of the current and the highest CPU clock, with " BAT:%.1f C"
// when the battery temperature is switched on (tenths of a degree).
std::string cpuText(int curKHz, int maxKHz, bool withTemperature, int tenthsCelsius);
std::string cpuText();
// The first line of /proc/meminfo ("MemTotal: 1000000 kB") as the next
// multiple of 32 MB above the usable memory: "992M".
std::string memoryText(const char* meminfoLine);
std::string memoryText();
// Used and total GiB of the card's file system, "3G/58G"; "unmounted" for
// one below 256 MiB (the card's folder on the internal disk), "umounted"
// when the folder cannot be asked.
std::string sdCardText(uint64_t blockSize, uint64_t blocks, uint64_t freeBlocks);
std::string sdCardText();
