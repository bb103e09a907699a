// The Wi-Fi monitor's callback that keeps the radio in line with the two
// remembered switches; main registers it before the monitor starts.
#pragma once

#include "wifi_status.h"

// On the monitor's thread after every sample; the result is not used.
int s_main_wifi_status_cb(WPA_MSG* status);

// The flag file whose presence has every sample logged.
extern const char kWifiVerboseFlag[];  // "/tmp/wifi_verbose"
