// Answers to the launcher: one compact JSON object per answer, written to
// the result FIFO whole or not at all. Each writer logs the printed text
// and returns its length, or 0 when nothing was written.
#pragma once

#include <vector>

#include "device_info.h"

// A null text leaves its key out.
int reportDeviceStatus(int fd, const char* func, const char* addr, const char* icon, const char* name, int connected);
int reportDeviceStatus(int fd, const char* func, const device_info_t& device);
int reportDeviceStatus(int fd, const char* func, const char* error);
int reportDeviceStatus(int fd, const char* func, const char* addr, int ping);
int reportRemoveStatus(int fd, const char* func, const char* addr, int result);
int reportDeviceList(int fd, const char* func, const std::vector<device_info_t>& devices);

// How long an answer may wait for room in the FIFO before it is dropped,
// so a launcher that does not read never holds up the daemon.
constexpr int kAnswerWaitMs = 1000;

// Writes `text` whole or not at all: 0, or -1 when there was no room
// within the wait or the write failed.
int writeAnswer(int fd, const std::string& text);
