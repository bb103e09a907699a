#include "wifi_queries.h"

#include "wifi_parsers.h"
#include "wpa_cli.h"
#include "zorvik_logger.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr char kStatusFile[] = "/tmp/wpa_status.txt";
constexpr char kScanFile[] = "/tmp/wpa_scan.txt";
constexpr char kSavedFile[] = "/tmp/wpa_list_net.txt";
// How much of each output the parsers read.
constexpr size_t kStatusReadMax = 4095;
constexpr size_t kListReadMax = 16383;

// The scan list, written by the monitor's thread, copied by the pages.
WIFI_ITEM g_wifi_scan_item[kWifiListMax];
int g_wifi_scan_item_count = 0;
std::mutex sLock;

// The saved list: rebuilt and read from the pages' threads, so it has a
// lock of its own.
WIFI_ITEM g_wifi_saved_list_item[kWifiListMax];
int g_wifi_saved_list_count = 0;
std::mutex sSavedListLock;

void pauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs the line, keeps its output in file and returns the part the parsers
// read. Each call parses the output it captured itself, so two samples
// taken at once never mix, whichever wrote the file last.
std::string runIntoFile(const ToolLine& line, const char* file, size_t readMax) {
    std::string output;
    captureTool(line, output);
    saveToolOutput(file, output);
    return output.substr(0, readMax);
}

int copyList(std::mutex& lock, const WIFI_ITEM* items, const int& count, WIFI_ITEM* out, int capacity) {
    std::lock_guard<std::mutex> hold(lock);
    int copied = count < capacity ? count : capacity;
    for (int i = 0; i < copied; ++i) out[i] = items[i];
    return copied < 0 ? 0 : copied;
}

void storeList(std::mutex& lock, WIFI_ITEM* items, int& count, const WIFI_ITEM* parsed, int parsedCount) {
    std::lock_guard<std::mutex> hold(lock);
    for (int i = 0; i < kWifiListMax; ++i) items[i] = parsed[i];
    count = parsedCount;
}

}  // namespace

WPA_MSG rx_get_wpa_msg() {
    std::string output;
    captureTool(wpaCliLine({"status"}), output);
    captureTool(wpaCliLine({"signal_poll"}), output);
    saveToolOutput(kStatusFile, output);
    return parseWpaStatus(output.substr(0, kStatusReadMax).c_str());
}

void rx_wifi_do_scan(WifiHost& host, int settleMs) {
    runTool(wpaCliLine({"scan"}));
    pauseMs(settleMs);
    std::string text = runIntoFile(wpaCliLine({"scan_result"}), kScanFile, kListReadMax);
    WIFI_ITEM parsed[kWifiListMax];
    int count = parseWifiScanList(text.c_str(), parsed);
    storeList(sLock, g_wifi_scan_item, g_wifi_scan_item_count, parsed, count);
    tprintf("rx_wifi_do_scan %d\n", count);
    host.scanEnded();
}

void rx_wifi_do_list_network() {
    ToolLine line = wpaCliLine({"list_network"});
    tprintf("cmd:%s > %s\n", lineText(line).c_str(), kSavedFile);
    std::string text = runIntoFile(line, kSavedFile, kListReadMax);
    pauseMs(100);
    WIFI_ITEM parsed[kWifiListMax];
    int count = parseWifiSavedList(text.c_str(), parsed);
    storeList(sSavedListLock, g_wifi_saved_list_item, g_wifi_saved_list_count, parsed, count);
    tprintf("rx_wifi_do_list_network %d\n", count);
}

int copyWifiScanItems(WIFI_ITEM* out, int capacity) {
    return copyList(sLock, g_wifi_scan_item, g_wifi_scan_item_count, out, capacity);
}

int copyWifiSavedItems(WIFI_ITEM* out, int capacity) {
    return copyList(sSavedListLock, g_wifi_saved_list_item, g_wifi_saved_list_count, out, capacity);
}
