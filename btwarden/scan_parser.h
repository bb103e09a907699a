// Reads the output of a running scan and answers each device line.
#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include "device_info.h"

// Appends the devices the stack lists, with their names.
using NameSource = std::function<void(std::vector<device_info_t>&)>;

// Reads the scan output until it ends: 0, or -1 after an error line
// (answered with "NotReady" or "InProgress").
int parseBTScanResult(int fd, FILE* stream, std::vector<device_info_t>& scanList, const NameSource& getBTNames);
