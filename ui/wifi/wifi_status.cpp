/*
 * Keeps one connection sample behind a mutex, which both accessors hold while the whole struct is
 * copied.
 */
#include "wifi_status.h"

#include <mutex>

namespace {
WPA_MSG g_wpa_msg{};
std::mutex sWpaMsgLock;
}  // namespace

WPA_MSG readWpaMsg() {
    std::lock_guard<std::mutex> hold(sWpaMsgLock);
    return g_wpa_msg;
}

void storeWpaMsg(const WPA_MSG& msg) {
    std::lock_guard<std::mutex> hold(sWpaMsgLock);
    g_wpa_msg = msg;
}
