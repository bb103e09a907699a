// Readers of wpa_cli's output: the status and signal text of one sample,
// the lines of a scan and of the saved-network list, and the escapes in an
// SSID. They only parse; running the tool is the queries' job.
#pragma once

#include "wifi_items.h"

// Decodes the "\xNN" escapes of the first len bytes of text in place; other
// backslash sequences stay. text ends after the decoded bytes.
void rxSsidFixUnicode(char* text, int len);

// One sample from the text of "status" followed by "signal_poll".
WPA_MSG parseWpaStatus(const char* text);

// One line of "scan_result" (bssid, frequency, signal, flags, ssid, at
// tabs; empty columns are skipped). connected compares with the last
// sample's SSID. Returns the number of columns.
int lineToWifiScanItem(const char* line, WIFI_ITEM* out);
// One line of "list_network" (id, ssid, bssid, flags, at tabs; empty
// columns count). Returns the number of columns.
int lineToWifiSavedItem(const char* line, WIFI_ITEM* out);

// The lists from a whole output: at most kWifiListMax items, each with an
// SSID; the scan keeps the first of each SSID, the saved list every line of
// more than three columns. Return the count.
int parseWifiScanList(const char* text, WIFI_ITEM items[kWifiListMax]);
int parseWifiSavedList(const char* text, WIFI_ITEM items[kWifiListMax]);
